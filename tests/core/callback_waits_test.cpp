// Callbacks whose calls would wait for each other: one of the calls is refused at once, the other completes.
#include <cstdio>
#include <thread>

#include "config/TransChanel_thread.h"
#include "core/parkApi_thread.h"
#include "core/sigleObject.h"
#include "tests/camera/serial_port.h"
#include "tests/support/events.h"
#include "tests/support/failing_allocation.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Which of the two threads starts to wait first.
enum class EFirst
{
    Logout,
    Other
};

std::string nameOf(const testing::TestParamInfo<EFirst>& stInfo)
{
    return stInfo.param == EFirst::Logout ? "LogoutWaitsFirst" : "OtherWaitsFirst";
}

void PrintTo(EFirst eFirst, std::ostream* pOut)
{
    *pOut << nameOf({eFirst, 0});
}

// A deadlock leaves threads that no teardown could end: the test reports it and ends its process.
void endIfStuck(bool bCame, const char* pszWhat)
{
    if (bCame)
        return;
    std::fprintf(stderr, "%s never came: the calls wait for each other\n", pszWhat);
    std::fflush(stderr);
    std::_Exit(1);
}

template <typename T>
std::vector<T> takeOrEnd(CInbox<T>& oInbox, size_t uCount, const char* pszWhat)
{
    endIfStuck(eventually([&] { return oInbox.items().size() >= uCount; }, 10s), pszWhat);
    return oInbox.take(uCount);
}

// The lane's device with a flattened vehicle callback that calls in.
class CallbackWaits : public CLaneTest
{
protected:
    void arrange(VELORAK_VehicleInfoCallBackFx_PF pfnOnVehicle, EFirst eFirst = EFirst::Logout)
    {
        s_eFirst = eFirst;
        s_lpUserID = m_lpUserID;
        s_bInDelivery = false;
        ASSERT_TRUE(VELORAK_SetVehicleInfoCallBackFx(m_lpUserID, pfnOnVehicle));
    }
    static bool loggedOut(void* lpUserID) { return !ns_QrnSDK::sdkContext().getDeviceRef(lpUserID); }

    static inline std::atomic<EFirst> s_eFirst = EFirst::Logout;
    static inline std::atomic<void*> s_lpUserID = nullptr;
    static inline std::atomic<bool> s_bInDelivery = false;
    static inline CInbox<int> s_oDeliveryCalls; // what the flattened vehicle's call came to
};

// The flattened vehicle's callback stops the device's serial channel while that channel's callback logs the
// device out.
class SerialStopAgainstLogout : public CallbackWaits, public testing::WithParamInterface<EFirst>
{
protected:
    void SetUp() override
    {
        CLaneTest::SetUp();
        s_bInSerial = s_bStopWaits = false;
        s_lpChannel = startSerialChannel(m_oLane, m_lpUserID, m_oPort, onSerial);
        ASSERT_NE(s_lpChannel, nullptr);
        arrange(onVehicle, GetParam());
    }

    static void onSerial(void*, uint32_t, char*, int64_t, void*)
    {
        s_bInSerial = true;
        const std::atomic<bool>& bAwaited = s_eFirst == EFirst::Other ? s_bStopWaits : s_bInDelivery;
        EXPECT_TRUE(eventually([&] { return bAwaited.load(); }));
        s_oSerialCalls.add(outcome(VELORAK_Logout(s_lpUserID)));
    }
    static void onVehicle(void*, tagVELORAKVehiclesInfoFx*, void*)
    {
        s_bInDelivery = true;
        EXPECT_TRUE(eventually([] { return s_bInSerial.load(); }));
        if (s_eFirst == EFirst::Logout) {
            EXPECT_TRUE(eventually([] { return loggedOut(s_lpUserID); }));
        }
        s_oDeliveryCalls.add(outcome(VELORAK_SerialStop(s_lpChannel)));
    }

    static inline std::atomic<void*> s_lpChannel = nullptr;
    static inline std::atomic<bool> s_bInSerial = false;
    // Its channel is switched off, and it awaits the callback.
    static inline std::atomic<bool> s_bStopWaits = false;
    static inline CInbox<int> s_oSerialCalls;

