#include "base/text.h"
#include "tests/camera/vehicle_lists.h"
#include "tests/support/fixtures.h"

namespace {

using ns_QrnSDK::copyText;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::StrEq;

constexpr uint32_t kAllow = VELORAK_LIST_TYPE_ALLOW;
constexpr uint32_t kBlock = VELORAK_LIST_TYPE_BLOCK;

// "Data" with an array of uCount equal items, and a "Num" that is not to be believed.
std::string dataWith(const std::string& strKey, const std::string& strItem, size_t uCount = 1)
{
    std::string strItems;
    while (uCount-- > 0)
        strItems += strItem + (uCount > 0 ? "," : "");
    return R"({"Num":999,")" + strKey + "\":[" + strItems + "]}";
}

std::string results(const std::string& strItem, size_t uCount = 1)
{
    return dataWith("VehicleList", strItem, uCount);
}

class Lists : public CDeviceTest
{
protected:
    Lists() { m_oLists.attach(m_oCamera); }

    void answerNext(const std::string& strData) { m_oCamera.answerNext(sim::success(strData)); }

    sim::CVehicleLists m_oLists;
    tagVELORAKPARKVehicleRecord m_stBasic = {7, "B1", 10, 20};
    tagVELORAKPARKVehicleRecordEx m_stFull = {7, 1, "F1", 10, 20, 4000000000, "guest", 5};
    tagVELORAKVehicleResultList m_stResult = {};
    tagVELORAKVehiclePlateResultInfo m_stPlateResult = {};
};

TEST_F(Lists, AddsOnTheWire)
{
    tagVELORAKPARKVehicleRecord astBasic[] = {m_stBasic, {8, "京A\"1", INT64_MIN, 9007199254740993}};
    const tagVELORAKPARKVehicleRecordExtern stBasics = {2, astBasic};
    const tagVELORAKPARKVehicleRecordExtern stNone = {0, nullptr};
    tagVELORAKPARKVehicleRecordExternEx stFulls = {1, &m_stFull};
    tagVELORAKVehicleResultList astEntries[2] = {};
    tagVELORAKVehicleResultInfo stResults = {0, astEntries};
    tagVELORAKAddVehicleResultList stAddEntry = {};
    tagVELORAKAddVehicleResultInfo stAddResults = {0, &stAddEntry};
    const std::string strAddFull =
        R"(POST /LAPI/V1.0/ParkingLots/0/Vehicle {"Num":1,"VehicleInfoList":[{"Enabled":1,)"
        R"("UserDefined":4000000000,"Comment":"guest","BeginTime":10,"EndTime":20,"ReqSeq":5,)"
        R"("PlateAttr":{"Plate":"F1"}}]})";

    expectWire({
        {[&] { return outcome(VELORAK_AddBlockAllowList(m_lpUserID, kBlock, &stBasics, &stResults)); },
         {R"(POST /LAPI/V1.0/ParkingLots/1/Vehicle {"Num":2,"VehicleInfoList":[{"Enabled":0,"UserDefined":0,)"
          R"("Comment":" ","BeginTime":10,"EndTime":20,"PlateAttr":{"Plate":"B1"}},{"Enabled":0,)"
          R"("UserDefined":0,"Comment":" ","BeginTime":-9223372036854775808,"EndTime":9007199254740993,)"
          R"("PlateAttr":{"Plate":"京A\"1"}}]})"}},
        {[&] { return outcome(VELORAK_AddBlockAllowList(m_lpUserID, 0, &stNone, &stResults)); },
         {R"(POST /LAPI/V1.0/ParkingLots/-1/Vehicle {"Num":0,"VehicleInfoList":[]})"}},
        {[&] { return device().AddBlockAllowList(3, &stBasics, &stResults); },
         {R"(POST /LAPI/V1.0/ParkingLots/2/Vehicle {"Num":2,"VehicleInfoList":[{"BeginTime":10,"EndTime":20,)"
          R"("PlateAttr":{"Plate":"B1"}},{"BeginTime":-9223372036854775808,"EndTime":9007199254740993,)"
          R"("PlateAttr":{"Plate":"京A\"1"}}]})"},
         {R"({"VehicleList":[{"VehicleID":1,"ResultCode":2},{"VehicleID":3,"ResultCode":4}]})"}},
        {[&] { return outcome(VELORAK_AddVehicleBlockAllowInfo(m_lpUserID, kAllow, &m_stFull)); },
         {strAddFull}},
        {[&] { return outcome(VELORAK_AddBlockAllowInfoList(m_lpUserID, kAllow, &stFulls, &stAddResults)); },
         {strAddFull},
         {results(R"({"ReqSeq":8,"VehicleID":31,"ResultCode":2})")}},
    });
    EXPECT_EQ(stResults.udwNum, 2U);
    EXPECT_THAT(astEntries, ElementsAre(FieldsAre(1, 2), FieldsAre(3, 4)));
    EXPECT_THAT(stAddEntry, FieldsAre(8, 31, 2));
    EXPECT_EQ(m_stFull.dwId, 31);
    EXPECT_TRUE(m_oLog.has("listType:1, enable:1, Id:7, plateNo:F1, effectiveTime:10, expirationTime:20, "));
}

