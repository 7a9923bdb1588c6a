#include "tests/support/fixtures.h"

namespace {

using testing::_;
using testing::FieldsAre;

const std::string kStrategyPath = "/LAPI/V1.0/Intelligent/ReleaseStrategy";
const std::string kBlockPath = "/LAPI/V1.0/Intelligent/CarPlateList/BlackList";
const std::string kAllowPath = "/LAPI/V1.0/Intelligent/CarPlateList/WhiteList";

const std::string kStrategy =
    R"({"CtrlMode":11,"ReleaseTactics":12,"UnidentifiedRelease":1,"OutputSwitchID":14,)"
    R"("DelayTime":4294967295,"AlarmOutputSwitchID":16})";
const std::string kBlockList =
    R"({"Enabled":-1,"LinkSwitch":22,"LinkSwitchID":23,"AlarmLinkSwitchID":24,)"
    R"("MatchRule":{"MatchMode":25,"LetterFuzzyMatchLevel":26,"ChineseIgnored":27}})";
const std::string kAllowList = R"({"Enabled":31,"ResultReport":32,"MatchRule":{"MatchMode":33,)"
                               R"("LetterFuzzyMatchLevel":34,"ChineseIgnored":35,"SimilarCharMatch":1}})";
const std::string kAllowListEnd = R"("SimilarCharMatch":0},"ServerAddr":[{"IPAddress":"0.0.0.0","Port":80},)"
                                  R"({"IPAddress":"0.0.0.0","Port":80}]})";

class Release : public CDeviceTest
{
protected:
    Release()
    {
        m_oCamera.setSetting(kStrategyPath, kStrategy);
        m_oCamera.setSetting(kBlockPath, kBlockList);
    }
};

TEST_F(Release, SettingsGoBackAsTheyWereRead)
{
    tagVELORAKReleaseStrategyCfginner stStrategy = {};
    tagVELORAKGateBLACKListInner stBlock = {};
    tagVELORAKGateWhiteListInner stAllow = {};
    expectWire({
        {[&] { return outcome(VELORAK_GetReleaseStrategyCfgInner(m_lpUserID, &stStrategy)); },
         {"GET " + kStrategyPath},
         {kStrategy}},
        {[&] { return outcome(VELORAK_SetReleaseStrategyCfgInner(m_lpUserID, &stStrategy)); },
         {"PUT " + kStrategyPath + " " + kStrategy}},
        {[&] { return outcome(VELORAK_GetBlockListCfgInner(m_lpUserID, &stBlock)); },
         {"GET " + kBlockPath},
         {kBlockList}},
        {[&] { return outcome(VELORAK_SetBlockListCfgInner(m_lpUserID, &stBlock)); },
         {"PUT " + kBlockPath + " " + kBlockList}},
        {[&] { return outcome(VELORAK_GetAllowListCfgInner(m_lpUserID, &stAllow)); },
         {"GET " + kAllowPath},
         {kAllowList}},
        {[&] { return outcome(VELORAK_SetAllowListCfgInner(m_lpUserID, &stAllow)); },
         {"PUT " + kAllowPath +
          R"( {"Enabled":31,"ResultReport":32,"MatchRule":{"MatchMode":33,)"
          R"("LetterFuzzyMatchLevel":34,"ChineseIgnored":35,)" +
          kAllowListEnd}},
    });
    EXPECT_THAT(stStrategy, FieldsAre(11, 12, 1, 16, 14, 4294967295, _));
    EXPECT_THAT(stBlock, FieldsAre(-1, 22, 23, 24, 25, 27, 26, _));
    EXPECT_THAT(stAllow, FieldsAre(31, 32, 33, 35, 34, _));
}

TEST_F(Release, StrategySpansTwoSettingsAndKeepsTheRestOfBoth)
{
    tagVELORAKReleaseStrategyCfg stRead = {};
    const tagVELORAKReleaseStrategyCfg stNew = {2, 3, 1, 4, 5, 6};
    expectWire({
        {[&] { return outcome(VELORAK_GetReleaseStrategyCfg(m_lpUserID, &stRead)); },
         {"GET " + kStrategyPath, "GET " + kBlockPath},
         {kStrategy, kBlockList}},
        {[&] { return outcome(VELORAK_SetReleaseStrategyCfg(m_lpUserID, &stNew)); },
         {"GET " + kStrategyPath, "GET " + kBlockPath,
          "PUT " + kStrategyPath +
              R"( {"CtrlMode":2,"ReleaseTactics":3,"UnidentifiedRelease":0,"OutputSwitchID":14,)"
              R"("DelayTime":6,"AlarmOutputSwitchID":4})",
          "PUT " + kBlockPath +
              R"( {"Enabled":-1,"LinkSwitch":22,"LinkSwitchID":23,"AlarmLinkSwitchID":5,)"
              R"("MatchRule":{"MatchMode":25,"LetterFuzzyMatchLevel":26,"ChineseIgnored":27}})"},
         {kStrategy, kBlockList}},
    });
    EXPECT_THAT(stRead, FieldsAre(11, 12, 0, 16, 24, 4294967295));
}

TEST_F(Release, SendingOneRecordTwiceDoesNotReverseWhoIsLetThrough)
{
    for (const auto& [bGiven, pszSent] : {std::pair{1, "0"}, {0, "1"}, {2, "1"}}) {
        tagVELORAKReleaseStrategyCfg stCfg = {0, 0, bGiven};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(VELORAK_SetReleaseStrategyCfg(m_lpUserID, &stCfg));
            EXPECT_THAT(m_oCamera.setting(kStrategyPath),
                        testing::HasSubstr(std::string("\"UnidentifiedRelease\":") + pszSent));
        }
        ASSERT_TRUE(VELORAK_GetReleaseStrategyCfg(m_lpUserID, &stCfg));
        EXPECT_EQ(stCfg.UnidentifiedRelease, bGiven == 1);
    }
}