    sim::CSerialPort m_oPort;
};

TEST_P(SerialStopAgainstLogout, OneIsRefusedAndTheOtherCompletes)
{
    if (GetParam() == EFirst::Other)
        CLogCapture::watch([](const char* pszMessage) {
            if (strstr(pszMessage, "VELORAK_SerialStop start"))
                s_bStopWaits = true; // the channel is out of the map, and only its callback remains
        });
    m_oLane.pushVehicle("STOP");
    ASSERT_TRUE(eventually([] { return s_bInDelivery.load(); }));
    m_oPort.sendTo(ns_QrnSDK::CNetTransChanelRevThread::getTransChanelLocalPort(), "logout");

    const int dwLogout = takeOrEnd(s_oSerialCalls, 1, "the serial callback's logout")[0];
    const int dwStop = takeOrEnd(s_oDeliveryCalls, 1, "the delivery's SerialStop")[0];
    CLogCapture::watch(nullptr);
    if (GetParam() == EFirst::Logout) {
        EXPECT_EQ(dwLogout, 0);
        EXPECT_EQ(dwStop, VELORAK_E_WAITS_FOR_ITSELF);
        EXPECT_TRUE(loggedOut(m_lpUserID));
    } else {
        EXPECT_EQ(dwStop, 0);
        EXPECT_EQ(dwLogout, VELORAK_E_WAITS_FOR_ITSELF);
        EXPECT_FALSE(loggedOut(m_lpUserID));
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
    }
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, SerialStopAgainstLogout, testing::Values(EFirst::Logout, EFirst::Other),
                         nameOf);

// A flattened vehicle callback that makes a login equal to one under way on a thread of the test's own, and
// a log callback that acts on that login's lines.
class CallbackLogins : public CallbackWaits
{
protected:
    void arrange(EFirst eFirst, void (*pfnOnLine)(const char*))
    {
        CLaneTest::SetUp();
        s_pOther = &m_oCamera;
        s_bLoginUnderWay = s_bLoginWaits = false;
        CallbackWaits::arrange(onVehicle, eFirst);
        CLogCapture::watch(pfnOnLine);
    }
    ~CallbackLogins() override { CLogCapture::watch(nullptr); }

    // Once the delivery has begun; joined through the inbox, or never when they wait for each other.
    void startLogin(CInbox<void*>& oLogins)
    {
        m_oLane.pushVehicle("LOGIN");
        ASSERT_TRUE(eventually([] { return s_bInDelivery.load(); }));
        std::thread oLogin([&] {
            t_bLoginThread = true;
            oLogins.add(login(m_oCamera));
        });
        oLogin.detach();
    }

    // Once the login under way has begun, and when the logout is to wait first, once that has begun too.
    static void onVehicle(void*, tagVELORAKVehiclesInfoFx*, void*)
    {
        s_bInDelivery = true;
        EXPECT_TRUE(eventually([] { return s_bLoginUnderWay.load(); }));
        if (s_eFirst == EFirst::Logout) {
            EXPECT_TRUE(eventually([] { return loggedOut(s_lpUserID); }));
        }
        s_oDeliveryCalls.add(outcome(login(*s_pOther)));
    }

    static inline std::atomic<const sim::CCamera*> s_pOther = nullptr;
    static inline thread_local bool t_bLoginThread = false;
    static inline std::atomic<bool> s_bLoginUnderWay = false;
    static inline std::atomic<bool> s_bLoginWaits = false; // the delivery's login is recorded as waiting
    static inline CInbox<int> s_oLogouts;
};

// A login's log line reaches the log callback, which logs out the lane's device while that device's
// flattened vehicle callback makes a login equal to the one under way.
class LoginAgainstLogout : public CallbackLogins, public testing::WithParamInterface<EFirst>
{
protected:
    void SetUp() override { arrange(GetParam(), onLine); }