TEST_F(Lists, ModificationsOnTheWire)
{
    const std::string strConfirmed = results(R"({"VehicleID":7,"ResultCode":0})");
    const std::string strFull =
        R"( {"Num":1,"VehicleInfoList":[{"ID":7,"Enabled":1,"UserDefined":4000000000,)"
        R"("Comment":"guest","BeginTime":10,"EndTime":20,"PlateAttr":{"Plate":"F1"}}]})";
    expectWire({
        {[&] { return outcome(VELORAK_ModifyBlockAllowList(m_lpUserID, kAllow, &m_stBasic, &m_stResult)); },
         {R"(PUT /LAPI/V1.0/ParkingLots/0/Vehicle {"Num":1,"VehicleInfoList":[{"ID":7,"Enabled":0,)"
          R"("UserDefined":0,"Comment":" ","BeginTime":10,"EndTime":20,"PlateAttr":{"Plate":"B1"}}]})"},
         {strConfirmed}},
        {[&] { return device().ModifyBlockAllowList(kAllow, &m_stBasic, &m_stResult); },
         {R"(PUT /LAPI/V1.0/ParkingLots/0/Vehicle {"Num":1,"VehicleInfoList":[{"ID":7,"BeginTime":10,)"
          R"("EndTime":20,"PlateAttr":{"Plate":"B1"}}]})"},
         {strConfirmed}},
        {[&] {
             return outcome(VELORAK_ModifyBlockAllowListByID(m_lpUserID, kBlock, &m_stFull, &m_stResult));
         },
         {"PUT /LAPI/V1.0/ParkingLots/1/Vehicle" + strFull},
         {strConfirmed}},
        {[&] {
             return outcome(
                 VELORAK_ModifyBlockAllowListByPlate(m_lpUserID, kBlock, &m_stFull, &m_stPlateResult));
         },
         {"PUT /LAPI/V1.0/ParkingLots/1/Vehicle/ByPlate" + strFull},
         {results(R"({"Plate":")" + std::string(40, 'P') + R"(","ResultCode":5})", 2)}},
    });
    EXPECT_THAT(m_stPlateResult, FieldsAre(StrEq(std::string(31, 'P')), 5));
}

