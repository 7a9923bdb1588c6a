// Calls and pushes that run short of memory at each of their allocations in turn, those of the libraries
// that the library calls among them: each failure is told as such, nothing that the camera had answered is
// lost, and nothing is left on the camera.
#include "config/TransChanel_thread.h"
#include "events/alarmThread_LAPI.h"
#include "tests/support/events.h"
#include "tests/support/failing_allocation.h"

namespace {

using namespace testing;

// The push listener's thread.
constexpr char kListener[] = "AlarmserverLAPI";
const std::string kSerialPath = "/LAPI/V1.0/IO/SerialTrans";
// One forwarding entry, switched off.
const std::string kSerialTable =
    R"({"Num":1,"SerialTransList":[{"ChannelID":1,"TransPortCfg":{"Enabled":0,"SerialID":8,"TransMode":3,)"
    R"("LocalAddress":{"AddressType":1,"Port":9,"IPAddress":"::1"},)"
    R"("PeerAddress":{"AddressType":0,"Port":9,"IPAddress":"127.0.0.1"}}}]})";

class ShortOfMemory : public CLaneTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(VELORAK_SetKeepAliveParam(3600, 0)); // no keep-alive among what a sweep counts
        m_oLane.setSetting(kSerialPath, kSerialTable);
        CLaneTest::SetUp();
    }

    // The gate event's camera ID joins the plates.
    static void noteGate(void*, tagVELORAKGateAlarmInfo* pstAlarm, void* lpUserData)
    {
        static_cast<CInbox<std::string>*>(lpUserData)->add(pstAlarm->szCameraID);
    }
};

void noteAlarm(void*, tagVELORAKReportInfo*, void*, int, void*) {}
void noteSerialData(void*, uint32_t, char*, int64_t, void*) {}

// A call of the application, and what the camera holds once it has returned TRUE.
struct tagCallCase
{
    const char* pszName;
    bool bLoggedIn; // whether it is made with the user ID logged in, which it may change
    std::function<int(void*& lpUserID)> fnCall;
    int dwSessions;
    size_t uSubscriptions;
};

// Once it has returned, the camera holds what it should, and nothing once the user ID has been logged out
// with memory back.
TEST_F(ShortOfMemory, CallFailsAsSuchAndLeavesNothingOnTheCamera)
{
    const tagCallCase astCases[] = {
        {"login", false, [&](void*& lpUserID) { return outcome(lpUserID = login(m_oLane)); }, 1, 1},
        {"alarm callback", true,
         [](void*& lpUserID) { return outcome(VELORAK_SetAlarmCallBack(lpUserID, noteAlarm, nullptr)); }, 1,
         1},
        {"serial start", true,
         [](void*& lpUserID) {
             const tagVELORAKSerialStart stStart = {0, 1};
             return outcome(VELORAK_SerialStart(lpUserID, &stStart, noteSerialData, nullptr));
         },
         1, 1},
    };
    for (const tagCallCase& stCase : astCases) {
        SCOPED_TRACE(stCase.pszName);
        int dwOutcome = 0;
        size_t uUnnamed = 0;
        const auto arrange = [&] {
            if (m_lpUserID) {
                ASSERT_EQ(outcome(VELORAK_Logout(m_lpUserID)), 0) << "the user ID was lost";
            }
            m_lpUserID = nullptr;
            ASSERT_EQ(m_oLane.openSessions(), 0);
            // Where libcurl itself ran short once the camera had made a subscription, the library never
            // learns its ID, and it stays until it expires.
            if (m_oLane.liveSubscriptions() == 1 && CFailingAllocation::failedWithin("libcurl")) {
                ++uUnnamed;
                m_oLane.expireSubscriptions();
            }
            ASSERT_EQ(m_oLane.liveSubscriptions(), 0U);
            ASSERT_THAT(m_oLane.setting(kSerialPath), HasSubstr(R"("Enabled":0)"))
                << "a serial entry left on";
            if (stCase.bLoggedIn) {
                ASSERT_NE(m_lpUserID = login(m_oLane), nullptr);
            }
        };
        arrange();
        const size_t uPoints =
            sweepAllocations([&] { dwOutcome = stCase.fnCall(m_lpUserID); },
                             [&](bool) {
                                 if (dwOutcome != 0) {
                                     EXPECT_EQ(dwOutcome, VELORAK_E_ALLOC_FAILED);
                                 } else {
                                     EXPECT_EQ(m_oLane.openSessions(), stCase.dwSessions);
                                     EXPECT_EQ(m_oLane.liveSubscriptions(), stCase.uSubscriptions);
                                 }
                                 arrange();
                             });
        EXPECT_GT(uPoints, 1U);
        std::cout << stCase.pszName << ": " << uPoints << " allocations, " << uUnnamed
                  << " of them libcurl's with the subscription made\n";
    }
}

// A kind of push, the path that ends it, and its JSON around a mark that its callback hands on.
struct tagPushKind
{
    const char* pszKind;
    const char* pszPath;
    std::function<std::string(const std::string& strMark)> fnJson;
};