    // On the first line of the login under way on the login's thread, and on the delivery's wait for it.
    static void onLine(const char* pszMessage)
    {
        if (strstr(pszMessage, "Waiting for the login under way")) {
            s_bLoginWaits = true;
        } else if (t_bLoginThread && strstr(pszMessage, "versionType") && !s_bLoginUnderWay.exchange(true)) {
            if (s_eFirst == EFirst::Other) {
                EXPECT_TRUE(eventually([] { return s_bLoginWaits.load(); }));
            }
            s_oLogouts.add(outcome(VELORAK_Logout(s_lpUserID)));
        }
    }
};

TEST_P(LoginAgainstLogout, OneIsRefusedAndTheOtherCompletes)
{
    CInbox<void*> oLogins;
    startLogin(oLogins);

    const int dwLogout = takeOrEnd(s_oLogouts, 1, "the log callback's logout")[0];
    const int dwLogin = takeOrEnd(s_oDeliveryCalls, 1, "the delivery's login")[0];
    void* lpOther = takeOrEnd(oLogins, 1, "the login under way")[0];
    CLogCapture::watch(nullptr);
    EXPECT_NE(lpOther, nullptr);
    if (GetParam() == EFirst::Logout) {
        EXPECT_EQ(dwLogout, 0);
        EXPECT_EQ(dwLogin, VELORAK_E_WAITS_FOR_ITSELF);
        EXPECT_TRUE(loggedOut(m_lpUserID));
    } else {
        EXPECT_EQ(dwLogout, VELORAK_E_WAITS_FOR_ITSELF);
        EXPECT_EQ(dwLogin, 0) << "it shares the login under way";
        EXPECT_FALSE(loggedOut(m_lpUserID));
    }
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, LoginAgainstLogout, testing::Values(EFirst::Logout, EFirst::Other),
                         nameOf);

// The flattened vehicle's callback makes a login equal to the one under way, and is recorded as waiting for
// it; that login ends, and the log callback on its line of success logs the device out, which waits for the
// callback alone: the login's thread holds nothing once its login has ended.
class LogoutAfterSharedLogin : public CallbackLogins
{
protected:
    void SetUp() override
    {
        s_bLogoutReturned = false;
        arrange(EFirst::Other, onLine);
    }

    static void onLine(const char* pszMessage)
    {
        if (strstr(pszMessage, "Waiting for the login under way")) {
            // Recorded, and not yet woken: held so until the logout has begun to wait, or was refused.
            s_bLoginWaits = true;
            EXPECT_TRUE(eventually([] { return loggedOut(s_lpUserID) || s_bLogoutReturned; }));
        } else if (t_bLoginThread && strstr(pszMessage, "versionType") && !s_bLoginUnderWay.exchange(true)) {
            EXPECT_TRUE(eventually([] { return s_bLoginWaits.load(); }));
        } else if (t_bLoginThread && strstr(pszMessage, "Login succeed")) {
            s_oLogouts.add(outcome(VELORAK_Logout(s_lpUserID)));
            s_bLogoutReturned = true;
        }
    }

    static inline std::atomic<bool> s_bLogoutReturned = false;
};