TEST_F(Lists, DeletionsOnTheWire)
{
    int32_t adwIds[] = {7, -8};
    const tagVELORAKVehicleRecordIDList stIDs = {2, adwIds};
    tagVELORAKVehicleResultList astEntries[2] = {};
    tagVELORAKVehicleResultInfo stResults = {0, astEntries};
    char aszPlates[2][32] = {"", "B2"};
    memset(aszPlates[0], 'A', 32);
    const tagVELORAKVehicleRecordPlateList stPlates = {2, aszPlates};
    tagVELORAKVehiclePlateResultInfo astPlateEntries[2] = {};
    tagVELORAKVehiclePlateResultList stPlateResults = {0, astPlateEntries};
    const std::string strLong(40, 'A');

    const std::string strOne =
        R"(POST /LAPI/V1.0/ParkingLots/0/Delete {"Num":1,"VehicleInfoList":[{"ID":7}]})";
    const std::string strTwo =
        R"(POST /LAPI/V1.0/ParkingLots/1/Delete {"Num":2,"VehicleInfoList":[{"ID":7},{"ID":-8}]})";
    const std::string strByPlate = "POST /LAPI/V1.0/ParkingLots/0/Vehicle/ByPlate ";
    expectWire({
        {[&] { return outcome(VELORAK_DeleteBlockAllowList(m_lpUserID, kAllow, 7)); }, {strOne}},
        {[&] { return outcome(VELORAK_DeleteBlockAllowListByID(m_lpUserID, kAllow, 7)); }, {strOne}},
        {[&] { return outcome(VELORAK_BatchDelBlockAllowList(m_lpUserID, kBlock, &stIDs, &stResults)); },
         {strTwo}},
        {[&] {
             return outcome(VELORAK_BatchDelBlockAllowListByIDList(m_lpUserID, kBlock, &stIDs, &stResults));
         },
         {strTwo}},
        {[&] { return device().DeleteBlockAllowList(kBlock, 7); },
         {R"(POST /LAPI/V1.0/ParkingLots/1/Vehicle/7 {"Num":1,"VehicleInfoList":[{"ID":7}]})"}},
        {[&] { return outcome(VELORAK_DeleteBlockAllowListByPlate(m_lpUserID, kAllow, strLong.c_str())); },
         {strByPlate + R"({"Num":1,"VehicleInfoList":[{"PlateAttr":{"Plate":")" + std::string(31, 'A') +
          R"("}}]})"}},
        {[&] { return device().DeleteBlockAllowListByPlateNo(kAllow, "B2"); },
         {strByPlate + R"({"Num":1,"VehicleInfoList":[{"PlateAttr":{"Plate":"B2"}}]})"}},
        {[&] {
             return outcome(
                 VELORAK_BatchDelBlockAllowListByPlateList(m_lpUserID, kAllow, &stPlates, &stPlateResults));
         },
         {strByPlate + R"({"Num":2,"VehicleInfoList":[{"PlateAttr":{"Plate":")" + std::string(32, 'A') +
          R"("}},{"PlateAttr":{"Plate":"B2"}}]})"},
         {results(R"({"Plate":"B2","ResultCode":4})", 3)}},
        {[&] { return outcome(VELORAK_EmptyBlockAllowList(m_lpUserID, kAllow)); },
         {"DELETE /LAPI/V1.0/ParkingLots/0/GateAllowList"}},
        {[&] { return outcome(VELORAK_EmptyBlockAllowList(m_lpUserID, kBlock)); },
         {"DELETE /LAPI/V1.0/ParkingLots/1/GateBlockList"}},
    });
    EXPECT_EQ(stPlateResults.udwNum, 2U);
    EXPECT_THAT(astPlateEntries, testing::Each(FieldsAre(StrEq("B2"), 4)));
}

