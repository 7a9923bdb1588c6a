// Calls and pushes that run short of memory at each of their allocations in turn, those of the libraries
// that the library calls among them: each failure is told as such, nothing that the camera had answered is
// lost, and nothing is left on the camera.
#include "tests/support/events.h"
#include "tests/support/failing_allocation.h"

namespace {

using namespace testing;

// The push listener's thread.
constexpr char kListener[] = "AlarmserverLAPI";

class ShortOfMemory : public CLaneTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(VELORAK_SetKeepAliveParam(3600, 0)); // no keep-alive among what a sweep counts
        CLaneTest::SetUp();
    }

    // The gate event's camera ID joins the plates.
    static void noteGate(void*, tagVELORAKGateAlarmInfo* pstAlarm, void* lpUserData)
    {
        static_cast<CInbox<std::string>*>(lpUserData)->add(pstAlarm->szCameraID);
    }
};

// A push whose record could not be made is left unanswered, and the camera sends it again; so each push that
// the camera sends until it is answered is delivered once.
TEST_F(ShortOfMemory, PushIsAnsweredOnceItsRecordIsQueued)
{
    ASSERT_TRUE(VELORAK_SetGateAlarmCallBack(m_lpUserID, noteGate, &m_oPlates));
    const std::pair<const char*, std::function<std::string(const std::string&)>> astKinds[] = {
        {"vehicle", [](const std::string& strMark) { return sim::vehicleJson(strMark, "picture"); }},
        {"gate event", [](const std::string& strMark) {
             return R"({"CameraID":")" + strMark + R"(","CurrentTime":"20240102030405678999","EventType":3})";
         }}};
    const char* const apszPaths[] = {"Structure", "GateEventInfo"};
    for (size_t uKind = 0; uKind < std::size(astKinds); ++uKind) {
        const auto& [pszKind, fnJson] = astKinds[uKind];
        SCOPED_TRACE(pszKind);
        std::vector<std::string> lstMarks;
        std::string strReply;
        const auto push = [&] {
            strReply = m_oLane.push(sim::notification(apszPaths[uKind], fnJson(lstMarks.back())));
        };
        const auto delivered = [&] { return Value(m_oPlates.items(), Contains(lstMarks.back())); };
        const size_t uPoints = sweepAllocations(
            [&] {
                lstMarks.push_back(pszKind + std::to_string(lstMarks.size()));
                push();
            },
            [&](bool) {
                if (strReply.empty())
                    push();
                EXPECT_THAT(strReply, HasSubstr("200 OK"));
                ASSERT_TRUE(eventually(delivered)) << "answered and lost";
            },
            kListener);
        EXPECT_GT(uPoints, 10U);
        std::cout << pszKind << ": " << uPoints << " allocations\n";
        // Delivered in the order queued, so that one delivered twice would be so before the last.
        lstMarks.push_back("last");
        push();
        ASSERT_TRUE(eventually(delivered));
        EXPECT_THAT(m_oPlates.take(0), ElementsAreArray(lstMarks));
    }
}

} // namespace