TEST_F(LogoutAfterSharedLogin, WaitsForTheCallbackAlone)
{
    CInbox<void*> oLogins;
    startLogin(oLogins);

    EXPECT_EQ(takeOrEnd(s_oLogouts, 1, "the log callback's logout")[0], 0);
    EXPECT_EQ(takeOrEnd(s_oDeliveryCalls, 1, "the delivery's login")[0], 0) << "it shares the login";
    EXPECT_NE(takeOrEnd(oLogins, 1, "the login under way")[0], nullptr);
    CLogCapture::watch(nullptr);
    EXPECT_TRUE(loggedOut(m_lpUserID));
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

// The flattened vehicle's callback logs out a second device, whose cancellation the camera holds until a
// third device's serial callback has begun to log the lane's device out. That logout waits for the
// flattened callback, in a logout of its own or not, so the callback's stop of the serial channel would wait
// for itself and is refused.
class SerialStopFromACallbackInALogout : public CallbackWaits
{
protected:
    void SetUp() override
    {
        CLaneTest::SetUp();
        s_lpSecond = login(m_oCamera);
        ASSERT_NE(s_lpSecond, nullptr);
        m_lpChanelDevice = login(m_oChanelCamera);
        ASSERT_NE(m_lpChanelDevice, nullptr);
        s_lpChanel = startSerialChannel(m_oChanelCamera, m_lpChanelDevice, m_oPort, onSerial);
        ASSERT_NE(s_lpChanel, nullptr);
        s_bSecondCancelled = s_bDeliveryEnded = false;
        m_oCamera.hold(kCancel, [] {
            s_bSecondCancelled = true;
            return loggedOut(s_lpUserID);
        });
        // Were the lane's logout to go on without the callback, it would not end before the callback's stop.
        m_oLane.hold(kCancel, [] {
            return s_bDeliveryEnded || !ns_QrnSDK::sdkContext().serialChanels().find(s_lpChanel);
        });
        arrange(onVehicle);
    }

    static void onVehicle(void*, tagVELORAKVehiclesInfoFx*, void*)
    {
        s_bInDelivery = true;
        s_oDeliveryCalls.add(outcome(VELORAK_Logout(s_lpSecond)));
        s_oDeliveryCalls.add(outcome(VELORAK_SerialStop(s_lpChanel)));
        s_bDeliveryEnded = true;
    }
    static void onSerial(void*, uint32_t, char*, int64_t, void*)
    {
        s_oSerialCalls.add(outcome(VELORAK_Logout(s_lpUserID)));
        s_oSerialCalls.add(s_bDeliveryEnded ? 1 : 0);
    }

    static constexpr char kCancel[] = "DELETE /LAPI/V1.0/System/Event/Subscription/7";
    static inline std::atomic<void*> s_lpSecond = nullptr;
    static inline std::atomic<void*> s_lpChanel = nullptr;
    static inline std::atomic<bool> s_bSecondCancelled = false;
    static inline std::atomic<bool> s_bDeliveryEnded = false;
    static inline CInbox<int> s_oSerialCalls;

    sim::CPushingCamera m_oChanelCamera{"127.0.0.3"};
    void* m_lpChanelDevice = nullptr;
    sim::CSerialPort m_oPort;
};

TEST_F(SerialStopFromACallbackInALogout, IsRefusedAndTheLogoutReturnsOnceTheCallbackHasEnded)
{
    m_oLane.pushVehicle("STOP");
    ASSERT_TRUE(eventually([] { return s_bSecondCancelled.load(); }));
    m_oPort.sendTo(ns_QrnSDK::CNetTransChanelRevThread::getTransChanelLocalPort(), "logout");

    EXPECT_THAT(takeOrEnd(s_oDeliveryCalls, 2, "the delivery's calls"),
                ElementsAre(0, VELORAK_E_WAITS_FOR_ITSELF));
    EXPECT_THAT(takeOrEnd(s_oSerialCalls, 2, "the serial callback's logout"), ElementsAre(0, 1))
        << "it returned once the flattened callback had ended";
    EXPECT_TRUE(loggedOut(m_lpUserID));
    EXPECT_TRUE(loggedOut(s_lpSecond));
    EXPECT_TRUE(VELORAK_SerialStop(s_lpChanel)) << "the refused stop left the channel open";
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

// The lane's flattened vehicle callback and a second lane's input callback log out each other's device. The
// logout that would wait for a callback that waits for it is refused, and the other returns once that
// callback has ended: no callback of a kind that nothing may follow runs after its device's logout.
class CallbacksLogOutEachOther : public CallbackWaits, public testing::WithParamInterface<EFirst>
{
protected:
    void SetUp() override
    {
        CLaneTest::SetUp();
        s_lpOther = login(m_oOtherLane);
        ASSERT_NE(s_lpOther, nullptr);
        s_abEnded[0] = s_abEnded[1] = s_bInInput = false;
        ASSERT_TRUE(VELORAK_SetIOInputAlarmCallBack(s_lpOther, onInput, nullptr));
        arrange(onVehicle, GetParam());
    }

    // The first logs out as soon as both are in; the second once that logout waits for it.
    static void logOut(int dwSelf, void* lpTarget, void* lpOwn)
    {
        const bool bFirst = (dwSelf == 0) == (s_eFirst == EFirst::Logout);
        EXPECT_TRUE(eventually([] { return s_bInDelivery && s_bInInput; }));
        if (!bFirst) {
            EXPECT_TRUE(eventually([&] { return loggedOut(lpOwn); }));
        }
        const int dwLogout = outcome(VELORAK_Logout(lpTarget));
        s_aoLogouts[dwSelf].add({dwLogout, s_abEnded[1 - dwSelf].load()});
        s_abEnded[dwSelf] = true;
    }
    static void onVehicle(void* lpUserID, tagVELORAKVehiclesInfoFx*, void*)
    {
        s_bInDelivery = true;
        logOut(0, s_lpOther, lpUserID);
    }
    static void onInput(void* lpUserID, tagVELORAKIOInPutAlarmInfo*, void*)
    {
        s_bInInput = true;
        logOut(1, s_lpUserID, lpUserID);
    }

    static inline std::atomic<void*> s_lpOther = nullptr;
    static inline std::atomic<bool> s_bInInput = false;
    static inline std::atomic<bool> s_abEnded[2] = {};
    // Of the vehicle's and of the input's callback: the logout's code, and whether the other had ended.
    static inline CInbox<std::pair<int, bool>> s_aoLogouts[2];

    sim::CPushingCamera m_oOtherLane{"127.0.0.3"};
};

TEST_P(CallbacksLogOutEachOther, TheLaterIsRefusedAndTheEarlierReturnsAfterTheOtherCallback)
{
    m_oLane.pushVehicle("EACH");
    m_oOtherLane.push(sim::notification("Alarm", R"({"AlarmInfo":{"AlarmType":"InputAlarmOn"}})"));

    const auto stVehicle = takeOrEnd(s_aoLogouts[0], 1, "the vehicle callback's logout")[0];
    const auto stInput = takeOrEnd(s_aoLogouts[1], 1, "the input callback's logout")[0];
    const auto& stEarlier = GetParam() == EFirst::Logout ? stVehicle : stInput;
    const auto& stLater = GetParam() == EFirst::Logout ? stInput : stVehicle;
    EXPECT_EQ(stEarlier, std::pair(0, true)) << "it returned once the other callback had ended";
    EXPECT_EQ(stLater.first, VELORAK_E_WAITS_FOR_ITSELF);
    const bool bVehicleFirst = GetParam() == EFirst::Logout;
    EXPECT_TRUE(loggedOut(bVehicleFirst ? s_lpOther.load() : m_lpUserID));
    EXPECT_FALSE(loggedOut(bVehicleFirst ? m_lpUserID : s_lpOther.load()))
        << "the refused one changed nothing";
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, CallbacksLogOutEachOther,
                         testing::Values(EFirst::Logout, EFirst::Other), nameOf);

// The listener holds the lane's device while it hands an answered vehicle to the report thread, and a logout
// waits for that; meanwhile a second lane's flattened vehicle callback, on that very report thread, logs the
// same device out and so waits for the first logout. Once the record stands on the report thread's lane, the
// first logout would wait for a thread that waits for it: it drops the record instead.
class RecordForAThreadThatWaits : public CallbackWaits
{
protected:
    void SetUp() override
    {
        CLaneTest::SetUp();
        ASSERT_NE(s_lpSecondLane = login(m_oSecondLane), nullptr);
        ASSERT_TRUE(VELORAK_SetVehicleInfoCallBackFx(s_lpSecondLane, onSecondVehicle));
        arrange(onVehicle);
        s_bListenerHeld = s_bSecondWaits = false;
        CLogCapture::watch(onLine);
    }
    ~RecordForAThreadThatWaits() override { CLogCapture::watch(nullptr); }

    static void onLine(const char* pszMessage)
    {
        if (strstr(pszMessage, "Structure Data Info parse fail")) {
            s_bListenerHeld = true; // the push is answered, and its record not yet queued
            EXPECT_TRUE(eventually([] { return s_bSecondWaits.load(); }));
        } else if (strstr(pszMessage, "waiting for the logout under way")) {
            s_bSecondWaits = true;
        }
    }
    static void onSecondVehicle(void*, tagVELORAKVehiclesInfoFx*, void*)
    {
        s_bInDelivery = true;
        EXPECT_TRUE(eventually([] { return loggedOut(s_lpUserID); }));
        s_oDeliveryCalls.add(outcome(VELORAK_Logout(s_lpUserID)));
    }
    static void onVehicle(void*, tagVELORAKVehiclesInfoFx*, void*) { s_oDeliveryCalls.add(-1); }

    static inline std::atomic<void*> s_lpSecondLane = nullptr;
    static inline std::atomic<bool> s_bListenerHeld = false;
    static inline std::atomic<bool> s_bSecondWaits = false;

    sim::CPushingCamera m_oSecondLane{"127.0.0.3"};
};

TEST_F(RecordForAThreadThatWaits, IsDroppedAndBothLogoutsReturn)
{
    m_oSecondLane.pushVehicle("WAITS");
    ASSERT_TRUE(eventually([] { return s_bInDelivery.load(); }));
    std::thread oPush([&] { m_oLane.push(sim::notification("Structure", R"({"DeviceID":"answered"})")); });
    endIfStuck(eventually([] { return s_bListenerHeld.load(); }, 10s), "the listener's line");
    CInbox<int> oLogout;
    std::thread oFirst([&] { oLogout.add(outcome(VELORAK_Logout(s_lpUserID))); });
    oFirst.detach(); // joined through its inbox, or never when they wait for each other

    EXPECT_EQ(takeOrEnd(oLogout, 1, "the first logout")[0], 0);
    EXPECT_THAT(takeOrEnd(s_oDeliveryCalls, 1, "the second lane's callback"),
                ElementsAre(VELORAK_E_USERID_NOT_FOUND));
    oPush.join();
    CLogCapture::watch(nullptr);
    m_oSecondLane.pushVehicle("AFTER");
    EXPECT_TRUE(eventually([] { return s_bInDelivery && !s_oDeliveryCalls.items().empty(); }));
    EXPECT_THAT(s_oDeliveryCalls.take(1), ElementsAre(VELORAK_E_USERID_NOT_FOUND))
        << "the lane's record was dropped, not delivered after its logout";
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

// Devices that renew every 20 ms, and a log callback that the fixture watches until its end.
class CQuickRenewals : public CSdkTest
{
protected:
    CQuickRenewals() : m_tInterval(ns_QrnSDK::CParkApiThread::sm_tInterval.exchange(20ms)) {}
    ~CQuickRenewals() override
    {
        CLogCapture::watch(nullptr);
        ns_QrnSDK::CParkApiThread::sm_tInterval = m_tInterval;
    }

private:
    const ns_QrnSDK::CClock::duration m_tInterval;
};

// Two devices' renewal threads, each in the log callback on its failed renewal's line and so holding its
// device, log out each other's device: the second logout would wait for the first's thread, which waits for
// the second's.
class RenewalsAgainstEachOther : public CQuickRenewals
{
protected:
    // The renewal of the first device logs the second out, and waits for its renewal thread; that one, once
    // its device is out of the map, logs the first out.
    static void onLine(const char* pszMessage)
    {
        if (!strstr(pszMessage, "reNew, Parse response fail"))
            return;
        const bool bFirst = strstr(pszMessage, s_strFirstPort.c_str()) != nullptr;
        if (bFirst && !s_bFirstIn.exchange(true)) {
            EXPECT_TRUE(eventually([] { return s_bSecondIn.load(); }));
            s_oFirstLogout.add(outcome(VELORAK_Logout(s_alpUserIDs[1])));
        } else if (!bFirst && !s_bSecondIn.exchange(true)) {
            EXPECT_TRUE(eventually([] { return loggedOut(s_alpUserIDs[1]); }));
            s_oSecondLogout.add(outcome(VELORAK_Logout(s_alpUserIDs[0])));
        }
    }
    static bool loggedOut(void* lpUserID) { return !ns_QrnSDK::sdkContext().getDeviceRef(lpUserID); }

    static inline std::string s_strFirstPort;
    static inline std::atomic<void*> s_alpUserIDs[2] = {};
    static inline std::atomic<bool> s_bFirstIn = false;
    static inline std::atomic<bool> s_bSecondIn = false;
    static inline CInbox<int> s_oFirstLogout;
    static inline CInbox<int> s_oSecondLogout;

    sim::CCamera m_oSecond;
};

TEST_F(RenewalsAgainstEachOther, TheLaterLogoutIsRefusedAndTheEarlierCompletes)
{
    s_strFirstPort = ":" + std::to_string(m_oCamera.port()) + "/";
    s_alpUserIDs[0] = login(m_oCamera);
    s_alpUserIDs[1] = login(m_oSecond);
    ASSERT_NE(s_alpUserIDs[0], nullptr);
    ASSERT_NE(s_alpUserIDs[1], nullptr);
    CLogCapture::watch(onLine);
    for (sim::CCamera* pCamera : {&m_oCamera, &m_oSecond})
        pCamera->on("PUT /LAPI/V1.0/System/Event/Subscription/7", sim::refusal(9));

    EXPECT_EQ(takeOrEnd(s_oSecondLogout, 1, "the second renewal's logout")[0], VELORAK_E_WAITS_FOR_ITSELF);
    EXPECT_EQ(takeOrEnd(s_oFirstLogout, 1, "the first renewal's logout")[0], 0);
    CLogCapture::watch(nullptr);
    EXPECT_TRUE(loggedOut(s_alpUserIDs[1]));
    EXPECT_TRUE(VELORAK_Logout(s_alpUserIDs[0])) << "the refused logout left its device logged in";
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

// A renewal thread writes a line outside its device's use, that of an exception which escaped its renewal,
// while another thread logs the device out and joins it; the log callback on that line logs the same device
// out, which would wait for the first logout, and that for the end of this very thread.
class LogoutAgainstItsJoin : public CQuickRenewals
{
protected:
    static void onLine(const char* pszMessage)
    {
        // Inside the renewal: its next allocation fails, and the exception leaves the use behind.
        static thread_local std::optional<CFailingAllocation> t_oFailing;
        if (strstr(pszMessage, "reNew, Parse response fail") && !s_bArmed.exchange(true)) {
            t_oFailing.emplace(0);
        } else if (strstr(pszMessage, "Worker thread, out of memory") && !s_bOutside.exchange(true)) {
            t_oFailing.reset();
            EXPECT_TRUE(eventually([] { return !ns_QrnSDK::sdkContext().getDeviceRef(s_lpUserID); }));
            s_oRenewalLogout.add(outcome(VELORAK_Logout(s_lpUserID)));
        }
    }

    static inline std::atomic<void*> s_lpUserID = nullptr;
    static inline std::atomic<bool> s_bArmed = false;
    static inline std::atomic<bool> s_bOutside = false;
    static inline CInbox<int> s_oRenewalLogout;
};

TEST_F(LogoutAgainstItsJoin, TheLogoutOnTheJoinedThreadIsRefusedAndTheOtherCompletes)
{
    s_lpUserID = login(m_oCamera);
    ASSERT_NE(s_lpUserID, nullptr);
    CLogCapture::watch(onLine);
    m_oCamera.on("PUT /LAPI/V1.0/System/Event/Subscription/7", sim::refusal(9));
    endIfStuck(eventually([] { return s_bOutside.load(); }, 10s), "the line outside the renewal's use");

    CInbox<int> oLogout;
    std::thread oOther([&] { oLogout.add(outcome(VELORAK_Logout(s_lpUserID))); });
    oOther.detach(); // joined through its inbox, or never when they wait for each other
    EXPECT_EQ(takeOrEnd(s_oRenewalLogout, 1, "the renewal thread's logout")[0], VELORAK_E_WAITS_FOR_ITSELF);
    EXPECT_EQ(takeOrEnd(oLogout, 1, "the logout that joins it")[0], 0);
    CLogCapture::watch(nullptr);
    EXPECT_TRUE(VELORAK_Cleanup()) << "nothing is left waiting";
}

} // namespace