TEST_F(Lists, QueriesOnTheWire)
{
    const std::string strTerms = R"({"ID":9,"Enabled":0,"UserDefined":3000000000,"Comment":"staff",)"
                                 R"("BeginTime":5000000000,"EndTime":6000000000,"ReqSeq":1,)";
    const std::string strRecord = strTerms + R"("PlateAttr":{"Plate":"Q1"}})";
    const std::string strPage =
        R"({"Total":21,"TotalPage":3,"CurPage":2,"VehicleInfo":[)" + strTerms + R"("PlateNum":"Q1"}]})";
    const tagVELORAKBatchQueryRuleInfo stRule = {1, "Q", 2, 3};
    tagVELORAKBatchQueryRule stOnlyRule = {4000000000, "x", 6};
    const tagVELORAKBatchQueryRuleList stRules = {1, &stOnlyRule};
    const std::string strByRules = R"(POST /LAPI/V1.0/ParkingLots/1/BatchQuery {"Num":1,"QueryInfo":[)"
                                   R"({"QryType":4000000000,"Data":"x","Mode":6}]})";
    tagVELORAKPARKVehicleRecordEx stByPlate = m_stFull;
    tagVELORAKBatchQueryResultInfo astPages[2] = {};
    tagVELORAKBatchQueryResultInfoEx stFullPage = {0, 0, 0, 0, {m_stFull}};

    expectWire({
        {[&] { return outcome(VELORAK_QueryBlockAllowInfo(m_lpUserID, kAllow, 8, &m_stBasic)); },
         {"GET /LAPI/V1.0/ParkingLots/0/Vehicle/8"},
         {strRecord}},
        {[&] { return outcome(VELORAK_QueryBlockAllowInfoByID(m_lpUserID, kBlock, 9, &m_stFull)); },
         {"GET /LAPI/V1.0/ParkingLots/1/Vehicle/9"},
         {strRecord}},
        {[&] { return outcome(VELORAK_QueryBlockAllowInfoByPlate(m_lpUserID, kAllow, "Q1", &stByPlate)); },
         {R"(POST /LAPI/V1.0/ParkingLots/0/Vehicle/SearchByPlate {"Plate":"Q1"})"},
         {strRecord}},
        {[&] { return outcome(VELORAK_BatchQueryBlockAllowList(m_lpUserID, kAllow, &stRule, &astPages[0])); },
         {R"(POST /LAPI/V1.0/ParkingLots/0/BatchQuery {"Num":2,"QueryInfo":[{"QryType":1,"Data":"Q","Mode":2},)"
          R"({"QryType":4,"Data":"3","Mode":4}]})"},
         {strPage}},
        {[&] { return outcome(VELORAK_BatchQueryVehicleList(m_lpUserID, kBlock, &stRules, &astPages[1])); },
         {strByRules},
         {strPage}},
        {[&] {
             return outcome(VELORAK_BatchQueryVehicleInfoList(m_lpUserID, kBlock, &stRules, &stFullPage));
         },
         {strByRules},
         {strPage}},
    });

    EXPECT_THAT(astPages, testing::Each(FieldsAre(21, 3, 2, 1U, _)));
    EXPECT_THAT(stFullPage, FieldsAre(21, 3, 2, 1U, _));
    for (const auto& stBasic : {m_stBasic, astPages[0].stVehicleRecord[0], astPages[1].stVehicleRecord[0]})
        EXPECT_THAT(stBasic, FieldsAre(9, StrEq("Q1"), 5000000000, 6000000000));
    for (const auto& stFull : {m_stFull, stByPlate, stFullPage.stVehicleRecordEx[0]})
        EXPECT_THAT(stFull,
                    FieldsAre(9, 0, StrEq("Q1"), 5000000000, 6000000000, 3000000000U, StrEq("staff"), 5, _));
}

TEST_F(Lists, RecordStatedAsEnabledByTrueReadsAsEnabled)
{
    const char* const apszRecords[] = {R"({"ID":9,"Enabled":true,"PlateAttr":{"Plate":"Q1"}})",
                                       R"({"ID":9,"Enabled":"1","PlateAttr":{"Plate":"Q1"}})"};
    for (const char* pszRecord : apszRecords) {
        SCOPED_TRACE(pszRecord);
        tagVELORAKPARKVehicleRecordEx stRecord = {};
        answerNext(pszRecord);
        ASSERT_TRUE(VELORAK_QueryBlockAllowInfoByID(m_lpUserID, kAllow, 9, &stRecord));
        EXPECT_EQ(stRecord.bEnable, 1);
    }
}

