#include "tests/support/fixtures.h"

namespace {

using namespace testing;
using Settings = CSdkTest;

tagVELORAKLocalPortBindCfg portRange(uint32_t dwPortType)
{
    tagVELORAKLocalPortBindCfg stRange = {};
    EXPECT_TRUE(VELORAK_SDK_GetLocalPortCfg(dwPortType, &stRange));
    return stRange;
}

int setPortRange(uint32_t dwPortType, tagVELORAKLocalPortBindCfg stRange)
{
    return VELORAK_SDK_SetLocalPortCfg(dwPortType, &stRange);
}

TEST_F(Settings, PortRangesChangeOnlyBeforeInit)
{
    EXPECT_EQ(setPortRange(VELORAK_LOCAL_PORT_ALARM, {100, 200}), VELORAK_E_ALREADY_INITIALIZED);
    tagVELORAKLocalPortBindCfg stRange = {};
    EXPECT_FALSE(VELORAK_SDK_GetLocalPortCfg(2, &stRange));
    EXPECT_EQ(VELORAK_GetLastError(), 0);

    VELORAK_Cleanup();
    EXPECT_EQ(setPortRange(VELORAK_LOCAL_PORT_ALARM, {0, 200}), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(setPortRange(2, {100, 200}), VELORAK_E_INVALID_PARAM);
    // Such a range has no port in it, and every device would be told port 0.
    EXPECT_EQ(setPortRange(VELORAK_LOCAL_PORT_ALARM, {200, 199}), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(setPortRange(VELORAK_LOCAL_PORT_SERIAL, {100, 65536}), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(VELORAK_SDK_SetLocalPortCfg(VELORAK_LOCAL_PORT_ALARM, nullptr), VELORAK_E_INVALID_PARAM);
    stRange = portRange(VELORAK_LOCAL_PORT_ALARM);
    EXPECT_THAT(stRange, FieldsAre(55000, 55998));

    EXPECT_EQ(setPortRange(VELORAK_LOCAL_PORT_ALARM, {100, 65535}), 0);
    EXPECT_THAT(portRange(VELORAK_LOCAL_PORT_ALARM), FieldsAre(100, 65535));
    EXPECT_THAT(portRange(VELORAK_LOCAL_PORT_SERIAL), FieldsAre(57000, 57998));
    setPortRange(VELORAK_LOCAL_PORT_ALARM, stRange);
}

TEST_F(Settings, TimeOutsAreTakenTogetherOrNotAtAll)
{
    const struct
    {
        tagVELORAKRevTimeout stGiven;
        int dwResult;
        tagVELORAKRevTimeout stAfter;
    } astCases[] = {
        {{5, 29}, 102, {10, 300}}, {{0, 30}, 102, {10, 300}}, {{UINT32_MAX, 30}, 0, {UINT32_MAX, 30}}};
    for (const auto& [stGiven, dwResult, stAfter] : astCases) {
        EXPECT_EQ(outcome(VELORAK_SetRevTimeOut(&stGiven)), dwResult);
        tagVELORAKRevTimeout stRead = {};
        EXPECT_TRUE(VELORAK_GetRevTimeOut(&stRead));
        EXPECT_THAT(stRead, FieldsAre(stAfter.dwRevTimeOut, stAfter.dwFileReportTimeOut));
    }
    EXPECT_EQ(outcome(login(m_oCamera)), 0);
}

TEST_F(Settings, KeepAliveTakesZeroForTheDefaultAndNothingNegative)
{
    const auto after = [](int32_t dwWait, int32_t dwTries) {
        const int dwResult = outcome(VELORAK_SetKeepAliveParam(dwWait, dwTries));
        EXPECT_TRUE(VELORAK_GetKeepAliveParam(&dwWait, &dwTries));
        return std::tuple(dwResult, dwWait, dwTries);
    };
    EXPECT_THAT(after(7, 9), FieldsAre(0, 7, 9));
    EXPECT_THAT(after(1, -1), FieldsAre(VELORAK_E_INVALID_PARAM, 7, 9));
    EXPECT_THAT(after(0, 0), FieldsAre(0, 15, 3));
}

TEST_F(Settings, LogSettingsAreRefusedWhileLoggingIsOff)
{
    EXPECT_EQ(outcome(VELORAK_ConfigLogFile(-1, 1)), VELORAK_E_INVALID_PARAM);
    VELORAK_SetWriteLogFlag(0);
    EXPECT_EQ(outcome(VELORAK_ConfigLogFile(1000, 1)), VELORAK_E_LOG_DISABLED);
    EXPECT_EQ(outcome(VELORAK_SetLogPath(nullptr)), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(outcome(VELORAK_SetLogPath(".")), VELORAK_E_LOG_DISABLED);
    VELORAK_SetWriteLogFlag(1);
}

TEST_F(Settings, VersionTakesEighteenBytesAndNoInit)
{
    VELORAK_Cleanup();
    std::string strBuffer(19, '?');
    EXPECT_TRUE(VELORAK_GetSDKVersion(strBuffer.data()));
    EXPECT_EQ(strBuffer, std::string("L64V306P01D241129\0?", 19));
    EXPECT_FALSE(VELORAK_GetSDKVersion(nullptr));
}

} // namespace
