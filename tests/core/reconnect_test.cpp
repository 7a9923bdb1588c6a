#include <curl/curl.h>

#include <cstring>
#include <future>
#include <map>
#include <thread>

#include "base/text.h"
#include "core/reconnection.h"
#include "core/sigleObject.h"
#include "tests/support/events.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr char kKeepAlive[] = "PUT /LAPI/V1.0/System/Security/KeepAlive";
constexpr char kSubscribe[] = "POST /LAPI/V1.0/System/Event/Subscription";
constexpr char kKey[] = "GET /LAPI/V1.1/System/Security/RSA";
constexpr int kLost = VELORAK_EXCEPTION_ALIVE_FAILED;
constexpr int kBack = VELORAK_EXCEPTION_RECONNECTED;

class Reconnect : public CLaneTest
{
protected:
    ~Reconnect() override { VELORAK_Cleanup(); }

    // Keep-alives every second from now on. fnDuring runs in the callback, before the notice is noted.
    void watch(
        int32_t dwTries, std::function<void(void*, int32_t)> fnDuring = [](void*, int32_t) {})
    {
        m_fnDuring = std::move(fnDuring);
        const auto note = [](void* lpUserID, int32_t dwType, void*, void* lpThis,
                             tagstVELORAKExceptionOutputInfo*) {
            static_cast<Reconnect*>(lpThis)->m_fnDuring(lpUserID, dwType);
            static_cast<Reconnect*>(lpThis)->m_oNotices.add({lpUserID, dwType});
        };
        ASSERT_TRUE(VELORAK_SetExceptionCallBack(note, this));
        ASSERT_TRUE(VELORAK_SetKeepAliveParam(1, dwTries));
    }

    static bool isOnline(void* lpUserID)
    {
        int32_t bOnline = 0;
        return VELORAK_CheckIsOnline(lpUserID, &bOnline) && bOnline;
    }

    std::function<void(void*, int32_t)> m_fnDuring;
    CInbox<std::pair<void*, int32_t>> m_oNotices;
};

TEST_F(Reconnect, KeepAliveGivesUpForTheStatedAnswers)
{
    const sim::tagAnswer stFailure = sim::tagAnswer::hangUp();
    const sim::tagAnswer stNoSession = sim::success(R"({"Session":0})");
    const std::pair<std::vector<sim::tagAnswer>, int> astCases[] = {
        {{sim::refusal(5)}, kLost},
        {{sim::refusal(11209)}, VELORAK_EXCEPTION_NOT_VALID_PERIOD},
        {{sim::refusal(11213)}, VELORAK_EXCEPTION_ALIVE_CODE_11213},
        {{sim::success(R"({"Session":2})")}, kLost},
        {{stFailure, stNoSession, sim::refusal(42), stFailure}, kLost},
    };
    std::deque<sim::CCamera> lstCameras;
    std::vector<std::pair<void*, int32_t>> lstExpected;
    for (const auto& [lstAnswers, dwNotice] : astCases) {
        sim::CCamera& oCamera = lstCameras.emplace_back();
        lstExpected.emplace_back(login(oCamera), dwNotice);
        oCamera.takeRequests();
        for (const sim::tagAnswer& stAnswer : lstAnswers)
            oCamera.answerNext(stAnswer);
    }
    watch(2);

    EXPECT_THAT(m_oNotices.take(lstExpected.size()), testing::UnorderedElementsAreArray(lstExpected));
    for (size_t i = 0; i < lstExpected.size(); ++i) {
        EXPECT_FALSE(isOnline(lstExpected[i].first));
        EXPECT_EQ(takeWire(lstCameras[i]),
                  std::vector(astCases[i].first.size(), kKeepAlive + std::string("  ")));
    }
    EXPECT_TRUE(isOnline(m_lpUserID));
}