TEST_F(Lists, AListIsKeptRecordByRecord)
{
    std::vector<tagVELORAKPARKVehicleRecordEx> lstRecords(23, m_stFull);
    std::vector<std::string> lstPlates;
    for (tagVELORAKPARKVehicleRecordEx& stRecord : lstRecords)
        copyText(stRecord.szPlateNo, lstPlates.emplace_back("粤B" + std::to_string(lstPlates.size())));
    tagVELORAKPARKVehicleRecordExternEx stBatch = {23, lstRecords.data()};
    tagVELORAKAddVehicleResultList astAdded[23] = {};
    tagVELORAKAddVehicleResultInfo stAdded = {0, astAdded};
    ASSERT_TRUE(VELORAK_AddBlockAllowInfoList(m_lpUserID, kAllow, &stBatch, &stAdded));
    ASSERT_TRUE(VELORAK_AddVehicleBlockAllowInfo(m_lpUserID, kBlock, &m_stFull));

    std::vector<std::string> lstPaged;
    tagVELORAKBatchQueryResultInfo stPage = {};
    do {
        const tagVELORAKBatchQueryRuleInfo stRule = {1, "粤", 1, stPage.dwCurPage + 1U};
        ASSERT_TRUE(VELORAK_BatchQueryBlockAllowList(m_lpUserID, kAllow, &stRule, &stPage));
        for (uint32_t i = 0; i < stPage.udwNum; ++i)
            lstPaged.emplace_back(stPage.stVehicleRecord[i].szPlateNo);
    } while (stPage.dwCurPage < stPage.dwTotalPage);
    EXPECT_EQ(lstPaged, lstPlates);

    tagVELORAKPARKVehicleRecordEx stRead = {};
    ASSERT_TRUE(VELORAK_QueryBlockAllowInfoByPlate(m_lpUserID, kAllow, "粤B0", &stRead));
    stRead.dwExpirationTime = 99;
    ASSERT_TRUE(VELORAK_ModifyBlockAllowListByID(m_lpUserID, kAllow, &stRead, &m_stResult));
    ASSERT_TRUE(VELORAK_QueryBlockAllowInfoByID(m_lpUserID, kAllow, lstRecords[1].dwId, &stRead));
    copyText(stRead.szComment, "访客");
    ASSERT_TRUE(VELORAK_ModifyBlockAllowListByPlate(m_lpUserID, kAllow, &stRead, &m_stPlateResult));

    ASSERT_TRUE(VELORAK_DeleteBlockAllowListByPlate(m_lpUserID, kAllow, "粤B2"));
    for (size_t i = 3; i < lstRecords.size(); ++i)
        ASSERT_TRUE(VELORAK_DeleteBlockAllowListByID(m_lpUserID, kAllow, lstRecords[i].dwId));
    EXPECT_EQ(m_oLists.file(0), "粤B0,1,10,99,4000000000,guest\n粤B1,1,10,20,4000000000,访客\n");
    EXPECT_EQ(m_oLists.file(1), "F1,1,10,20,4000000000,guest\n");
}

TEST_F(Lists, RefusedAddOrDeleteIsAFailure)
{
    ASSERT_TRUE(VELORAK_AddVehicleBlockAllowInfo(m_lpUserID, kAllow, &m_stFull));
    EXPECT_EQ(m_stFull.dwId, 1);

    EXPECT_EQ(outcome(VELORAK_AddVehicleBlockAllowInfo(m_lpUserID, kAllow, &m_stFull)), 208);
    EXPECT_EQ(m_stFull.dwId, 1);
    EXPECT_EQ(outcome(VELORAK_DeleteBlockAllowList(m_lpUserID, kAllow, 2)), 208);
    EXPECT_EQ(outcome(VELORAK_DeleteBlockAllowListByID(m_lpUserID, kAllow, 2)), 208);
    EXPECT_EQ(outcome(VELORAK_DeleteBlockAllowListByPlate(m_lpUserID, kAllow, "F2")), 208);
}

