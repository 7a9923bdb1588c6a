#include "tests/support/fixtures.h"

namespace {

using Gate = CDeviceTest;
using testing::ContainsRegex;
using testing::IsEmpty;
using testing::Not;

TEST_F(Gate, CommandsAndTriggersOnTheWire)
{
    expectWire({
        {[&] { return outcome(VELORAK_GateControl(m_lpUserID, 0x80000001)); },
         {R"(POST /LAPI/V1.0/ParkingLots/Entrances/Lanes/0/GateControl {"Command":2147483649})"}},
        {[&] { return outcome(VELORAK_SetGateOpen(m_lpUserID)); },
         {"PUT /LAPI/V1.0/Intelligent/GateContrl?Open"}},
        {[&] {
             const tagVELORAKPlateCaptureParam stParam = {-1, 2, 3, "京A12345"};
             return outcome(VELORAK_PlateCaptureTest(m_lpUserID, &stParam));
         },
         {R"(PUT /LAPI/V1.0/INTELLIGENT/PlateCapture {"Enable":-1,"VehicleColor":2,"lVehicleType":3,)"
          R"("szPlate":"京A12345"})"}},
        {[&] { return outcome(VELORAK_Trigger(m_lpUserID)); },
         {"PUT /LAPI/V1.0/Smart/CaptureExecution?IA_TRIGGER_FORMAL"}},
        {[&] { return device().setLapiTriggerSubHttp(); },
         {"PUT /LAPI/V1.0/Smart/CaptureExecution?IA_TRIGGER_SUBHTTP"}},
        {[&] { return device().setOPenSDKProgram(-1); },
         {R"(PUT /LAPI/V1.0/System/OpenSDKProgram {"ModeSwitch":-1})"}},
    });
}

TEST_F(Gate, TriggerIsSentOnlyToFirmwareThatHasIt)
{
    const std::pair<std::string, int> astCases[] = {
        {"x-QMTP-G4406.2", 0},
        {"QMTR-G3303 QMTR-G3302", 0},
        {"QMTR-G3303", VELORAK_E_NOT_SUPPORTED},
        {"other", VELORAK_E_NOT_SUPPORTED},
    };
    for (const auto& [strFirmware, dwExpected] : astCases) {
        sim::CCamera oCamera;
        oCamera.setSetting("/LAPI/V1.0/Channel/0/System/DeviceBasicInfo",
                           R"({"FirmwareVersion":")" + strFirmware + "\"}");
        void* lpUserID = login(oCamera);
        oCamera.takeRequests();

        EXPECT_EQ(outcome(VELORAK_Trigger(lpUserID)), dwExpected) << strFirmware;
        EXPECT_EQ(oCamera.takeRequests().size(), dwExpected == 0 ? 1U : 0U) << strFirmware;
        VELORAK_Logout(lpUserID);
    }
}

TEST_F(Gate, ReplyThatCannotBeReadReachesTheLogAsOneLineWithItsControlsEscaped)
{
    // The second as a device formats it, its PIN behind a line end and a tab.
    const std::pair<std::string, std::string> astCases[] = {
        {"{\r\n[2026-01-02 03:04:05:000000] [id:355] [thr:1][api_call.cpp:1] forged\x01\x1b[2J\x7f",
         R"(response : {\r\n[2026-01-02 03:04:05:000000] [id:355] [thr:1][api_call.cpp:1] forged\x01\x1B[2J\x7F)"},
        {sim::envelope("{\r\n\t\"PIN\":\r\n\t\"hunter2\"}", 9), R"(\r\n\t"PIN":\r\n\t"***"})"},
        {R"({"Response":{"ResponseCode":1,"StatusCode":9,"StatusString":"{\"PIN\":\t\"hunter2\"}"}})",
         R"("StatusString":"{\"PIN\":\t\"***\"}")"},
        {R"({"Response":{"ResponseCode":1,"StatusCode":9,"StatusString":"{'pin': 'hunter2'}"}})",
         R"("StatusString":"{'pin': '***'}")"},
    };
    for (const auto& [strReply, strLogged] : astCases) {
        SCOPED_TRACE(strLogged);
        const CLogCapture oLog;
        m_oCamera.answerNext(sim::tagAnswer::http(200, strReply));
        EXPECT_FALSE(VELORAK_SetGateOpen(m_lpUserID));
        EXPECT_TRUE(oLog.has(strLogged));
        EXPECT_FALSE(oLog.has("hunter2"));
        EXPECT_THAT(oLog.withControls(), IsEmpty());
    }
}

TEST_F(Gate, LongReplyIsCutBetweenItsEscapes)
{
    // The cut falls on each place within an escape, as the reply grows by one byte at a time.
    for (size_t uLead = 0; uLead < 4; ++uLead) {
        const CLogCapture oLog;
        m_oCamera.answerNext(sim::tagAnswer::http(200, std::string(uLead, 'a') + std::string(600, '\x1b')));
        EXPECT_FALSE(VELORAK_SetGateOpen(m_lpUserID));
        EXPECT_TRUE(oLog.has(R"(\x1B\x1B)"));
        EXPECT_THAT(oLog.text(), Not(ContainsRegex(R"(\\(x[0-9A-F]?)?)"
                                                   "\n")))
            << uLead;
    }
}

} // namespace