TEST_F(Reconnect, CameraThatRestartsOrVanishesComesBackWithItsUserIdAndVehicles)
{
    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    // The notice of the loss outlasts the new login, and still comes first.
    watch(1, [](void* lpUserID, int32_t) { eventually([&] { return isOnline(lpUserID); }); });
    m_oLane.restart();
    EXPECT_THAT(m_oNotices.take(2), ElementsAre(Pair(m_lpUserID, kLost), Pair(m_lpUserID, kBack)));
    EXPECT_THAT(platesSoFar(), IsEmpty());

    m_oLane.switchOff();
    m_oLane.restart();
    ASSERT_TRUE(eventually([&] { return m_oLog.has("reconnet login fail"); }));
    m_oLane.switchOn();
    EXPECT_THAT(m_oNotices.take(2), ElementsAre(Pair(m_lpUserID, kLost), Pair(m_lpUserID, kBack)));
    EXPECT_THAT(platesSoFar(), IsEmpty());
}

TEST_F(Reconnect, FailedAttemptsCloseTheSessionsTheyOpened)
{
    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    watch(1);
    m_oLane.refuseSubscriptions(42);
    m_oLane.restart();
    ASSERT_TRUE(eventually([&] {
        const std::string strLog = m_oLog.text();
        const std::string strFailure = "reconnect subscribe fail, retcode : 42";
        return strLog.find(strFailure, strLog.find(strFailure) + 1) != std::string::npos;
    }));
    m_oLane.refuseSubscriptions(0);
    EXPECT_THAT(m_oNotices.take(2), ElementsAre(Pair(m_lpUserID, kLost), Pair(m_lpUserID, kBack)));
    EXPECT_EQ(m_oLane.openSessions(), 1);
}

TEST_F(Reconnect, OnlyAdminNeedsTheSubscriptionToComeBack)
{
    sim::CPushingCamera oCamera("127.0.0.3");
    sim::tagAuthenticator stAccount = oCamera.authenticator();
    stAccount.strUser = "operator";
    oCamera.setAuthenticator(stAccount);
    oCamera.refuseSubscriptions(42);
    void* lpUserID = login(oCamera);
    ASSERT_EQ(outcome(lpUserID), 0);

    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    watch(1);
    oCamera.restart();
    EXPECT_THAT(m_oNotices.take(2), ElementsAre(Pair(lpUserID, kLost), Pair(lpUserID, kBack)));
    EXPECT_EQ(oCamera.openSessions(), 1);
    VELORAK_Cleanup();
}

TEST_F(Reconnect, LoginBringsBackADeviceThatWasGivenUp)
{
    watch(1);
    m_oLane.restart();
    EXPECT_THAT(m_oNotices.take(1), ElementsAre(Pair(m_lpUserID, kLost)));
    EXPECT_EQ(login(m_oLane), m_lpUserID);
    EXPECT_TRUE(isOnline(m_lpUserID));
    EXPECT_THAT(platesSoFar(), IsEmpty());
    EXPECT_EQ(m_oLane.openSessions(), 1);

    // It is kept alive again, and a login that cannot bring it back says why.
    m_oLane.switchOff();
    EXPECT_THAT(m_oNotices.take(1), ElementsAre(Pair(m_lpUserID, kLost)));
    EXPECT_EQ(outcome(login(m_oLane)), VELORAK_E_CONNECT_FAILED);
    m_oLane.switchOn();
    EXPECT_EQ(login(m_oLane), m_lpUserID);
    EXPECT_THAT(platesSoFar(), IsEmpty());

    // The other road does the same.
    m_oLane.restart();
    EXPECT_THAT(m_oNotices.take(1), ElementsAre(Pair(m_lpUserID, kLost)));
    const sim::tagAuthenticator stAccount = m_oLane.authenticator();
    tagstVELORAKDeviceLoginInfo stLogin = {{}, m_oLane.port(), {}, {}, VELORAK_LOGIN_PROTO_LAPI, 0};
    ns_QrnSDK::copyText(stLogin.szIPAddr, m_oLane.address());
    ns_QrnSDK::copyText(stLogin.szUserName, stAccount.strUser);
    ns_QrnSDK::copyText(stLogin.szPassword, stAccount.strPassword);
    tagstVELORAKSELogInfo stLockout = {};
    EXPECT_EQ(VELORAK_Login_V30(&stLogin, &stLockout), m_lpUserID);
    EXPECT_TRUE(isOnline(m_lpUserID));
    EXPECT_EQ(m_oLane.openSessions(), 1);
    EXPECT_THAT(platesSoFar(), IsEmpty());
}

