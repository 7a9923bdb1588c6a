// Logouts of one user ID that overlap: a later one waits for the earlier, one that would wait for itself is
// refused at once, and none hangs.
#include <array>
#include <barrier>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "config/TransChanel_thread.h"
#include "core/sigleObject.h"
#include "tests/support/events.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr int kNotCalled = -1; // the callback did not come, as its device was already being logged out

// Where the device's own callback runs when it logs the device out.
enum class ECallback
{
    Input, // VELORAK_AlarmMessCallBack, called by another application thread
    Loss,  // the exception thread, once the keep-alive has given the device up
};

std::string callbackName(const testing::TestParamInfo<ECallback>& stInfo)
{
    return stInfo.param == ECallback::Input ? "FromInputCallback" : "FromLossCallback";
}

void PrintTo(ECallback eCallback, std::ostream* pOut)
{
    *pOut << callbackName({eCallback, 0});
}

// Without a log callback and with the file log off, since the log's lock orders the threads and so hides the
// moment at which the two logouts meet.
class LogoutsThatMeet : public testing::TestWithParam<ECallback>
{
protected:
    LogoutsThatMeet()
    {
        VELORAK_SetWriteLogFlag(0);
        EXPECT_TRUE(VELORAK_Init());
    }
    ~LogoutsThatMeet() override
    {
        VELORAK_Cleanup();
        VELORAK_SetWriteLogFlag(1);
    }

    // The application's logout and the callback's, released together. Both codes: 0, an error, or
    // kNotCalled for a callback that did not come.
    std::array<int, 2> logOutTwice(void* lpUserID)
    {
        s_dwFromCallback = kNotCalled;
        int dwFromApplication = kNotCalled;
        if (GetParam() == ECallback::Input) {
            runTogether(2, [&](size_t i) {
                if (i == 0) {
                    dwFromApplication = outcome(VELORAK_Logout(lpUserID));
                    return;
                }
                tagVELORAKReportInfo stInput = {};
                stInput.udwInfoType = VELORAK_REPORT_TYPE_ALARM;
                stInput.dwAlarmType = VELORAK_ALARM_INPUT_ON;
                VELORAK_AlarmMessCallBack(lpUserID, &stInput, nullptr, 0, nullptr);
            });
        } else {
            std::barrier oBoth(2);
            s_pBoth = &oBoth;
            ns_QrnSDK::CSingleObject::reportExceptionEvent(static_cast<ns_QrnSDK::CVELORAKice*>(lpUserID),
                                                          VELORAK_EXCEPTION_ALIVE_FAILED, {});
            oBoth.arrive_and_wait();
            dwFromApplication = outcome(VELORAK_Logout(lpUserID));
            // The callback's logout ends before its barrier is gone.
            EXPECT_TRUE(eventually([] { return s_dwFromCallback != kNotCalled; }));
        }
        return {dwFromApplication, s_dwFromCallback.load()};
    }

    static void onInput(void* lpUserID, tagVELORAKIOInPutAlarmInfo*, void*)
    {
        s_dwFromCallback = outcome(VELORAK_Logout(lpUserID));
    }
    static void onLoss(void* lpUserID, int32_t, void*, void*, tagstVELORAKExceptionOutputInfo*)
    {
        s_pBoth.load()->arrive_and_wait();
        s_dwFromCallback = outcome(VELORAK_Logout(lpUserID));
    }

    static inline std::atomic<int> s_dwFromCallback = kNotCalled;
    static inline std::atomic<std::barrier<>*> s_pBoth = nullptr;
    sim::CCamera m_oCamera;
};

TEST_P(LogoutsThatMeet, OneLogsOutAndTheOtherIsRefusedOrFindsItGoneWithoutHanging)
{
    constexpr int kRounds = 1000;
    if (GetParam() == ECallback::Loss) {
        ASSERT_TRUE(VELORAK_SetExceptionCallBack(onLoss, nullptr));
    }
    std::map<std::array<int, 2>, int> mapOutcomes;
    endsInTime(
        [&] {
            for (int i = 0; i < kRounds; ++i) {
                void* lpUserID = login(m_oCamera);
                ASSERT_NE(lpUserID, nullptr);
                if (GetParam() == ECallback::Input) {
                    ASSERT_TRUE(VELORAK_SetIOInputAlarmCallBack(lpUserID, onInput, nullptr));
                }
                ++mapOutcomes[logOutTwice(lpUserID)];
                ASSERT_FALSE(ns_QrnSDK::sdkContext().getDeviceRef(lpUserID));
                m_oCamera.takeRequests();
            }
        },
        100s);

    // The application's code first, then the callback's.
    const std::set<std::array<int, 2>> setSound = {
        {0, kNotCalled},
        {0, VELORAK_E_WAITS_FOR_ITSELF},
        {VELORAK_E_WAITS_FOR_ITSELF, 0},
        {0, VELORAK_E_USERID_NOT_FOUND},
        {VELORAK_E_USERID_NOT_FOUND, 0},
    };
    int dwSound = 0;
    for (const auto& [astCodes, dwCount] : mapOutcomes) {
        EXPECT_TRUE(setSound.count(astCodes)) << astCodes[0] << ", " << astCodes[1] << ": " << dwCount;
        dwSound += setSound.count(astCodes) ? dwCount : 0;
    }
    EXPECT_EQ(dwSound, kRounds);
}

