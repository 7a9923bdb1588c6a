#include "events/owned_record.h"
#include "events/push_parser.h"
#include "tests/support/events.h"

namespace {

using namespace ns_QrnSDK;
using testing::_;
using testing::FieldsAre;
using testing::StrEq;

CVehicleRecord parseStructure(const std::string& strMembers)
{
    CVehicleRecord oRecord;
    const std::string strText = R"({"StructureInfo":{)" + strMembers + "}}";
    EXPECT_EQ(CPushParser::parseVehicleInfoData(strText.c_str(), oRecord.get()), 0);
    return oRecord;
}

std::string bytesOf(const tagVELORAKStructImageInfo& stPicture)
{
    EXPECT_EQ(stPicture.pcData == nullptr, stPicture.udwSize == 0);
    return stPicture.pcData ? std::string(stPicture.pcData, stPicture.udwSize) : "";
}

TEST(VehicleParser, FillsEveryField)
{
    CVehicleRecord o;
    ASSERT_EQ(0, CPushParser::parseVehicleInfoData(R"(POST / HTTP/1.1

        {"Reference":"::10.1.2.3:80/x","DeviceID":"cam","TimeStamp":4000000000,"NotificationType":1,
         "StructureInfo":{"ObjInfo":{"VehicleNum":1,"VehicleInfoList":[{"Position":"1,2;3,4","TriggerType":2,
           "PlatePicAttachIndex":9,"RuleInfo":{"RuleType":3},
           "VehicleAttributeInfo":{"Type":4,"Color":5,"SpeedUnit":6,"SpeedValue":7,"SpeedType":8,
                                   "VehicleBrand":"Brand","ImageDirection":9,"DriveStatus":10},
           "PlateAttributeInfo":{"PlateNo":"AB1","Color":11,"Type":12,"PlateStatus":51}}]},
           "ImageNum":3,"ImageInfoList":[
             {"Index":9,"Type":1,"Size":4,"Data":"YWJj"},
             {"Index":9,"Type":2,"Format":13,"Width":14,"Height":15,"Size":4,"Data":"eA=="}]}} trailing)",
                                                   o.get()));
    EXPECT_THAT(*o.get(), FieldsAre(StrEq("10.1.2.3"), StrEq("cam"), 1, 4000000000, StrEq("1,2;3,4"), 2,
                                    FieldsAre(4, 5, 6, 7, 8, StrEq("Brand"), 9, 10, _),
                                    FieldsAre(StrEq("AB1"), 11, 12, 0, 1, _), 2, _, 3, 1,
                                    testing::Pointee(FieldsAre(StrEq("AB1"), 11, 12, 0, 0, _)), _));
    EXPECT_THAT(o->pstImageInfo[0], FieldsAre(9, 1, 0, 0, 0, 4000000000, 3, StrEq("abc"), 0, _));
    EXPECT_THAT(o->pstImageInfo[1], FieldsAre(9, 2, 13, 14, 15, 4000000000, 1, StrEq("x"), 12, _));
}

TEST(VehicleParser, PictureHoldsExactlyItsValidBytes)
{
    const std::pair<const char*, const char*> astCases[] = {
        {R"({"Size":8,"Data":"YWJjZGVm"})", "abcdef"}, // the size of the text
        {R"({"Size":6,"Data":"YWJjZGVm"})", "abcdef"}, // the size of the picture
        {R"({"Size":"6","Data":"YWJjZGVm"})", "abcdef"},
        {R"({"Size":4},{"Data":"YWJj"})", "abc"}, // the size of the one before
        {R"({"Size":2097151,"Data":"YWJj"})", "abc"},
        {R"({"Size":2097152,"Data":"YWJj"})", ""},
        {R"({"Size":5,"Data":"YWJjZGVm"})", ""},
        {R"({"Size":0,"Data":"YWJj"})", ""},
        {R"({"Size":100,"Data":""})", ""},
        {R"({"Size":100,"Data":"%%%%"})", ""},
        {R"({"Size":100,"Data":7})", ""},
        {"null", ""},
    };
    for (const auto& [pszPictures, pszBytes] : astCases) {
        CVehicleRecord o =
            parseStructure(R"("ImageNum":9,"ImageInfoList":[)" + std::string(pszPictures) + "]");
        ASSERT_GT(o->udwImageNum, 0U) << pszPictures;
        EXPECT_EQ(bytesOf(o->pstImageInfo[o->udwImageNum - 1]), pszBytes) << pszPictures;
    }
    for (const char* pszNone :
         {R"("ImageInfoList":[{}])", R"("ImageNum":1)", R"("ImageNum":1,"ImageInfoList":3)"}) {
        CVehicleRecord o = parseStructure(pszNone);
        EXPECT_EQ(o->udwImageNum, 0U) << pszNone;
        EXPECT_EQ(o->pstImageInfo, nullptr) << pszNone;
    }
}