TEST_F(Reconnect, LoginAndReconnectionAtOnceOpenOneSession)
{
    // The reconnection's attempt waits in the middle until the application's login has found the device.
    std::atomic<bool> bFirst = true;
    m_oLane.on(kKey, [&](const sim::tagRequest&) {
        if (bFirst.exchange(false)) {
            EXPECT_TRUE(eventually([&] { return m_oLog.has("The device is exist"); }));
        }
        return sim::success(R"({"RSAPublicKeyE":"65537","RSAPublicKeyN":"3233"})");
    });
    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    watch(1);
    m_oLane.restart();
    EXPECT_THAT(m_oNotices.take(1), ElementsAre(Pair(m_lpUserID, kLost)));
    EXPECT_EQ(login(m_oLane), m_lpUserID);
    EXPECT_TRUE(isOnline(m_lpUserID));
    EXPECT_THAT(m_oNotices.take(1), ElementsAre(Pair(m_lpUserID, kBack)));
    EXPECT_EQ(m_oLane.openSessions(), 1);
    EXPECT_THAT(platesSoFar(), IsEmpty());
}

TEST_F(Reconnect, DeviceHoldsOneSubscriptionOfOursWhateverRenewsIt)
{
    const std::vector<std::string> lstFive = {"1", "2", "3", "4", "5"};
    const auto passFive = [&] {
        for (const std::string& strPlate : lstFive)
            m_oLane.pushVehicle(strPlate);
        return platesSoFar();
    };
    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    m_oLane.answerNext(sim::refusal(5)); // given up, while the camera keeps its subscription
    watch(1);
    EXPECT_THAT(m_oNotices.take(2), ElementsAre(Pair(m_lpUserID, kLost), Pair(m_lpUserID, kBack)));
    EXPECT_EQ(passFive(), lstFive);

    ASSERT_TRUE(VELORAK_Subscribe(m_lpUserID, 0));
    EXPECT_EQ(passFive(), lstFive);
    EXPECT_EQ(m_oLane.liveSubscriptions(), 1U);
    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    EXPECT_EQ(m_oLane.liveSubscriptions(), 0U);
}

TEST_F(Reconnect, FailedAttemptLeavesWhatIsKnownOfTheDevice)
{
    ns_QrnSDK::sdkContext().deleteKeepAliveDevice(m_lpUserID); // as the keep-alive does when it gives up
    m_oLane.switchOff();
    ASSERT_EQ(ns_QrnSDK::Reconnect_login(m_lpUserID), 0);
    EXPECT_EQ(outcome(VELORAK_Trigger(m_lpUserID)), CURLE_COULDNT_CONNECT);

    // Without the realm, the device would count the request as a wrong password.
    m_oLane.switchOn();
    m_oLane.takeChallengeCount();
    EXPECT_TRUE(VELORAK_GateControl(m_lpUserID, 1));
    EXPECT_EQ(m_oLane.takeChallengeCount(), 0);
}

TEST_F(Reconnect, ReturnThatASecondLossOvertookIsNotReported)
{
    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    watch(1, [this, bFirst = true](void* lpUserID, int32_t dwType) mutable {
        if (dwType != kLost || !std::exchange(bFirst, false))
            return;
        EXPECT_TRUE(eventually([&] { return isOnline(lpUserID); }));
        m_oLane.switchOff();
        EXPECT_TRUE(eventually([&] { return !isOnline(lpUserID); }));
    });
    m_oLane.restart();
    ASSERT_TRUE(eventually([&] { return m_oLog.has("reconnet login fail"); }));
    EXPECT_THAT(m_oNotices.take(2), ElementsAre(Pair(m_lpUserID, kLost), Pair(m_lpUserID, kLost)));

    m_oLane.switchOn();
    EXPECT_THAT(m_oNotices.take(1), ElementsAre(Pair(m_lpUserID, kBack)));
}