INSTANTIATE_TEST_SUITE_P(EitherCallback, LogoutsThatMeet, testing::Values(ECallback::Input, ECallback::Loss),
                         callbackName);

// Where a second logout of the device comes from while the first waits for the device's serial callback.
enum class ESecond
{
    OtherThread,    // an application thread in no call of the device
    SerialCallback, // the very callback that the first waits for
};

std::string secondName(const testing::TestParamInfo<ESecond>& stInfo)
{
    return stInfo.param == ESecond::OtherThread ? "FromAnotherThread" : "FromTheAwaitedCallback";
}

void PrintTo(ESecond eSecond, std::ostream* pOut)
{
    *pOut << secondName({eSecond, 0});
}

// The lane's device with a serial channel whose callback is held until the first logout waits for it.
class SecondLogoutWhileTheFirstAwaitsASerialCallback : public CLaneTest,
                                                       public testing::WithParamInterface<ESecond>
{
protected:
    void SetUp() override
    {
        CLaneTest::SetUp();
        s_eSecond = GetParam();
        s_lpUserID = m_lpUserID;
        s_bInSerial = s_bFirstWaits = s_bSecondWaits = s_bRelease = s_bSerialEnded = false;
        ASSERT_NE(startSerialChannel(m_oLane, m_lpUserID, m_oPort, onSerial), nullptr);
        CLogCapture::watch(onLine);
    }
    ~SecondLogoutWhileTheFirstAwaitsASerialCallback() override { CLogCapture::watch(nullptr); }

    static void onLine(const char* pszMessage)
    {
        if (strstr(pszMessage, "Waiting for the serial callback under way"))
            s_bFirstWaits = true;
        else if (strstr(pszMessage, "waiting for the logout under way"))
            s_bSecondWaits = true;
    }
    static void onSerial(void*, uint32_t, char*, int64_t, void*)
    {
        s_bInSerial = true;
        EXPECT_TRUE(eventually([] { return s_bFirstWaits.load(); }));
        if (s_eSecond == ESecond::SerialCallback)
            s_oSecond.add({outcome(VELORAK_Logout(s_lpUserID)), false});
        else
            EXPECT_TRUE(eventually([] { return s_bRelease.load(); }));
        s_bSerialEnded = true;
    }
    // A logout's code, and whether the serial callback had ended when it returned.
    static void logOut(CInbox<std::pair<int, bool>>& oInbox)
    {
        const int dwCode = outcome(VELORAK_Logout(s_lpUserID));
        oInbox.add({dwCode, s_bSerialEnded.load()});
    }

    static inline std::atomic<ESecond> s_eSecond = ESecond::OtherThread;
    static inline std::atomic<void*> s_lpUserID = nullptr;
    static inline std::atomic<bool> s_bInSerial = false;
    static inline std::atomic<bool> s_bFirstWaits = false;
    static inline std::atomic<bool> s_bSecondWaits = false;
    static inline std::atomic<bool> s_bRelease = false;
    static inline std::atomic<bool> s_bSerialEnded = false;
    static inline CInbox<std::pair<int, bool>> s_oSecond;

    sim::CSerialPort m_oPort;
};

TEST_P(SecondLogoutWhileTheFirstAwaitsASerialCallback, WaitsForItOrIsRefusedRatherThanFindTheUserIDGone)
{
    endsInTime([&] {
        m_oPort.sendTo(ns_QrnSDK::CNetTransChanelRevThread::getTransChanelLocalPort(), "held");
        ASSERT_TRUE(eventually([] { return s_bInSerial.load(); }));
        CInbox<std::pair<int, bool>> oFirst;
        std::thread oFirstThread([&] { logOut(oFirst); });
        std::optional<std::thread> oSecondThread;
        if (GetParam() == ESecond::OtherThread) {
            EXPECT_TRUE(eventually([] { return s_bFirstWaits.load(); }));
            oSecondThread.emplace([] { logOut(s_oSecond); });
            EXPECT_TRUE(eventually([] { return s_bSecondWaits || !s_oSecond.items().empty(); }));
            s_bRelease = true;
        }
        const auto lstSecond = s_oSecond.take(1);
        EXPECT_THAT(oFirst.take(1), ElementsAre(std::pair(0, true)));
        if (GetParam() == ESecond::OtherThread)
            EXPECT_THAT(lstSecond, ElementsAre(std::pair(VELORAK_E_USERID_NOT_FOUND, true)))
                << "it returned after the first";
        else
            EXPECT_THAT(lstSecond, ElementsAre(std::pair(VELORAK_E_WAITS_FOR_ITSELF, false)));
        oFirstThread.join();
        if (oSecondThread)
            oSecondThread->join();
    });
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

INSTANTIATE_TEST_SUITE_P(EitherSecond, SecondLogoutWhileTheFirstAwaitsASerialCallback,
                         testing::Values(ESecond::OtherThread, ESecond::SerialCallback), secondName);

} // namespace