TEST_F(Lists, AddOrDeleteWithoutAResultIsASuccess)
{
    for (const std::string& strData : {std::string(R"({"Num":1})"), results("", 0)}) {
        SCOPED_TRACE(strData);
        for (int i = 0; i < 3; ++i)
            answerNext(strData);
        EXPECT_TRUE(VELORAK_AddVehicleBlockAllowInfo(m_lpUserID, kAllow, &m_stFull));
        EXPECT_EQ(m_stFull.dwId, 7);
        EXPECT_TRUE(VELORAK_DeleteBlockAllowListByID(m_lpUserID, kAllow, 7));
        EXPECT_TRUE(VELORAK_DeleteBlockAllowListByPlate(m_lpUserID, kAllow, "F1"));
    }
    EXPECT_TRUE(m_oLog.has(": Vehicle List is NULL, url : HTTP://"));
}

TEST_F(Lists, AChangeOfOneRecordIsJudgedByItsResult)
{
    const struct
    {
        std::string strData;
        int dwModify, dwModifyByPlate, dwDelete, dwDeleteByPlate;
    } astCases[] = {
        {results(R"({"VehicleID":7,"ResultCode":0})"), 0, 0, 0, 0},
        {results(R"({"VehicleID":7,"ResultCode":5})"), 208, 0, 208, 208},
        {results("", 0), 208, 0, 208, 0},
        {R"({"Num":1})", -1, -1, 0, 0},
        {R"({"VehicleList":[{"VehicleID":7,"ResultCode":0},{"ResultCode":5}]})", 0, 0, 208, 208},
        {results(R"({"VehicleID":8,"ResultCode":0})"), 208, 0, 208, 0},
    };
    for (const auto& stCase : astCases) {
        SCOPED_TRACE(stCase.strData);
        for (int i = 0; i < 4; ++i)
            answerNext(stCase.strData);
        EXPECT_EQ(outcome(VELORAK_ModifyBlockAllowListByID(m_lpUserID, kAllow, &m_stFull, &m_stResult)),
                  stCase.dwModify);
        EXPECT_EQ(
            outcome(VELORAK_ModifyBlockAllowListByPlate(m_lpUserID, kAllow, &m_stFull, &m_stPlateResult)),
            stCase.dwModifyByPlate);
        EXPECT_EQ(device().DeleteBlockAllowList(kAllow, 7), stCase.dwDelete);
        EXPECT_EQ(device().DeleteBlockAllowListByPlateNo(kAllow, "F1"), stCase.dwDeleteByPlate);
    }
    EXPECT_THAT(m_stResult, FieldsAre(8, 0));
}

TEST_F(Lists, ResultsStayWithinTheBatchWhateverTheReplyClaims)
{
    const std::string strItem = R"({"ReqSeq":1,"VehicleID":50,"ResultCode":0})";
    const struct
    {
        int32_t dwBatchSize;
        std::string strData;
        uint32_t udwNum;
        size_t uFilled;
    } astCases[] = {
        {2, results(strItem, 40), 2, 2},
        {35, results(strItem, 40), 32, 32},
        {3, results(strItem, 1), 1, 1},
        {0, results(strItem, 1), 0, 0},
        {2, R"({"Num":5})", 2, 0},
        {9, R"({"Num":5})", 5, 0},
        {2, R"({"Num":"many","VehicleList":7})", 0, 0},
    };
    for (const auto& stCase : astCases) {
        SCOPED_TRACE(stCase.strData);
        std::vector<tagVELORAKPARKVehicleRecordEx> lstRecords(40, m_stFull);
        std::vector<tagVELORAKAddVehicleResultList> lstEntries(40, {-1, -1, -1});
        tagVELORAKPARKVehicleRecordExternEx stBatch = {stCase.dwBatchSize, lstRecords.data()};
        tagVELORAKAddVehicleResultInfo stResults = {77, lstEntries.data()};
        answerNext(stCase.strData);

        ASSERT_TRUE(VELORAK_AddBlockAllowInfoList(m_lpUserID, kAllow, &stBatch, &stResults));
        EXPECT_EQ(stResults.udwNum, stCase.udwNum);
        for (size_t i = 0; i < lstEntries.size(); ++i) {
            EXPECT_EQ(lstEntries[i].dwVehicleID, i < stCase.uFilled ? 50 : -1) << i;
            EXPECT_EQ(lstRecords[i].dwId, i < stCase.uFilled ? 50 : 7) << i;
        }
    }
}

