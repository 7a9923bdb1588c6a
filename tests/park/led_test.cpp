#include "tests/support/fixtures.h"

namespace {

using Led = CDeviceTest;
using namespace ns_QrnSDK;

const std::string kScreenPath = "/LAPI/V1.0/System/Publishing/LEDScreenInfo";

std::string repeated(const std::string& strItem, int dwCount)
{
    return dwCount == 1 ? strItem : strItem + "," + repeated(strItem, dwCount - 1);
}

TEST_F(Led, TextVoiceAndVolumeOnTheWire)
{
    const tagVELORAKLedVoiceBroadcastInfo stVoice = {7, "欢迎 \"A\""};
    const tagVELORAKLedContentInfo stContent = {1, 2, 3, {{4, 5, 6, "京A12345"}, {}, {}, {7, 8, 9, "last"}}};
    uint32_t udwLevel = 0;
    expectWire({
        {[&] { return outcome(VELORAK_SetLEDVoiceBroadcast(m_lpUserID, &stVoice)); },
         {R"(PUT /LAPI/V1.0/Intelligent/LEDVoiceBroadcast {"voiceLevel":7,"ContentText":"欢迎 \"A\""})"}},
        {[&] { return outcome(VELORAK_SetLEDContentInfo(m_lpUserID, &stContent)); },
         {R"(PUT /LAPI/V1.0/INTELLIGENT/ParkingLED {"msgType":1,"showTime":2,"scenseType":0,"voiceLevel":3,)"
          R"("scenseNum":4,"scenseInfoList":[)"
          R"({"runType":4,"isBroadcast":5,"colorType":6,"customContext":"京A12345"},)"
          R"({"runType":0,"isBroadcast":0,"colorType":0,"customContext":""},)"
          R"({"runType":0,"isBroadcast":0,"colorType":0,"customContext":""},)"
          R"({"runType":7,"isBroadcast":8,"colorType":9,"customContext":"last"}]})"}},
        {[&] { return outcome(VELORAK_SetLEDAudioLevel(m_lpUserID, 0)); },
         {R"(PUT /LAPI/V1.0/System/Publishing/QdLedAudio {"VolumeLevel":0})"}},
        {[&] { return outcome(VELORAK_GetLEDAudioLevel(m_lpUserID, &udwLevel)); },
         {"GET /LAPI/V1.0/System/Publishing/QdLedAudio"},
         {R"({"VolumeLevel":12})"}},
    });
    EXPECT_EQ(udwLevel, 12U);
    EXPECT_EQ(outcome(VELORAK_SetLEDVoiceBroadcast(m_lpUserID, nullptr)), VELORAK_E_INVALID_PARAM);
}

TEST_F(Led, AudioFileIsSentWholeOrNotAtAll)
{
    const CTempDir oDir;
    const std::tuple<std::string, std::string, std::string> astCases[] = {
        {"", "0", ""},
        {std::string("\0\xff\x10", 3), "4", "AP8Q"},
        {std::string(76797, '\0'), "102396", std::string(102396, 'A')},
    };
    const auto play = [&](const std::string& strFile) {
        return outcome(VELORAK_SetFishAudiobroadcast(m_lpUserID, strFile.c_str()));
    };
    for (const auto& [strAudio, strSize, strCoded] : astCases) {
        writeFile(oDir / "audio", strAudio);
        expectWire({{[&] { return play(oDir / "audio"); },
                     {"PUT /api/vimel/audiobroadcast {\n\t\"params\":\t{\n\t\t\"broadcastNum\":\t3,\n"
                      "\t\t\"Volume\":\t55,\n\t\t\"fileSize\":\t" +
                      strSize + ",\n\t\t\"fileData\":\t\"" + strCoded + "\"\n\t}\n}"}}});
    }

    writeFile(oDir / "audio", std::string(76798, '\0'));
    EXPECT_EQ(play(oDir / "audio"), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(play(oDir / "missing"), VELORAK_E_FAILED);
    EXPECT_EQ(play(oDir.path()), VELORAK_E_FAILED);
    EXPECT_THAT(takeWire(m_oCamera), testing::IsEmpty());
}

TEST_F(Led, ScreenSendsTheScenesInUseInUtf8)
{
    tagVELORAKLedLedListCfgsInner stFull = {30, 7, {}};
    stFull.SceneCfgList[0] = {1, 2, 6, {{1, "\xd6\xd0\xce\xc4"}, {0, "中"}, {1, "ok\xff!"}, {2, "\xd6\xd0"}}};
    stFull.SceneCfgList[1] = {0, 3, 1, {{0, "one"}, {0, "unused"}}};
    stFull.SceneCfgList[2].ScreenLineNum = -1;
    const tagVELORAKLedLedListCfgsInner stNone = {30, -1, {}};
    expectWire({
        {[&] { return device().setDeviceLedCfg(&stFull); },
         {"PUT " + kScreenPath +
          R"( {"PlateShowTime":30,"SceneNum":7,"SceneCfgList":[)"
          R"({"Enabled":1,"SceneType":2,"ScreenLineNum":6,"CustomContextList":[{"CustomContext":"中文"},)"
          R"({"CustomContext":"中"},{"CustomContext":"ok"},{"CustomContext":")"
          "\xd6\xd0"
          R"("}]},{"Enabled":0,"SceneType":3,"ScreenLineNum":1,"CustomContextList":[{"CustomContext":"one"}]},)"
          R"({"Enabled":0,"SceneType":0,"ScreenLineNum":-1,"CustomContextList":[]},)" +
          repeated(R"({"Enabled":0,"SceneType":0,"ScreenLineNum":0,"CustomContextList":[]})", 2) + "]}"}},
        {[&] { return device().setDeviceLedCfg(&stNone); },
         {"PUT " + kScreenPath + R"( {"PlateShowTime":30,"SceneNum":-1,"SceneCfgList":[]})"}},
    });
}

