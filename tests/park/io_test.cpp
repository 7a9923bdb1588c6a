#include "tests/support/fixtures.h"

namespace {

using Switches = CDeviceTest;
using testing::FieldsAre;
using testing::StrEq;

TEST_F(Switches, WritesGoToTheGivenSwitchOrTheRecordsOwn)
{
    const tagVELORAKIOOutputInfo stOutput = {3, "Gate", 4294967295, -500, 2};
    const tagVELORAKIOInputInfo stInput = {4, "Loop", 5, -1};
    const tagVELORAKIOOutputAutoInfo stPulse = {3, 500};
    const tagVELORAKIOOutputLockInfo stLock = {4294967295, 1};
    const std::string strOutput =
        R"({"ID":3,"Name":"Gate","RunMode":4294967295,"Duration":-500,"RelayMode":2})";
    const std::string strInput = R"({"ID":4,"Name":"Loop","GBID":"","RunMode":5,"Enabled":-1})";
    expectWire({
        {[&] { return outcome(VELORAK_SetIOOutPutCfg(m_lpUserID, 2, &stOutput)); },
         {"PUT /LAPI/V1.0/IO/OutputSwitches/2/BasicInfos " + strOutput}},
        {[&] { return outcome(VELORAK_SetIOOutPutCfgInfo(m_lpUserID, &stOutput)); },
         {"PUT /LAPI/V1.0/IO/OutputSwitches/3/BasicInfos " + strOutput}},
        {[&] { return outcome(VELORAK_SetIOInPutCfg(m_lpUserID, -1, &stInput)); },
         {"PUT /LAPI/V1.0/IO/InputSwitches/-1/BasicInfos " + strInput}},
        {[&] { return outcome(VELORAK_SetIOInPutCfgInfo(m_lpUserID, &stInput)); },
         {"PUT /LAPI/V1.0/IO/InputSwitches/4/BasicInfos " + strInput}},
        {[&] { return outcome(VELORAK_SetIOOutPutAuto(m_lpUserID, &stPulse)); },
         {R"(PUT /LAPI/V1.0/IO/OutputSwitches/3/PutAuto {"ID":3,"Duration":500})"}},
        {[&] { return outcome(VELORAK_SetIOOutPutLock(m_lpUserID, &stLock)); },
         {R"(PUT /LAPI/V1.0/IO/OutputSwitches/-1/LockStatus {"ID":4294967295,"LockStatus":1})"}},
    });
}

TEST_F(Switches, ReadsFillWhatTheReplyHoldsAndFits)
{
    tagVELORAKIOOutputInfo astOutput[2] = {{}, {9, "kept", 9, 9, 9}};
    tagVELORAKIOInputInfo astInput[2] = {};
    tagVELORAKIOOutputLockInfo stLock = {};
    expectWire({
        {[&] { return outcome(VELORAK_GetIOOutPutCfg(m_lpUserID, 2, &astOutput[0])); },
         {"GET /LAPI/V1.0/IO/OutputSwitches/2/BasicInfos"},
         {R"({"ID":1,"Name":"Gate","RunMode":2,"Duration":-3,"RelayMode":4})"}},
        {[&] { return outcome(VELORAK_GetIOOutPutCfgInfo(m_lpUserID, 3, &astOutput[1])); },
         {"GET /LAPI/V1.0/IO/OutputSwitches/3/BasicInfos"},
         {R"({"ID":3,"Name":7,"Duration":[]})"}},
        {[&] { return outcome(VELORAK_GetIOInPutCfg(m_lpUserID, 4, &astInput[0])); },
         {"GET /LAPI/V1.0/IO/InputSwitches/4/BasicInfos"},
         {R"({"ID":5,"Name":"Loop","GBID":"x","RunMode":6,"Enabled":1})"}},
        {[&] { return outcome(VELORAK_GetIOInPutCfgInfo(m_lpUserID, 5, &astInput[1])); },
         {"GET /LAPI/V1.0/IO/InputSwitches/5/BasicInfos"},
         {R"({"Name":")" + std::string(70, 'n') + R"("})"}},
        {[&] { return outcome(VELORAK_GetIOOutPutLock(m_lpUserID, 6, &stLock)); },
         {"GET /LAPI/V1.0/IO/OutputSwitches/6/LockStatus"},
         {R"({"ID":7,"LockStatus":8})"}},
    });
    EXPECT_THAT(astOutput[0], FieldsAre(1, StrEq("Gate"), 2, -3, 4));
    EXPECT_THAT(astOutput[1], FieldsAre(3, StrEq("kept"), 9, 9, 9));
    EXPECT_THAT(astInput[0], FieldsAre(5, StrEq("Loop"), 6, 1));
    EXPECT_THAT(astInput[1], FieldsAre(0, StrEq(std::string(63, 'n')), 0, 0));
    EXPECT_THAT(stLock, FieldsAre(7, 8));
}

TEST_F(Switches, QuotedNumbersReadAsTheSameNumbersUnquoted)
{
    const std::tuple<const char*, uint32_t, int32_t> astCases[] = {
        {"1e3", 1000, 1000},
        {"-1", UINT32_MAX, -1},
        {"2147483648", 2147483648, INT32_MAX},
        {"4294967296", 0, INT32_MAX},
        {"-2147483649", 2147483647, INT32_MIN},
    };
    for (const auto& [pszNumber, udwUnsigned, dwSigned] : astCases) {
        for (const std::string strQuote : {"", "\""}) {
            const std::string strNumber = strQuote + pszNumber + strQuote;
            SCOPED_TRACE(strNumber);
            m_oCamera.on("GET /LAPI/V1.0/IO/OutputSwitches/1/BasicInfos",
                         sim::success(R"({"ID":)" + strNumber + R"(,"Duration":)" + strNumber + "}"));
            tagVELORAKIOOutputInfo stOutput = {};
            ASSERT_TRUE(VELORAK_GetIOOutPutCfg(m_lpUserID, 1, &stOutput));
            EXPECT_EQ(stOutput.udwID, udwUnsigned);
            EXPECT_EQ(stOutput.dwDuration, dwSigned);
        }
    }
}

TEST_F(Switches, InputValueIsThatOfTheFirstEntryWithItsID)
{
    constexpr int32_t kUntouched = 99;
    const std::tuple<const char*, int, int32_t> astCases[] = {
        {R"({"Statuses":[{"ID":0,"Status":5},{"ID":1,"Status":6},{"ID":1,"Status":7}]})", 0, 6},
        {R"({"Statuses":[{"ID":0,"Status":5},{"ID":1}]})", 0, 0},
        {R"({"Statuses":[{"ID":2,"Status":5},1,"x"]})", VELORAK_E_FAILED, kUntouched},
        {R"({"Statuses":[]})", VELORAK_E_FAILED, kUntouched},
        {"{}", VELORAK_E_FAILED, kUntouched},
    };
    for (const auto& [pszData, dwCode, dwExpected] : astCases) {
        m_oCamera.on("GET /LAPI/V1.0/IO/InputSwitches/Status", sim::success(pszData));
        int32_t dwValue = kUntouched;
        EXPECT_EQ(outcome(VELORAK_GetIOInPutValue(m_lpUserID, 1, &dwValue)), dwCode) << pszData;
        EXPECT_EQ(dwValue, dwExpected) << pszData;
    }
    EXPECT_TRUE(m_oLog.has("Statuses List is NULL, url : HTTP://"));
}

} // namespace