TEST(VehicleParser, PlateListFollowsTheStatedNumber)
{
    const std::string strMain = R"("PlateAttributeInfo":{"PlateNo":"M","Type":1})";
    const std::string strList =
        R"("PlateAttributeInfoList":[{"PlateNo":"A"},{"PlateNo":"B"},{"PlateNo":"C"}])";
    const std::pair<std::string, std::string> astCases[] = {
        {"{" + strMain + "," + strList + "}", "M"},
        {R"({"PlateAttributeInfo":{"PlateNo":"M"}})", ""},
        {R"({"PlateNum":2,)" + strMain + "," + strList + "}", "AB"},
        {R"({"PlateNum":9,)" + strMain + "," + strList + "}", "ABC"},
        {R"({"PlateNum":2,)" + strList + "}", "AB"},
        {R"({"PlateNum":2,"PlateAttributeInfo":{"PlateNo":"M"},)" + strList + "}", "AB"},
        {"{" + strMain + R"(,"PlateNum":2,)" + strList + "},{" + strMain + "}", "AB"},
        {R"({"PlateNum":2,"PlateAttributeInfoList":[],)" + strMain + "}", ""},
        {"{" + strMain + R"(},{"PlateNum":3,)" + strMain + "," + strList + "}", "ABC"},
    };
    for (const auto& [strVehicles, strExpected] : astCases) {
        CVehicleRecord o =
            parseStructure(R"("ObjInfo":{"VehicleNum":9,"VehicleInfoList":[)" + strVehicles + "]}");
        std::string strPlates;
        for (uint32_t i = 0; i < o->udwPlateNum; ++i)
            strPlates += o->pstPlateAttrList[i].szPlateNo;
        EXPECT_EQ(strPlates, strExpected) << strVehicles;
    }
}

TEST(VehicleParser, OnlyEightPlatesAreLinkedToTheirPictures)
{
    std::string strPlates = "{}";
    for (int i = 2; i <= 9; ++i)
        strPlates += formatText(R"(,{"PlatePicAttachIndex":%d,"Type":%d})", i, 10 * i);
    CVehicleRecord o = parseStructure(
        R"("ImageNum":2,"ImageInfoList":[{"Index":8,"Type":2},{"Index":9,"Type":2}],)"
        R"("ObjInfo":{"VehicleNum":1,"VehicleInfoList":[{"PlateNum":9,"PlateAttributeInfoList":[)" +
        strPlates + "]}]}");
    ASSERT_EQ(o->udwPlateNum, 9U);
    EXPECT_EQ(o->pstPlateAttrList[8].udwType, 90U);
    EXPECT_EQ(o->pstImageInfo[0].udwPlateType, 80U);
    EXPECT_EQ(o->pstImageInfo[1].udwPlateType, 0U);
}

TEST(AlarmParser, TellsWhyAMessageIsNoAlarm)
{
    const std::pair<const char*, int> astCases[] = {
        {nullptr, VELORAK_E_INVALID_PARAM},         {"no brace", VELORAK_E_BAD_RESPONSE},
        {R"({"Other":1})", VELORAK_E_BAD_RESPONSE}, {R"({"ResInfos":[]})", VELORAK_E_EMPTY_EVENT_LIST},
        {R"({"ResInfos":[],"AlarmInfo":{}})", 0},
    };
    for (const auto& [pszText, dwExpected] : astCases)
        EXPECT_EQ(CPushParser::parseLAPIEventMsg(pszText, CAlarmRecord().get()), dwExpected);
}

TEST(UnroutedParsers, ReadInputsAndFiles)
{
    tagVELORAKIOInputInfo stInput = {};
    EXPECT_EQ(CPushParser::parseIOInputAlarmInfo(R"({"ID":2,"RunMode":1})", &stInput), 0);
    EXPECT_THAT(stInput, FieldsAre(2, _, 1, 0));

    tagVELORAKFileInfo stFile = {};
    const CJson oItem =
        CJson::parse(R"({"Name":"n","Size":3,"Type":1,"LastChange":2,"URL":"u","Data":"YWJj"})");
    EXPECT_EQ(CPushParser::parseFileInfo(oItem.get(), &stFile), 0);
    const std::unique_ptr<char[]> pcData(stFile.pcData);
    EXPECT_THAT(stFile, FieldsAre(StrEq("n"), 3, 1, 2, StrEq("abc"), StrEq("u")));

    EXPECT_EQ(CPushParser::parseFileInfo(CJson::parse(R"({"Size":2,"Data":"YWJj"})").get(), &stFile), 0);
    EXPECT_THAT(stFile, FieldsAre(_, 0, _, _, nullptr, _));
}

} // namespace
