#include "tests/config/config_fixtures.h"

using namespace ns_QrnSDK;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::StrEq;

namespace {

using Picture = CDeviceTest;

const std::string kStylePath = "/LAPI/V1.0/Channels/0/Media/OSDs/ContentStyle";
const std::string kContentPath = "/LAPI/V1.0/Channel/0/Media/OSD/0";

// An area with eight items, as the exported functions write it.
std::string area(int dwIndex, int bEnable, int dwInfoType, const std::string& strText = "", int dwX = 0,
                 int dwY = 0)
{
    return formatText(R"({"Index":%d,"Enable":%d,"InfoParam":[{"InfoType":%d,"Value":"%s"},%s,)"
                      R"("Area":{"TopLeft":{"X":%d,"Y":%d},"BotRight":{"X":0,"Y":0}}})",
                      dwIndex, bEnable, dwInfoType, strText.c_str(),
                      listOf(7, R"({"InfoType":0,"Value":""})").substr(1).c_str(), dwX, dwY);
}

// The given areas, and empty text areas up to eight.
std::string display(const std::vector<std::string>& lstAreas)
{
    std::string strAreas;
    for (size_t i = 0; i < 8; ++i)
        strAreas += (i ? "," : "") + (i < lstAreas.size() ? lstAreas[i] : area(i, 0, 1));
    return R"({"AreaNum":8,"InfoOSD":[)" + strAreas + "]}";
}

const std::string kStyle = R"({"FontStyle":1,"FontSize":2,"Color":255,"DateFormat":4,"TimeFormat":5,)"
                           R"("FontAlignList":[0,0,0,0,0,0,0,0],"Margin":6})";

TEST_F(Picture, LensAndFillLightOnTheWire)
{
    const tagVELORAKLampCtrlInfo stLamp = {1, 2, 80};
    expectWire({
        {[&] { return outcome(VELORAK_CtrlZoomFocus(m_lpUserID, -1)); },
         {"PUT /LAPI/V1.0/Channel/0/PTZ/PTZCtrl " +
          indented(R"({"PTZCmd":-1,"ContinueTime":0,"Para1":0,"Para2":0,"Para3":0})")}},
        {[&] { return outcome(VELORAK_LampCtrl(m_lpUserID, &stLamp)); },
         {R"(PUT /LAPI/V1.1/Channels/0/Image/LampCtrl/Video {"Enable":1,"Type":1,"Mode":2,"Num":1,)"
          R"("LampList":[{"Type":1,"Num":1,"PropertyList":[{"Index":0,"Property":0,"Level":80},)"
          R"({"Index":1,"Property":1,"Level":0},{"Index":2,"Property":2,"Level":0},)"
          R"({"Index":3,"Property":3,"Level":0}]}]})"}},
    });
}

TEST_F(Picture, DisplayIsReadWrittenBackAndCleared)
{
    const std::string strDisplay =
        display({area(0, 1, 3, "", 10, 20), area(1, 0, 1), area(2, 1, 1, "Exit", 30, 40)});
    tagVELORAKOSDContentStyle stStyle = {};
    tagVELORAKOSDContent stContent = {};
    expectWire({
        {[&] { return outcome(VELORAK_GetDevOSDInfo(m_lpUserID, &stStyle, &stContent)); },
         {"GET " + kStylePath, "GET " + kContentPath},
         {kStyle, strDisplay}},
        {[&] { return outcome(VELORAK_SetDevOSDInfo(m_lpUserID, &stStyle, &stContent)); },
         {"PUT " + kContentPath + " " + strDisplay, "PUT " + kStylePath + " " + kStyle}},
        {[&] { return outcome(VELORAK_ClearDevOSDInfo(m_lpUserID)); },
         {"PUT " + kContentPath + " " + display({area(0, 0, 2)}),
          "PUT " + kStylePath +
              R"( {"FontStyle":3,"FontSize":1,"Color":16777215,"DateFormat":0,"TimeFormat":0,)"
              R"("FontAlignList":[0,0,0,0,0,0,0,0],"Margin":1})"}},
    });
    EXPECT_THAT(stStyle, FieldsAre(1, 2, 255, 6));
    EXPECT_THAT(stContent, FieldsAre(1, 4, 5, 3, 10, 20, testing::_));
    EXPECT_THAT(stContent.TextAreas[1], FieldsAre(1, 30, 40, StrEq("Exit")));
}

TEST_F(Picture, DisabledAreasAreSentEmptyAndAFullTextIsCut)
{
    const tagVELORAKOSDContentStyle stStyle = {};
    tagVELORAKOSDContent stContent = {0, 0, 0, 2, 10, 20, {{1, 3, 4}, {0, 5, 6, "hidden"}}};
    memset(stContent.TextAreas[0].Text, 'x', sizeof stContent.TextAreas[0].Text);
    m_oCamera.setSetting(kContentPath, "{}");
    m_oCamera.on("PUT " + kStylePath, sim::refusal(9));

    EXPECT_EQ(outcome(VELORAK_SetDevOSDInfo(m_lpUserID, &stStyle, &stContent)), 9);
    EXPECT_TRUE(m_oLog.has("VELORAK_SetDevOSDInfo setOSDContentStyle fail, retcode : 9, userID : 0x"));
    EXPECT_EQ(m_oCamera.setting(kContentPath),
              display({area(0, 0, 0), area(1, 1, 1, std::string(67, 'x'), 3, 4)}));
}

TEST_F(Picture, OddDisplaysFillNoMoreThanTheRecordHolds)
{
    const std::string strCrowded = R"({"Enable":1,"InfoParam":)" +
                                   listOf(10, R"({"InfoType":2,"Value":")" + std::string(99, 'x') + "\"}") +
                                   "}";
    const struct
    {
        std::string strContent;
        int dwResult;
        int dwTextAreasFilled;
    } astCases[] = {
        {R"({"AreaNum":-1,"InfoOSD":)" + listOf(40, strCrowded) + "}", 0, 7},
        {R"({"AreaNum":8,"InfoOSD":)" + listOf(3, strCrowded) + "}", 0, 2},
        {R"({"AreaNum":8,"InfoOSD":"none"})", 0, 0},
        {R"({"AreaNum":8})", VELORAK_E_FAILED, 0},
        {R"({"InfoOSD":[{"InfoParam":[]},7,{"InfoParam":[]}]})", VELORAK_E_FAILED, 0},
        {display({area(0, 1, 1, "no date")}), VELORAK_E_OSD_CONTENT_TYPE, 0},
    };
    for (const auto& stCase : astCases) {
        SCOPED_TRACE(stCase.strContent.substr(0, 60));
        tagVELORAKOSDContentStyle stStyle = {};
        tagVELORAKOSDContent astContent[2];
        memset(astContent, '#', sizeof astContent);
        m_oCamera.answerNext(sim::success(R"({"Margin":6})"));
        m_oCamera.answerNext(sim::success(stCase.strContent));

        EXPECT_EQ(outcome(VELORAK_GetDevOSDInfo(m_lpUserID, &stStyle, &astContent[0])), stCase.dwResult);
        EXPECT_EQ(stStyle.Margin, 6U);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(textOf(astContent[0].TextAreas[i].Text),
                      i < stCase.dwTextAreasFilled ? std::string(67, 'x') : std::string(68, '#'));
        EXPECT_EQ(astContent[1].Enable, 0x23232323U);
    }
}