TEST_F(Reconnect, FailedAttemptsTakeTurnsAndAreASecondApart)
{
    using CClock = std::chrono::steady_clock;
    CInbox<CClock::time_point> oAttempts;
    login(m_oCamera);
    m_oCamera.on(kKeepAlive, sim::refusal(5));
    m_oCamera.on(kSubscribe, [&](const sim::tagRequest&) {
        oAttempts.add(CClock::now());
        return sim::refusal(42);
    });
    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    watch(1);
    const auto lstTimes = oAttempts.take(2);
    EXPECT_GE(lstTimes.at(1) - lstTimes.at(0), std::chrono::seconds(1));

    m_oLane.restart();
    EXPECT_THAT(m_oNotices.take(3), testing::Contains(Pair(m_lpUserID, kBack)));
    VELORAK_Cleanup();
}

TEST_F(Reconnect, StartsWheneverItIsNotRunning)
{
    ASSERT_TRUE(VELORAK_SetReconnect(1, 75));
    VELORAK_Cleanup();
    ASSERT_TRUE(VELORAK_Init());
    const auto setting = [] {
        std::pair<int32_t, int32_t> stSetting;
        VELORAK_GetReconnect(&stSetting.first, &stSetting.second);
        return stSetting;
    };
    EXPECT_THAT(setting(), Pair(0, 75)) << "nothing reconnects until it is switched on again";
    ASSERT_TRUE(VELORAK_SetReconnect(1, 0) && VELORAK_SetReconnect(2, 10));
    EXPECT_THAT(setting(), Pair(2, 15));

    void* lpLostWhileOff = login(m_oCamera);
    m_oCamera.answerNext(sim::refusal(5));
    watch(1);
    EXPECT_THAT(m_oNotices.take(1), ElementsAre(Pair(lpLostWhileOff, kLost)));

    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    void* lpUserID = login(m_oLane);
    m_oLane.restart();
    EXPECT_THAT(m_oNotices.take(2), ElementsAre(Pair(lpUserID, kLost), Pair(lpUserID, kBack)));
}

TEST_F(Reconnect, BothCallbackThreadsAndTheApplicationMaySwitchItAndLogOutAtOnce)
{
    void* lpOther = login(m_oCamera);
    std::atomic<int> dwArrived = 0;
    // Nobody starts before all three are here. The logouts wait for the callbacks, or are refused where a
    // callback's would wait for the other callback, which waits for it.
    const auto together = [&] {
        ++dwArrived;
        EXPECT_TRUE(eventually([&] { return dwArrived == 3; }));
        for (int i = 0; i < 100; ++i)
            EXPECT_TRUE(VELORAK_SetReconnect(i % 2, 0));
        VELORAK_Logout(m_lpUserID);
        VELORAK_Logout(lpOther);
    };
    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    watch(1, [&](void* lpUserID, int32_t dwType) {
        EXPECT_FALSE(VELORAK_Cleanup());
        if (dwType == kBack)
            m_oCamera.answerNext(sim::refusal(5));
        if (dwType == kBack || lpUserID == lpOther)
            together();
    });
    m_oLane.restart();
    together();
    EXPECT_TRUE(VELORAK_Cleanup());
    EXPECT_EQ(m_oNotices.items().size(), 3U);
}

// The application's log callback may call the library on the lines that the keep-alive and the reconnection
// write while they hold their locks. The callbacks run on the library's threads, so what they use is static.