TEST_F(Led, ScreenReadStaysInsideTheRecord)
{
    tagVELORAKLedLedListCfgsInner astCfg[2] = {};
    tagVELORAKLedSceneInner* const astScenes = astCfg[0].SceneCfgList;
    astScenes[0] = {0, 0, 0, {{1, "old"}, {1, "kept"}}};
    const std::string strLongLine = R"({"CustomContext":")" + std::string(300, 'x') + R"("})";
    const std::string strLongScene =
        R"({"Enabled":1,"CustomContextList":[)" + repeated(strLongLine, 5) + "]}";
    expectWire(
        {{[&] { return device().getDeviceLedCfg(astCfg); },
          {"GET " + kScreenPath},
          {R"({"PlateShowTime":30,"SceneNum":6,"SceneCfgList":[)"
           R"({"Enabled":1,"SceneType":2,"ScreenLineNum":3,"CustomContextList":[{"CustomContext":"中"}]},)" +
           repeated(strLongScene, 5) + "]}"}}});

    using testing::_;
    using testing::FieldsAre;
    using testing::StrEq;
    EXPECT_THAT(astCfg[0], FieldsAre(30, 6, _));
    EXPECT_THAT(astScenes[0], FieldsAre(1, 2, 3, _));
    EXPECT_THAT(astScenes[0].CustomContextList[0], FieldsAre(0, StrEq("中")));
    EXPECT_THAT(astScenes[0].CustomContextList[1], FieldsAre(1, StrEq("kept")));
    EXPECT_EQ(astScenes[4].CustomContextList[3].CustomContext, std::string(255, 'x'));
    EXPECT_THAT(astCfg[1], FieldsAre(0, 0, _));

    m_oCamera.setSetting(kScreenPath, R"({"PlateShowTime":1,"SceneNum":2})");
    EXPECT_EQ(device().getDeviceLedCfg(astCfg), VELORAK_E_FAILED);
    EXPECT_THAT(astCfg[0], FieldsAre(1, 2, _));
}

TEST_F(Led, DeferredRequestReachesTheOperationOfItsType)
{
    const tagVELORAKLedContentInfo stContent = {};
    const tagVELORAKLedVoiceBroadcastInfo stVoice = {};
    m_oCamera.on("PUT /LAPI/V1.0/INTELLIGENT/ParkingLED", sim::success());
    m_oCamera.on("PUT /LAPI/V1.0/Intelligent/LEDVoiceBroadcast", sim::refusal(9));
    for (const tagPARKAPIInfo& stInfo : {tagPARKAPIInfo{1, &stContent}, {2, &stVoice}, {3, nullptr}}) {
        ParkApiCallBackEx_PF(m_lpUserID, &stInfo);
        ParkApiCallBackEx_PF(&m_oCamera, &stInfo);
    }

    using testing::HasSubstr;
    EXPECT_THAT(takeWire(m_oCamera),
                testing::ElementsAre(HasSubstr("ParkingLED"), HasSubstr("LEDVoiceBroadcast")));
    EXPECT_TRUE(m_oLog.has("ParkApiCallBackEx_PF failed, udwApiType: 2, retcode: 9"));
    EXPECT_TRUE(m_oLog.has("find pDevice is null."));
}

} // namespace