TEST_F(Picture, DeviceRecordsAreBoundByTheirRoom)
{
    tagVELORAKOsdoldContentStyle stStyle = {};
    m_oCamera.answerNext(sim::success(R"({"FontAlignList":[1,"2",3,4,5,6,7,8,9,10]})"));
    EXPECT_EQ(device().getOSDContentStyle(&stStyle), 0);
    EXPECT_THAT(stStyle, FieldsAre(0, 0, 0, 0, 0, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8), 0));

    tagVELORAKOldOsdContent stAreas = {};
    m_oCamera.answerNext(
        sim::success(R"({"InfoOSD":[{"InfoParam":[{}],"Area":{"BotRight":{"X":9,"Y":8}}}]})"));
    EXPECT_EQ(device().getOSDContent(&stAreas), 0);
    EXPECT_THAT(stAreas.InfoOSD[0].BotRight, FieldsAre(9, 8));
    m_oCamera.takeRequests();
    expectWire({{[&] { return device().setOSDContent(&stAreas); },
                 {"PUT " + kContentPath +
                  R"( {"AreaNum":1,"InfoOSD":[{"Index":0,"Enable":0,"InfoParam":[],)"
                  R"("Area":{"TopLeft":{"X":0,"Y":0},"BotRight":{"X":0,"Y":0}}}]})"}}});

    for (const auto& [udwAreas, udwItems] : {std::pair(33U, 8U), std::pair(32U, 9U)}) {
        stAreas.AreaNum = udwAreas;
        stAreas.InfoOSD[31].ItemNum = udwItems;
        EXPECT_EQ(device().setOSDContent(&stAreas), VELORAK_E_INVALID_PARAM);
    }
    EXPECT_THAT(takeWire(m_oCamera), testing::IsEmpty());
}

} // namespace