TEST_F(Lists, AssignedIdsFollowTheSequenceNumbersThatNameOneRecordEach)
{
    const struct
    {
        std::vector<int32_t> lstSent;
        std::string strAnswered;
        std::vector<int32_t> lstIds;
    } astCases[] = {
        {{1, 2}, R"({"ReqSeq":2,"VehicleID":42},{"ReqSeq":1,"VehicleID":41})", {41, 42}},
        {{1, 2, 3}, R"({"ReqSeq":3,"VehicleID":43},{"ReqSeq":1,"VehicleID":41})", {41, 7, 43}},
        {{1, 1}, R"({"ReqSeq":1,"VehicleID":42},{"ReqSeq":1,"VehicleID":41})", {42, 41}},
        {{1, 2}, R"({"ReqSeq":2,"VehicleID":42},{"ReqSeq":3,"VehicleID":41})", {42, 41}},
        {{1, 2}, R"({"ReqSeq":2,"VehicleID":42},{"VehicleID":41})", {42, 41}},
    };
    for (const auto& stCase : astCases) {
        SCOPED_TRACE(stCase.strAnswered);
        std::vector<tagVELORAKPARKVehicleRecordEx> lstRecords;
        for (const int32_t dwReqSeq : stCase.lstSent) {
            lstRecords.push_back(m_stFull);
            lstRecords.back().dwReqSeq = dwReqSeq;
        }
        std::vector<tagVELORAKAddVehicleResultList> lstEntries(lstRecords.size());
        tagVELORAKPARKVehicleRecordExternEx stBatch = {static_cast<int32_t>(lstRecords.size()),
                                                       lstRecords.data()};
        tagVELORAKAddVehicleResultInfo stResults = {0, lstEntries.data()};
        answerNext(R"({"VehicleList":[)" + stCase.strAnswered + "]}");

        ASSERT_TRUE(VELORAK_AddBlockAllowInfoList(m_lpUserID, kAllow, &stBatch, &stResults));
        std::vector<int32_t> lstIds;
        for (const tagVELORAKPARKVehicleRecordEx& stRecord : lstRecords)
            lstIds.push_back(stRecord.dwId);
        EXPECT_EQ(lstIds, stCase.lstIds);
    }
}

TEST_F(Lists, APageTakesTenRecordsAndOnlyWhatIsWellFormed)
{
    const tagVELORAKBatchQueryRuleList stNoRules = {};
    tagVELORAKBatchQueryResultInfo astPages[2] = {{1, 2, 3, 4, {m_stBasic}}, {5, 6, 7, 8}};
    const auto query = [&](const std::string& strData) {
        answerNext(strData);
        return outcome(VELORAK_BatchQueryVehicleList(m_lpUserID, kAllow, &stNoRules, &astPages[0]));
    };

    EXPECT_EQ(query(R"({"Num":50,"Total":50})"), VELORAK_E_FAILED);
    EXPECT_THAT(astPages[0], FieldsAre(1, 2, 3, 0U, _));

    EXPECT_EQ(query(dataWith("VehicleInfo",
                             R"({"ID":9,"PlateNum":1,"PlateAttr":{"Plate":"X"},"BeginTime":[]})", 12)),
              0);
    EXPECT_THAT(astPages[0], FieldsAre(1, 2, 3, 10U, _));
    EXPECT_THAT(astPages[0].stVehicleRecord[0], FieldsAre(9, StrEq("B1"), 10, 20));
    EXPECT_THAT(astPages[1], FieldsAre(5, 6, 7, 8U, _));
}

