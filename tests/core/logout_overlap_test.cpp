// Logouts of one user ID that overlap: a later one waits for the earlier, one that would wait for itself is
// refused at once, and none hangs.
#include <array>
#include <barrier>
#include <cstdio>
#include <map>
#include <mutex>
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

// Four devices whose logouts meet on the report threads. R, the flattened vehicle callback of the lane's
// device A, logs X out while a gate request of X is held at its camera; T1, the input callback of B, logs A
// out and so waits for R. An input of X that the listener hands to T1's lane meanwhile is passed over, as T1
// waits for R. From then on R waits for the gate request alone, so S, the serial callback of A's channel, may
// log out E, whose records stand on R's lane: no thread that S waits for waits for S. The parameter puts a
// record of E on R's lane before S's logout begins, besides the one that is answered during its drain.
class PassedOverRecord : public CLaneTest, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        CLaneTest::SetUp();
        ASSERT_NE(s_lpX = login(m_oX), nullptr);
        ASSERT_NE(s_lpB = login(m_oB), nullptr);
        ASSERT_NE(s_lpE = login(m_oE), nullptr);
        s_lpA = m_lpUserID;
        ASSERT_TRUE(VELORAK_SetVehicleInfoCallBackFx(s_lpA, onVehicleOfA));
        ASSERT_TRUE(VELORAK_SetIOInputAlarmCallBack(s_lpB, onInputOfB, nullptr));
        ASSERT_TRUE(VELORAK_SetIOInputAlarmCallBack(s_lpX, onInputOfX, nullptr));
        ASSERT_TRUE(VELORAK_SetVehicleInfoCallBackFx(s_lpE, onVehicleOfE));
        ASSERT_NE(startSerialChannel(m_oLane, s_lpA, m_oPort, onSerialOfA), nullptr);
        for (std::atomic<bool>* pbFlag : {&s_bGateHeld, &s_bGateGoes, &s_bInB, &s_bInA, &s_bLogOutX,
                                          &s_bLogOutA, &s_bListenerHeld, &s_bListenerGoes})
            *pbFlag = false;
        releaseListener();
        m_oX.hold("POST /LAPI/V1.0/ParkingLots/Entrances/Lanes/0/GateControl", [] {
            s_bGateHeld = true;
            return s_bGateGoes.load();
        });
        CLogCapture::watch(onLine);
    }
    ~PassedOverRecord() override { CLogCapture::watch(nullptr); }

    // Holds the listener on the chosen line, between taking a push's device and queuing its record.
    static void onLine(const char* pszMessage)
    {
        {
            const std::lock_guard oLock(s_oHeldLineMutex);
            if (s_strHeldLine.empty() || !strstr(pszMessage, s_strHeldLine.c_str()))
                return;
        }
        s_bListenerHeld = true;
        EXPECT_TRUE(eventually([] { return s_bListenerGoes.load(); }));
    }
    static void holdListenerOn(std::string strLine)
    {
        s_bListenerHeld = s_bListenerGoes = false;
        const std::lock_guard oLock(s_oHeldLineMutex);
        s_strHeldLine = std::move(strLine);
    }
    static void releaseListener()
    {
        {
            const std::lock_guard oLock(s_oHeldLineMutex);
            s_strHeldLine.clear();
        }
        s_bListenerGoes = true;
    }
    static std::string reportLineOf(void* lpUserID)
    {
        char szLine[64];
        std::snprintf(szLine, sizeof szLine, "Report info, userID : %p,", lpUserID);
        return szLine;
    }

    static void onVehicleOfA(void*, tagVELORAKVehiclesInfoFx*, void*)
    {
        s_bInA = true;
        EXPECT_TRUE(eventually([] { return s_bLogOutX.load(); }));
        s_oLogouts.add({'R', outcome(VELORAK_Logout(s_lpX))});
    }
    static void onInputOfB(void*, tagVELORAKIOInPutAlarmInfo*, void*)
    {
        s_bInB = true;
        EXPECT_TRUE(eventually([] { return s_bLogOutA.load(); }));
        s_oLogouts.add({'T', outcome(VELORAK_Logout(s_lpA))});
    }
    static void onInputOfX(void*, tagVELORAKIOInPutAlarmInfo*, void*) { s_oLogouts.add({'X', -1}); }
    static void onVehicleOfE(void*, tagVELORAKVehiclesInfoFx*, void*) { s_oLogouts.add({'E', -1}); }
    static void onSerialOfA(void*, uint32_t, char*, int64_t, void*)
    {
        s_oLogouts.add({'S', outcome(VELORAK_Logout(s_lpE))});
    }

    static bool loggedOut(void* lpUserID) { return !ns_QrnSDK::sdkContext().getDeviceRef(lpUserID); }

    static inline std::atomic<void*> s_lpA = nullptr, s_lpX = nullptr, s_lpB = nullptr, s_lpE = nullptr;
    static inline std::atomic<bool> s_bGateHeld = false, s_bGateGoes = false, s_bInB = false, s_bInA = false,
                                    s_bLogOutX = false, s_bLogOutA = false, s_bListenerHeld = false,
                                    s_bListenerGoes = false;
    static inline std::mutex s_oHeldLineMutex; // guards s_strHeldLine, which every thread that logs reads
    static inline std::string s_strHeldLine;
    // Who called, and what its logout came to; -1 for a delivery.
    static inline CInbox<std::pair<char, int>> s_oLogouts;

    sim::CPushingCamera m_oX{"127.0.0.3"};
    sim::CPushingCamera m_oB{"127.0.0.4"};
    sim::CPushingCamera m_oE{"127.0.0.5"};
    sim::CSerialPort m_oPort;
};