TEST_F(Release, FlagsStatedAsTrueAndQuotedNumbersSurviveAChange)
{
    m_oCamera.setSetting(kBlockPath, R"({"Enabled":true,"LinkSwitch":"22","LinkSwitchID":23,)"
                                     R"("AlarmLinkSwitchID":24,"MatchRule":{"MatchMode":false,)"
                                     R"("LetterFuzzyMatchLevel":"26","ChineseIgnored":true}})");
    const tagVELORAKReleaseStrategyCfg stNew = {2, 3, 1, 4, 5, 6};
    ASSERT_TRUE(VELORAK_SetReleaseStrategyCfg(m_lpUserID, &stNew));
    EXPECT_EQ(m_oCamera.setting(kBlockPath), R"({"Enabled":1,"LinkSwitch":22,"LinkSwitchID":23,)"
                                             R"("AlarmLinkSwitchID":5,"MatchRule":{"MatchMode":0,)"
                                             R"("LetterFuzzyMatchLevel":26,"ChineseIgnored":1}})");
}

TEST_F(Release, StrategyStopsAtTheFirstFailureAndUndoesNothing)
{
    tagVELORAKReleaseStrategyCfg stCfg = {2, 3, 1, 4, 5, 6};
    m_oCamera.on("PUT " + kBlockPath, sim::refusal(7));
    EXPECT_EQ(outcome(VELORAK_SetReleaseStrategyCfg(m_lpUserID, &stCfg)), 7);
    EXPECT_THAT(m_oCamera.setting(kStrategyPath), testing::StartsWith(R"({"CtrlMode":2,)"));
    EXPECT_TRUE(m_oLog.has("setBlackListCfgInner fail, retcode : 7."));

    m_oCamera.on("PUT " + kStrategyPath, sim::refusal(8));
    EXPECT_EQ(outcome(VELORAK_SetReleaseStrategyCfg(m_lpUserID, &stCfg)), 8);

    m_oCamera.setSetting(kStrategyPath, kStrategy);
    m_oCamera.on("GET " + kBlockPath, sim::refusal(9));
    EXPECT_EQ(outcome(VELORAK_SetReleaseStrategyCfg(m_lpUserID, &stCfg)), 9);
    EXPECT_EQ(m_oCamera.setting(kStrategyPath), kStrategy);
    EXPECT_EQ(outcome(VELORAK_GetReleaseStrategyCfg(m_lpUserID, &stCfg)), 9);
    EXPECT_THAT(stCfg, FieldsAre(2, 3, 1, 4, 5, 6));
}

TEST_F(Release, MatchRuleOfEitherListAndOfNoOther)
{
    tagVELORAKListMatchRule stAllow = {};
    tagVELORAKListMatchRule stBlock = {9, 9, 9};
    const tagVELORAKListMatchRule stNew = {2, 1, 3};
    const tagVELORAKMatchRuleInfo stSwitch = {4294967295, 0, 1, 2};
    expectWire({
        {[&] { return outcome(VELORAK_GetListMatchRule(m_lpUserID, 1, &stAllow)); },
         {"GET " + kAllowPath},
         {kAllowList}},
        {[&] { return outcome(VELORAK_GetListMatchRule(m_lpUserID, 2, &stBlock)); },
         {"GET " + kBlockPath},
         {"{}"}},
        {[&] { return outcome(VELORAK_SetListMatchRule(m_lpUserID, 1, &stNew)); },
         {"GET " + kAllowPath, "PUT " + kAllowPath +
                                   R"( {"Enabled":31,"ResultReport":32,"MatchRule":{"MatchMode":2,)"
                                   R"("LetterFuzzyMatchLevel":3,"ChineseIgnored":1,)" +
                                   kAllowListEnd},
         {kAllowList}},
        {[&] { return outcome(VELORAK_SetListMatchRule(m_lpUserID, 2, &stNew)); },
         {"GET " + kBlockPath,
          "PUT " + kBlockPath +
              R"( {"Enabled":-1,"LinkSwitch":22,"LinkSwitchID":23,"AlarmLinkSwitchID":24,)"
              R"("MatchRule":{"MatchMode":2,"LetterFuzzyMatchLevel":3,"ChineseIgnored":1}})"},
         {kBlockList}},
        {[&] { return outcome(VELORAK_SetInfoWhiteList(m_lpUserID, &stSwitch)); },
         {"PUT " + kAllowPath +
          R"( {"MatchRule":{"MatchMode":0,"ChineseIgnored":1,"LetterFuzzyMatchLevel":2},)"
          R"("Enabled":4294967295})"}},
    });
    EXPECT_THAT(stAllow, FieldsAre(33, 35, 34));
    EXPECT_THAT(stBlock, FieldsAre(0, 0, 0));

    EXPECT_EQ(outcome(VELORAK_GetListMatchRule(m_lpUserID, 0, &stAllow)), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(outcome(VELORAK_SetListMatchRule(m_lpUserID, 3, &stNew)), VELORAK_E_INVALID_PARAM);
    EXPECT_TRUE(m_oLog.has("setListMatchRule param fail, udwListType:3, retcode : 102."));
    EXPECT_THAT(takeWire(m_oCamera), testing::IsEmpty());
}

} // namespace