// A push whose record could not be made is left unanswered, and the camera sends it again; so each push that
// the camera sends until it is answered is delivered once.
TEST_F(ShortOfMemory, PushIsAnsweredOnceItsRecordIsQueued)
{
    ASSERT_TRUE(VELORAK_SetGateAlarmCallBack(m_lpUserID, noteGate, &m_oPlates));
    const tagPushKind astKinds[] = {
        {"vehicle", "Structure",
         [](const std::string& strMark) { return sim::vehicleJson(strMark, "picture"); }},
        {"gate event", "GateEventInfo", [](const std::string& strMark) {
             return R"({"CameraID":")" + strMark + R"(","CurrentTime":"20240102030405678999","EventType":3})";
         }}};
    for (const tagPushKind& stKind : astKinds) {
        SCOPED_TRACE(stKind.pszKind);
        std::vector<std::string> lstMarks;
        std::string strReply;
        const auto push = [&] {
            strReply = m_oLane.push(sim::notification(stKind.pszPath, stKind.fnJson(lstMarks.back())));
        };
        const auto delivered = [&] { return Value(m_oPlates.items(), Contains(lstMarks.back())); };
        const size_t uPoints = sweepAllocations(
            [&] {
                lstMarks.push_back(stKind.pszKind + std::to_string(lstMarks.size()));
                push();
            },
            [&](bool) {
                if (strReply.empty())
                    push();
                EXPECT_THAT(strReply, HasSubstr("200 OK"));
                ASSERT_TRUE(eventually(delivered)) << "answered and lost";
            },
            kListener);
        EXPECT_GT(uPoints, 1U);
        std::cout << stKind.pszKind << ": " << uPoints << " allocations\n";
        // Delivered in the order queued, so that one delivered twice would be so before the last.
        lstMarks.push_back("last");
        push();
        ASSERT_TRUE(eventually(delivered));
        EXPECT_THAT(m_oPlates.take(0), ElementsAreArray(lstMarks));
    }
}

// After an Init that ran short: one that said TRUE has started all that it starts, and one that failed has
// told why and undone what it started, so that the next starts whole. The library is cleaned up after.
void expectWholeOrUndone(int bStarted, size_t uThreads)
{
    if (!bStarted) {
        EXPECT_EQ(VELORAK_GetLastError(), VELORAK_E_ALLOC_FAILED);
        EXPECT_TRUE(eventually([&] { return threadCount() <= uThreads; }));
        ASSERT_TRUE(VELORAK_Init());
    }
    EXPECT_NE(ns_QrnSDK::CAlarmServerThreadLAPI_Old::PeekInstance(), nullptr);
    EXPECT_NE(ns_QrnSDK::CNetTransChanelRevThread::getTransChanelLocalPort(), 0U);
    EXPECT_EQ(Discovery_SetCallBack(nullptr, nullptr), 0);
    ASSERT_TRUE(VELORAK_Cleanup());
}

TEST_F(ShortOfMemory, InitStartsWholeOrFailsAsSuchAndUndoesWhatItStarted)
{
    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    ASSERT_TRUE(VELORAK_Cleanup());
    const size_t uThreads = threadCount();
    int bStarted = 0;
    const size_t uPoints = sweepAllocations([&] { bStarted = VELORAK_Init(); },
                                            [&](bool) { expectWholeOrUndone(bStarted, uThreads); },
                                            CFailingAllocation::kEveryThread);
    EXPECT_GT(uPoints, 1U);
    std::cout << "init: " << uPoints << " allocations\n";
    ASSERT_TRUE(VELORAK_Init());
    m_lpUserID = login(m_oLane);
    ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpUserID, notePlate, &m_oPlates));
    EXPECT_THAT(platesSoFar(), IsEmpty());
}

// A thread that cannot be had is a want of memory too: its stack is.
TEST_F(ShortOfMemory, InitWhoseThreadCannotStartFailsAsSuchAndUndoesWhatItStarted)
{
    if (!CFailingThreadStart::reachesThreads())
        GTEST_SKIP() << "the sanitizers own pthread_create";
    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    ASSERT_TRUE(VELORAK_Cleanup());
    const size_t uThreads = threadCount();
    constexpr size_t kMostStarts = 100; // far more than Init starts
    size_t uStarts = 0;
    for (bool bFailed = true; bFailed && uStarts < kMostStarts; ++uStarts) {
        SCOPED_TRACE(testing::Message() << "thread start " << uStarts);
        int bStarted = 0;
        endsInTime([&] {
            const CFailingThreadStart oFailing(uStarts);
            bStarted = VELORAK_Init();
            bFailed = oFailing.failed();
        });
        expectWholeOrUndone(bStarted, uThreads);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(uStarts, 3U);
    EXPECT_LT(uStarts, kMostStarts);
    std::cout << "init: " << uStarts << " thread starts\n";
    ASSERT_TRUE(VELORAK_Init());
    m_lpUserID = login(m_oLane);
}

} // namespace