// A wait that outlasts its limit ends the test as a hang does.
void awaitInTime(const std::function<bool()>& fnCondition)
{
    endsInTime([&] {
        while (!fnCondition())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

// Four devices, one for each keep-alive thread, that it gives up at its first keep-alive.
std::deque<sim::CCamera> loginLosers(std::map<std::string, void*>& mapByAddress)
{
    std::deque<sim::CCamera> lstCameras;
    for (int i = 0; i < 4; ++i) {
        sim::CCamera& oCamera = lstCameras.emplace_back("127.0.0." + std::to_string(11 + i));
        mapByAddress[oCamera.address()] = login(oCamera);
        oCamera.on(kKeepAlive, sim::refusal(5));
    }
    return lstCameras;
}

std::map<std::string, void*> s_mapLosers;
std::atomic<int> s_dwArrived = 0;
std::atomic<int> s_dwLoggedOut = 0;

TEST_F(Reconnect, LogoutFromTheKeepAlivesLineLeavesItWhole)
{
    s_mapLosers.clear();
    s_dwArrived = s_dwLoggedOut = 0;
    const std::deque<sim::CCamera> lstLosers = loginLosers(s_mapLosers);
    CLogCapture::watch([](const char* pszMessage) {
        char szAddress[32] = "";
        if (!strstr(pszMessage, "keepalive faild") || sscanf(pszMessage, "Device %31s", szAddress) != 1)
            return;
        // The four threads at once.
        ++s_dwArrived;
        EXPECT_TRUE(eventually([] { return s_dwArrived == 4; }));
        EXPECT_TRUE(VELORAK_Logout(s_mapLosers.at(szAddress)));
        ++s_dwLoggedOut;
    });
    watch(1);
    awaitInTime([] { return s_dwLoggedOut == 4; });

    // Each thread takes a device again, and keeps it.
    std::deque<sim::CCamera> lstCameras(4);
    std::vector<void*> alpUserIDs(lstCameras.size());
    endsInTime([&] { runTogether(4, [&](size_t i) { alpUserIDs[i] = login(lstCameras[i]); }); });
    for (void* lpUserID : alpUserIDs)
        EXPECT_TRUE(lpUserID && ns_QrnSDK::sdkContext().isKeptAlive(lpUserID));
    for (const auto& [strAddress, lpUserID] : s_mapLosers)
        EXPECT_EQ(outcome(VELORAK_Logout(lpUserID)), VELORAK_E_USERID_NOT_FOUND) << strAddress;
}

std::atomic<void*> s_lpReconnecting = nullptr;

TEST_F(Reconnect, LogoutFromTheReconnectionsLineLeavesItWhole)
{
    s_lpReconnecting = nullptr;
    void* lpOther = login(m_oCamera);
    sim::CCamera oThird("127.0.0.3");
    void* lpThird = login(oThird);
    CLogCapture::watch([](const char* pszMessage) {
        void* lpUserID = nullptr;
        if (sscanf(pszMessage, "report ParkDeviceReconnectThread, lpUserID:%p", &lpUserID) != 1)
            return;
        EXPECT_TRUE(VELORAK_Logout(lpUserID));
        s_lpReconnecting = lpUserID;
    });
    ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
    watch(1);
    m_oLane.restart();
    awaitInTime([] { return s_lpReconnecting != nullptr; });
    EXPECT_EQ(s_lpReconnecting, m_lpUserID);

    endsInTime(
        [&] { runTogether(2, [&](size_t i) { EXPECT_TRUE(VELORAK_Logout(i == 0 ? lpOther : lpThird)); }); });
    EXPECT_EQ(outcome(VELORAK_Logout(m_lpUserID)), VELORAK_E_USERID_NOT_FOUND);
}

std::atomic<int> s_dwGetters = 0;

TEST_F(Reconnect, GettersFromTheKeepAlivesLinesMeetLoginsUnharmed)
{
    s_dwGetters = 0;
    std::map<std::string, void*> mapLosers;
    const std::deque<sim::CCamera> lstLosers = loginLosers(mapLosers);
    CLogCapture::watch([](const char* pszMessage) {
        if (!strstr(pszMessage, "keepalive faild"))
            return;
        int32_t dwWait = 0;
        int32_t dwTries = 0;
        EXPECT_TRUE(VELORAK_GetKeepAliveParam(&dwWait, &dwTries));
        EXPECT_TRUE(VELORAK_GetReconnect(&dwWait, &dwTries));
        ++s_dwGetters;
    });

    // The keep-alive threads start their cycles as the logins start.
    std::deque<sim::CCamera> lstCameras(4);
    std::vector<void*> alpUserIDs(lstCameras.size());
    endsInTime([&] {
        runTogether(5, [&](size_t i) {
            if (i < lstCameras.size())
                alpUserIDs[i] = login(lstCameras[i]);
            else
                EXPECT_TRUE(VELORAK_SetKeepAliveParam(1, 1));
        });
    });
    awaitInTime([] { return s_dwGetters == 4; });
    for (void* lpUserID : alpUserIDs)
        EXPECT_TRUE(lpUserID && ns_QrnSDK::sdkContext().isKeptAlive(lpUserID));
    endsInTime([] { EXPECT_TRUE(VELORAK_Cleanup()); });
}

} // namespace
