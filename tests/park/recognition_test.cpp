#include "tests/support/fixtures.h"

namespace {

using Recognition = CDeviceTest;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;

const std::string kAreaPath = "/LAPI/V1.0/Intelligent/DetectArea";
const std::string kIdentifyPath = "/LAPI/V1.0/Intelligent/PlateIdentify";
const std::string kExpandPath = "/LAPI/V1.0/Channel/0/Intelligent/ParkExpandCfg";
const std::string kImgProcPath = "/LAPI/V1.0/Channel/0/Smart/CaptureImgproc";
const std::string kGuidePath = "/LAPI/V1.0/Intelligent/InstallGuide";

// No two members have the same value, so one that goes back from another's field shows.

const std::string kAreas =
    R"({"AreaNum":2,"Area":[{"AreaType":7,"Enable":1,"DetectMode":8,"PointNum":6,"Point":[)"
    R"({"X":11,"Y":12},{"X":13,"Y":14},{"X":15,"Y":16},{"X":17,"Y":-18},{"X":19,"Y":20},)"
    R"({"X":21,"Y":22}]},{"AreaType":9,"Point":[]}]})";

std::string identifyArea(char cID)
{
    std::string strArea =
        R"({"AreaID":#,"IdentifyLocation":{"TopLeft":{"X":#01,"Y":#02},"TopRight":{"X":#03,)"
        R"("Y":#04},"BotLeft":{"X":#05,"Y":#06},"BotRight":{"X":#07,"Y":#08}}})";
    std::replace(strArea.begin(), strArea.end(), '#', cID);
    return strArea;
}

std::string identification(const char* pszVehicleFeature = "42")
{
    return R"({"MinLprWidthPix":11,"MaxLprWidthPix":12,"IdentifyArea":[)" + identifyArea('1') + "," +
           identifyArea('2') + "," + identifyArea('3') + "," + identifyArea('4') +
           R"(],"PlateConfidThrld":-13,"NorthKoreaPlate":14,"AgroPlate":15,"VehicleLogo":16,"VehicleColor":17,)"
           R"("CabImageRecognition":18,"DefaultProvince":19,"DefaultLetter":20,"PlateRectify0":21,)"
           R"("PlateRectify1":22,"SpecialPlate":23,"FilterPlateString":"京B","PlateParam":25,)"
           R"("PriorityPlateType":26,"CheckRepeatTime":27,"NewPlateParam":28,"MultiPlateIdentifyMode":29,)"
           R"("YellowLabelDet":30,"CarPendantDet":31,"CarPasteDet":32,"CarDangerDet":33,"FaceFRDet":34,)"
           R"("CoverPlate":35,"SideSeatBelt":36,"MultiDetCount":37,"NoPlateCarsaveNum":38,)"
           R"("PlateBestWight":39,"NonMontorPlateRegion":"north","CountryId":41,"VehicleFeature":)" +
           pszVehicleFeature + R"(,"SpecialPlateFilter":43,"VehicleAttribute":44,"PedestrianAttribute":45})";
}

std::string imageProcessing(const std::string& strSnapNoPlate = "66")
{
    return R"({"CaptureInterval":4294967295,"TwoComposite":52,"ThreeComposite":53,"Scale":54,"Quality":55,)"
           R"("IsPeccancySaved":-1,"IsCompositeSaved":57,"IsTempSaved":58,"PicType":59,"NonMotorPicType":60,)"
           R"("SPlateWidth":61,"SPlateHeight":62,"DPlateWidth":63,"DPlateHeight":64,"SyntPicMode":65,)"
           R"("SnapNoPlateVehicle":)" +
           strSnapNoPlate +
           R"(,"TgSyntPicMode":67,"CarFullLocationLevel":68,"FeaturePicSource":69,)"
           R"("SuperpositionPlateWidth":70,"SuperpositionPlateHeight":71,"PlatePosition":72,"FacePosition":73,)"
           R"("SideFacePosition":74,"TgPlatePosition":75,"TgFacePosition":76,"TgSideFacePosition":77,)"
           R"("CoordinateFromPicIndex":78,"IsAnsyTransMode":79,"FaceZoom":80,"TgFaceZoom":81,)"
           R"("TgSmallFacePosition":82})";
}

// What the device holds once it has been given kExpandCfg.
const tagVELORAKExpandCfg kExpandCfg = {101, 102, 103, 104, 105, 106, 107, 108,
                                        109, 110, 111, 112, 113, 114, 115, 116};
const std::string kExpand =
    R"({"CarDetectSensitivity":5,"DrivingDirection":109,"EnableHumanStay":114,"EnableMOHKLprRec":110,)"
    R"("EnableNonMVStay":113,"EnableOneCarMultiPlates":0,"EnablePlateAntiFake":105,"EnableSamePlateCar":103,)"
    R"("EnableShelterSceneAda":0,"EnableSupportFace":0,"EnableTurnBackAlarm":111,"EnableVehicleStay":112,)"
    R"("FilterNoiseChar":1,"MaxPlateWidth":108,"MinPlateWidth":107,"NoCapFakePlate":106,)"
    R"("NoPlateIdentifyNum":15,"NoiseCharLprThresh":20,"NonMVHmStayTimeLimit":116,)"
    R"("SamePlateCarOutputTime":104,"TrigerInterval":50,"VehicleStayTimeLimit":115})";

TEST_F(Recognition, AreaIsTheFirstFourPointsOfTheFirstOne)
{
    const tagVELORAKAreaInfo stNew = {{{1, 2}, {3, 4}, {5, 6}, {-7, 8}}};
    tagVELORAKAreaInfo astRead[2] = {stNew, stNew};
    expectWire({
        {[&] { return outcome(VELORAK_GetRecogArea(m_lpUserID, &astRead[0])); },
         {"GET " + kAreaPath},
         {kAreas}},
        {[&] { return outcome(VELORAK_GetRecogArea(m_lpUserID, &astRead[1])); },
         {"GET " + kAreaPath},
         {R"({"Area":[{"Point":[{"X":9},5]}]})"}},
        {[&] { return outcome(VELORAK_SetRecogArea(m_lpUserID, &stNew)); },
         {"GET " + kAreaPath,
          "PUT " + kAreaPath +
              R"( {"AreaNum":1,"Area":[{"AreaType":7,"Enable":1,"DetectMode":8,"PointNum":4,"Point":[)"
              R"({"X":1,"Y":2},{"X":3,"Y":4},{"X":5,"Y":6},{"X":-7,"Y":8}]}]})",
          "GET " + kIdentifyPath, "PUT " + kIdentifyPath + " " + identification()},
         {kAreas, "null", identification()}},
    });
    EXPECT_THAT(astRead[0].astPoint,
                ElementsAre(FieldsAre(11, 12), FieldsAre(13, 14), FieldsAre(15, 16), FieldsAre(17, -18)));
    EXPECT_THAT(astRead[1].astPoint,
                ElementsAre(FieldsAre(9, 0), FieldsAre(0, 0), FieldsAre(0, 0), FieldsAre(0, 0)));
}

TEST_F(Recognition, AreaCountsNeverReachBeyondTheRecord)
{
    tagVELORAKAllAreaConfigInfo astArea[2] = {};
    m_oCamera.setSetting(kAreaPath, kAreas);
    ASSERT_EQ(device().GetRecogArea(astArea), 0);
    EXPECT_THAT(astArea[0], FieldsAre(1, 7, 1, 8, 6, _));
    EXPECT_THAT(astArea[1], FieldsAre(0, 0, 0, 0, 0, _));
    EXPECT_EQ(device().SetRecogArea(astArea), VELORAK_E_INVALID_PARAM);
    astArea[1].udwAreaNum = 2;
    EXPECT_EQ(device().SetRecogArea(&astArea[1]), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(m_oCamera.setting(kAreaPath), kAreas);

    m_oCamera.setSetting(kAreaPath, R"({"AreaNum":1,"Area":[]})");
    ASSERT_EQ(device().GetRecogArea(&astArea[1]), 0);
    ASSERT_EQ(device().SetRecogArea(&astArea[1]), 0);
    EXPECT_EQ(m_oCamera.setting(kAreaPath), R"({"AreaNum":0,"Area":[]})");
}

TEST_F(Recognition, SettingThatLacksItsListIsNotWrittenBack)
{
    const std::tuple<std::string, const char*, size_t> astCases[] = {
        {R"({"AreaNum":1})", ": Area List is NULL", 1},
        {R"({"Area":[{"PointNum":4}]})", "Point List is NULL", 1},
        {kAreas, "IdentifyArea List is NULL", 3},
    };
    const tagVELORAKAreaInfo stNew = {};
    m_oCamera.setSetting(kIdentifyPath, R"({"MinLprWidthPix":11})");
    for (const auto& [strAreas, pszLine, uRequests] : astCases) {
        m_oCamera.setSetting(kAreaPath, strAreas);
        EXPECT_EQ(outcome(VELORAK_SetRecogArea(m_lpUserID, &stNew)), VELORAK_E_FAILED) << pszLine;
        EXPECT_EQ(m_oCamera.takeRequests().size(), uRequests) << pszLine;
        EXPECT_TRUE(m_oLog.has(pszLine)) << pszLine;
    }
}

TEST_F(Recognition, ExtendedSettingsSpanThreeOfTheDevicesAndKeepTheRest)
{
    tagVELORAKExpandCfg stRead = {};
    expectWire({
        {[&] { return outcome(VELORAK_SetParkExpandCfg(m_lpUserID, &kExpandCfg)); },
         {"PUT " + kExpandPath + " " + kExpand, "GET " + kIdentifyPath,
          "PUT " + kIdentifyPath + " " + identification("102"), "GET " + kImgProcPath,
          "PUT " + kImgProcPath + " " + imageProcessing("101")},
         {"null", identification(), "null", imageProcessing()}},
        {[&] { return outcome(VELORAK_GetParkExpandCfg(m_lpUserID, &stRead)); },
         {"GET " + kExpandPath, "GET " + kIdentifyPath, "GET " + kImgProcPath},
         {kExpand, identification(), imageProcessing()}},
    });
    EXPECT_THAT(stRead,
                FieldsAre(66, 42, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116));
}

TEST_F(Recognition, FailedStepEndsTheCallAndIsNamed)
{
    struct tagCase
    {
        std::function<int()> fnCall;
        std::vector<std::string> lstSteps;
    };
    const tagVELORAKAreaInfo stArea = {};
    tagVELORAKExpandCfg stRead = kExpandCfg;
    const tagCase astCases[] = {
        {[&] { return VELORAK_SetRecogArea(m_lpUserID, &stArea); },
         {"VELORAK_SetRecogArea GetRecogArea", "VELORAK_SetRecogArea SetRecogArea",
          "VELORAK_SetRecogArea GetPlateIdentify", "VELORAK_SetRecogArea SetPlateIdentify"}},
        {[&] { return VELORAK_SetParkExpandCfg(m_lpUserID, &kExpandCfg); },
         {"setParkExpandCfg", "GetPlateIdentify", "SetPlateIdentify", "getCaptureImgProcCfg",
          "setCaptureImgProcCfg"}},
        {[&] { return VELORAK_GetParkExpandCfg(m_lpUserID, &stRead); },
         {"getParkExpandCfg", "GetPlateIdentify", "getCaptureImgProcCfg"}},
    };
    int dwCode = 500;
    for (const tagCase& stCase : astCases) {
        for (size_t uStep = 0; uStep < stCase.lstSteps.size(); ++uStep) {
            SCOPED_TRACE(stCase.lstSteps[uStep]);
            for (size_t i = 0; i < uStep; ++i)
                m_oCamera.answerNext(sim::success(R"({"Area":[],"IdentifyArea":[]})"));
            m_oCamera.answerNext(sim::refusal(++dwCode));
            EXPECT_EQ(outcome(stCase.fnCall()), dwCode);
            EXPECT_EQ(m_oCamera.takeRequests().size(), uStep + 1);
            EXPECT_TRUE(m_oLog.has(stCase.lstSteps[uStep] + " fail, retcode : " + std::to_string(dwCode) +
                                   ", userID"));
        }
    }
    EXPECT_EQ(memcmp(&stRead, &kExpandCfg, sizeof stRead), 0);
}

TEST_F(Recognition, TypeAndInstallationGuideOnTheWire)
{
    uint32_t udwType = 0;
    const tagVELORAKIntelInstallGuideCfg stGuide = {1, 4294967295, 3};
    tagVELORAKIntelInstallGuideCfg astRead[3] = {};
    expectWire({
        {[&] { return outcome(VELORAK_SetPlateRecType(m_lpUserID, 4294967295)); },
         {R"(PUT /LAPI/V1.0/ParkingLots/VehicleParam {"PlateType":4294967295})"}},
        {[&] { return outcome(VELORAK_GetPlateRecType(m_lpUserID, &udwType)); },
         {"GET /LAPI/V1.0/ParkingLots/VehicleParam"},
         {R"({"PlateType":6})"}},
        {[&] { return outcome(VELORAK_SetParkIntelInstallGuideCfg(m_lpUserID, &stGuide)); },
         {"PUT " + kGuidePath +
          R"( {"CapDistance":"-1","DefaultProvince":3,"DetectMode":1,"GateConnectType":0})"}},
        {[&] { return outcome(VELORAK_GetParkIntelInstallGuideCfg(m_lpUserID, &astRead[0])); },
         {"GET " + kGuidePath},
         {R"({"CapDistance":"-1","DefaultProvince":3,"DetectMode":1,"GateConnectType":2})"}},
        {[&] { return outcome(VELORAK_GetParkIntelInstallGuideCfg(m_lpUserID, &astRead[1])); },
         {"GET " + kGuidePath},
         {R"({"CapDistance":150})"}},
        {[&] { return outcome(VELORAK_GetParkIntelInstallGuideCfg(m_lpUserID, &astRead[2])); },
         {"GET " + kGuidePath},
         {R"({"CapDistance":"15e1"})"}},
    });
    EXPECT_EQ(udwType, 6U);
    EXPECT_THAT(astRead,
                ElementsAre(FieldsAre(1, 4294967295, 3), FieldsAre(0, 150, 0), FieldsAre(0, 150, 0)));
}

} // namespace