TEST_F(Lists, ARecordWithoutPlateOrOfAnotherIdIsAFailure)
{
    answerNext(R"({"ID":5,"BeginTime":1,"EndTime":2})");
    EXPECT_EQ(outcome(VELORAK_QueryBlockAllowInfo(m_lpUserID, kAllow, 5, &m_stBasic)), VELORAK_E_FAILED);
    EXPECT_THAT(m_stBasic, FieldsAre(5, StrEq("B1"), 1, 2));

    answerNext(R"({"ID":6,"PlateAttr":{"Plate":"X"}})");
    EXPECT_EQ(outcome(VELORAK_QueryBlockAllowInfoByID(m_lpUserID, kAllow, 5, &m_stFull)), VELORAK_E_FAILED);
    EXPECT_STREQ(m_stFull.szPlateNo, "X");
}

TEST_F(Lists, UnusableArgumentsSendNothing)
{
    int32_t dwId = 7;
    char szPlate[32] = "B1";
    tagVELORAKVehicleResultInfo stResults = {0, &m_stResult};
    tagVELORAKVehicleResultInfo stNoRoom = {};
    tagVELORAKVehiclePlateResultList stPlateResults = {0, &m_stPlateResult};
    tagVELORAKAddVehicleResultList stAddEntry = {};
    tagVELORAKAddVehicleResultInfo stAddResults = {0, &stAddEntry};
    tagVELORAKBatchQueryResultInfo stPage = {};
    const tagVELORAKPARKVehicleRecordExtern astBasics[] = {{-1, &m_stBasic}, {1, nullptr}, {1, &m_stBasic}};
    tagVELORAKPARKVehicleRecordExternEx stFulls = {-1, &m_stFull};
    const tagVELORAKVehicleRecordIDList astIDs[] = {{-1, &dwId}, {1, nullptr}};
    const tagVELORAKVehicleRecordPlateList stPlates = {-1, &szPlate};
    const tagVELORAKBatchQueryRuleList stRules = {1, nullptr};

    const int adwOutcomes[] = {
        outcome(VELORAK_AddBlockAllowList(m_lpUserID, kAllow, &astBasics[0], &stResults)),
        outcome(VELORAK_AddBlockAllowList(m_lpUserID, kAllow, &astBasics[1], &stResults)),
        outcome(VELORAK_AddBlockAllowList(m_lpUserID, kAllow, &astBasics[2], &stNoRoom)),
        outcome(VELORAK_AddBlockAllowList(m_lpUserID, kAllow, nullptr, &stResults)),
        outcome(VELORAK_AddBlockAllowInfoList(m_lpUserID, kAllow, &stFulls, &stAddResults)),
        outcome(VELORAK_BatchDelBlockAllowList(m_lpUserID, kAllow, &astIDs[0], &stResults)),
        outcome(VELORAK_BatchDelBlockAllowList(m_lpUserID, kAllow, &astIDs[1], &stResults)),
        outcome(VELORAK_BatchDelBlockAllowListByPlateList(m_lpUserID, kAllow, &stPlates, &stPlateResults)),
        outcome(VELORAK_DeleteBlockAllowListByPlate(m_lpUserID, kAllow, nullptr)),
        outcome(VELORAK_QueryBlockAllowInfoByPlate(m_lpUserID, kAllow, nullptr, &m_stFull)),
        outcome(VELORAK_BatchQueryVehicleList(m_lpUserID, kAllow, &stRules, &stPage)),
        outcome(VELORAK_EmptyBlockAllowList(m_lpUserID, 3)),
    };
    EXPECT_THAT(adwOutcomes, testing::Each(VELORAK_E_INVALID_PARAM));
    EXPECT_THAT(takeWire(m_oCamera), testing::IsEmpty());
}

} // namespace
