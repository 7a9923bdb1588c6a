#include "core/lapi_manager.h"
#include "tests/support/helpers.h"

namespace {

using namespace ns_QrnSDK;
using testing::_;
using testing::FieldsAre;

class AlarmConversions : public testing::Test
{
    CLogCapture m_oLog;
};

std::string alarmText(const char* pszJsonType, int dwSourceType, int dwSource)
{
    return formatText("POST /x\r\n\r\n"
                      R"({"Reference":"r","AlarmInfo":{"AlarmType":%s,"AlarmSrcType":%d,"AlarmSrcID":%d,)"
                      R"("TimeStamp":5000000000}})",
                      pszJsonType, dwSourceType, dwSource);
}

TEST_F(AlarmConversions, NamesBecomeCodes)
{
    const std::tuple<const char*, int, int> astCases[] = {
        {"StorageIsFull", 0, 1}, {"DeviceOnline", 0, 16}, {"HumanShapeAlarmOff", 0, 38}, {"heatmap", 11, -1}};
    for (const auto& [pszName, dwResult, dwExpected] : astCases) {
        int dwCode = -1;
        EXPECT_EQ(CLapiManager::convertToAlarmType(pszName, dwCode), dwResult) << pszName;
        EXPECT_EQ(dwCode, dwExpected) << pszName;
    }
    EXPECT_EQ(CLapiManager::convertToAlarmSubType("DeviceFailure"), 100001);
    EXPECT_EQ(CLapiManager::convertToAlarmSubType("devicefailure"), 65535);
}

TEST_F(AlarmConversions, CodesBecomeNames)
{
    const std::tuple<bool, int, std::string> astCases[] = {{false, 805, "NetworkDisconnected"},
                                                           {false, 804, ""},
                                                           {true, 0, "AlarmSubTypeNotConfigured"},
                                                           {true, 100002, "EmergencyAlarm"},
                                                           {true, 805, ""}};
    for (const auto& [bSubType, dwCode, strExpected] : astCases) {
        const auto pfnOfText =
            bSubType ? CLapiManager::convertAlarmSubTypeToString : CLapiManager::convertAlarmTypeToString;
        const auto pfnOfNumber = bSubType ? CLapiManager::convertPlanAlarmSubTypeToString
                                          : CLapiManager::convertPlanAlarmTypeToString;
        std::string astrNames[2];
        EXPECT_EQ(pfnOfText(std::to_string(dwCode), astrNames[0]), strExpected.empty() ? 65535 : 0);
        EXPECT_EQ(pfnOfNumber(dwCode, astrNames[1]), strExpected.empty() ? 65535 : 0);
        EXPECT_THAT(astrNames, testing::Each(strExpected));
    }
}

TEST_F(AlarmConversions, EachRecordNumbersTheTypesInItsOwnWay)
{
    const std::tuple<const char*, int, int> astCases[] = {
        {R"("MotionAlarmOn")", 1, 1},         {R"("VideoLossAlarmOff")", 4, 4},
        {R"("InputAlarmOff")", 8, 8},         {R"("ParkInputIO")", 65535, 255},
        {R"("IPCOnline")", 65535, 201},       {R"("IPConflictCleared")", 65535, 804},
        {R"("AbnormalAudioOn")", 65535, 255}, {"1", 65535, 255},
    };
    for (const auto& [pszType, dwListenType, dwLapiType] : astCases) {
        SCOPED_TRACE(pszType);
        const std::string strText = alarmText(pszType, 8, 1203);
        tagVELORAKAlarmListenInfo stListen = {};
        EXPECT_EQ(CLapiManager::getAlarmListenInfo(strText.c_str(), &stListen), 1);
        EXPECT_THAT(stListen, FieldsAre(dwListenType, 8, 5000000000, 1203, _));
        tagVELORAKAlarmInfoEx stLapi = {};
        EXPECT_EQ(CLapiManager::parseLapiAlarmData(strText.c_str(), &stLapi), 0);
        EXPECT_THAT(stLapi, FieldsAre(dwLapiType, 5000000000, 1203, 8, 0));
    }

    tagVELORAKAlarmInfoEx stLapi = {};
    EXPECT_EQ(CLapiManager::parseLapiAlarmData(alarmText("1", 9, 1203).c_str(), &stLapi), 0);
    EXPECT_THAT(stLapi, FieldsAre(_, _, 12, 9, 3));
}

TEST_F(AlarmConversions, IncompleteMessagesAreRefused)
{
    tagVELORAKAlarmListenInfo stListen = {};
    tagVELORAKAlarmInfoEx stLapi = {};
    for (const char* pszText : {"no JSON", "{", R"({"Reference":"r"})", R"({"AlarmInfo":{}})"}) {
        EXPECT_EQ(CLapiManager::getAlarmListenInfo(pszText, &stListen), 0) << pszText;
        EXPECT_EQ(CLapiManager::parseLapiAlarmData(pszText, &stLapi), -1) << pszText;
    }
    EXPECT_EQ(CLapiManager::parseLapiAlarmData(nullptr, &stLapi), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(CLapiManager::parseLapiAlarmData("{}", nullptr), VELORAK_E_INVALID_PARAM);
}

TEST_F(AlarmConversions, ChannelStandsBetweenTheFirstTwoSlashes)
{
    const std::tuple<const char*, int, int> astCases[] = {
        {"Channels/3/Alarm/4/", 0, 3},
        {"/1234567/", 0, 1234567},
        {"//5/", 0, 0},
        {"/12345678/", -1, -7},
        {"/3", -1, -7},
        {"3", -1, -7},
        {nullptr, VELORAK_E_INVALID_PARAM, -7},
    };
    for (const auto& [pszText, dwResult, dwExpected] : astCases) {
        int dwChannel = -7;
        EXPECT_EQ(CLapiManager::parseChannelID(pszText, dwChannel), dwResult) << pszText;
        EXPECT_EQ(dwChannel, dwExpected) << pszText;
    }
}

} // namespace