TEST_P(PassedOverRecord, NamesNoHolderSoALaterLogoutWaitsAndItsAnsweredRecordsAreDelivered)
{
    const std::string strInput = sim::notification("Alarm", R"({"AlarmInfo":{"AlarmType":"InputAlarmOn"}})");
    endsInTime([&] {
        CInbox<int> oGate;
        std::thread oGateThread([&] { oGate.add(outcome(VELORAK_GateControl(s_lpX, 1))); });
        ASSERT_TRUE(eventually([] { return s_bGateHeld.load(); }));
        m_oB.push(strInput);
        m_oLane.pushVehicle("A");
        ASSERT_TRUE(eventually([] { return s_bInA && s_bInB; }));

        // X's input, answered, waits on the listener while R and then T1 begin to wait.
        holdListenerOn(reportLineOf(s_lpX));
        std::thread oInputOfX([&] { m_oX.push(strInput); });
        ASSERT_TRUE(eventually([] { return s_bListenerHeld.load(); }));
        s_bLogOutX = true;
        ASSERT_TRUE(eventually([] { return loggedOut(s_lpX); }));
        s_bLogOutA = true;
        ASSERT_TRUE(eventually([] { return loggedOut(s_lpA); }));
        releaseListener();
        oInputOfX.join();

        // E's records: one standing on R's lane, and one answered while S drains.
        if (GetParam()) {
            EXPECT_TRUE(m_oE.pushVehicle("E"));
        }
        holdListenerOn("Structure Data Info parse fail");
        std::thread oHeldOfE(
            [&] { m_oE.push(sim::notification("Structure", R"({"DeviceID":"answered"})")); });
        ASSERT_TRUE(eventually([] { return s_bListenerHeld.load(); }));
        m_oPort.sendTo(ns_QrnSDK::CNetTransChanelRevThread::getTransChanelLocalPort(), "logout");
        EXPECT_TRUE(eventually([] { return loggedOut(s_lpE) || !s_oLogouts.items().empty(); }));
        releaseListener();
        oHeldOfE.join();
        EXPECT_THAT(s_oLogouts.items(), testing::IsEmpty()) << "S waits for R, which waits for the gate";

        s_bGateGoes = true;
        EXPECT_THAT(oGate.take(1), ElementsAre(0));
        oGateThread.join();
        std::vector<std::pair<char, int>> lstExpected = {{'R', 0}, {'E', -1}, {'S', 0}, {'T', 0}};
        if (GetParam())
            lstExpected.insert(lstExpected.begin() + 1, {'E', -1});
        EXPECT_TRUE(eventually([&] { return s_oLogouts.items().size() >= lstExpected.size(); }, 10s));
        EXPECT_EQ(s_oLogouts.take(0), lstExpected)
            << "the input of X was dropped, and every answered record of E delivered before its logout";
    });
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

INSTANTIATE_TEST_SUITE_P(RecordsOfTheLaterLogout, PassedOverRecord, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& stInfo) {
                             return stInfo.param ? "OneStandingAndOneAnswered" : "OneAnsweredDuringItsDrain";
                         });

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
