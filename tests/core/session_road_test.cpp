// Logins, subscriptions, logouts and reconnections of one device at the same time.
#include <future>

#include "base/text.h"
#include "tests/support/events.h"
#include "tests/support/failing_allocation.h"

namespace {

using namespace testing;

// Method and path as one text, the form in which routes are arranged on the camera and in which
// takeLines lists what it received.
const std::string kSubscribe = "POST /LAPI/V1.0/System/Event/Subscription";
const std::string kLogin = "PUT /LAPI/V1.0/System/Security/Login";
const std::string kInfo = "GET /LAPI/V1.0/Channel/0/System/DeviceBasicInfo";
const std::string kKey = "GET /LAPI/V1.1/System/Security/RSA";
constexpr int kLost = VELORAK_EXCEPTION_ALIVE_FAILED;
constexpr int kBack = VELORAK_EXCEPTION_RECONNECTED;

// A test starts with the device logged in as m_lpUserID and one subscription held on the camera.
// Most tests hold an answer back until a log line shows that the other thread has reached its
// wait, so the order of events does not rest on sleeping.
class SessionRoad : public CLaneTest
{
protected:
    // Runs before the members go, so the library has ended before m_oNotices does, to which the
    // exception callback holds a bare pointer.
    ~SessionRoad() override { VELORAK_Cleanup(); }

    void SetUp() override
    {
        ASSERT_TRUE(VELORAK_SetKeepAliveParam(3600, 0)); // no keep-alive among the answers a test arranges
        CLaneTest::SetUp();
    }

    // Keep-alives every second, reconnection, and its notices in m_oNotices.
    void reconnect()
    {
        // The library takes a plain function pointer, so the lambda can't capture. The inbox
        // travels as the user pointer instead.
        const auto note = [](void* lpUserID, int32_t dwType, void*, void* lpInbox,
                             tagstVELORAKExceptionOutputInfo*) {
            static_cast<CInbox<std::pair<void*, int32_t>>*>(lpInbox)->add({lpUserID, dwType});
        };
        // The callback and the reconnection are set before the keep-alives quicken, so the first
        // loss already finds both.
        ASSERT_TRUE(VELORAK_SetExceptionCallBack(note, &m_oNotices));
        ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
        ASSERT_TRUE(VELORAK_SetKeepAliveParam(1, 1));
    }

    // Reads the camera's account at the time of the call, so a test that has changed the account
    // gets a record that fits it.
    tagstVELORAKDeviceLoginInfo loginRecord() const
    {
        const sim::tagAuthenticator stAccount = m_oLane.authenticator();
        tagstVELORAKDeviceLoginInfo stLogin = {{}, m_oLane.port(), {}, {}, VELORAK_LOGIN_PROTO_LAPI, 0};
        ns_QrnSDK::copyText(stLogin.szIPAddr, m_oLane.address());
        ns_QrnSDK::copyText(stLogin.szUserName, stAccount.strUser);
        ns_QrnSDK::copyText(stLogin.szPassword, stAccount.strPassword);
        return stLogin;
    }

    // How many log lines contain the text.
    size_t linesWith(const std::string& strText) const
    {
        // One copy of the log is searched, as other threads go on writing to it. Callers compare
        // the count with an earlier one, because lines of previous cases stay in the log.
        const std::string strLog = m_oLog.text();
        size_t uCount = 0;
        for (size_t u = strLog.find(strText); u != std::string::npos; u = strLog.find(strText, u + 1))
            ++uCount;
        return uCount;
    }

    // Renewals or cancellations, of the subscription that the login made and of any other.
    void onSubscription(const char* pszMethod, const std::function<void(const std::string&)>& fnRoute) const
    {
        for (const char* pszID : {"/*", "/7"})
            fnRoute(std::string(pszMethod) + " /LAPI/V1.0/System/Event/Subscription" + pszID);
    }

    // User ID and notice type, in the order of arrival. It stays empty unless a test calls
    // reconnect().
    CInbox<std::pair<void*, int32_t>> m_oNotices;
};

// A new subscription replaces the one held and cancels it on the device. If racing calls kept the
// wrong ID, the camera would still hold one after the final VELORAK_Unsubscribe.
TEST_F(SessionRoad, SubscriptionsAtOnceLeaveOneWhoseIDIsKept)
{
    // Five rounds with 2 threads and five with 8 make 50 subscriptions, of which one may remain.
    for (const size_t uThreads : {2, 8})
        for (int i = 0; i < 5; ++i)
            runTogether(uThreads, [&](size_t) { EXPECT_TRUE(VELORAK_Subscribe(m_lpUserID, 0)); });
    EXPECT_EQ(m_oLane.liveSubscriptions(), 1U);
    EXPECT_TRUE(VELORAK_Unsubscribe(m_lpUserID));
    EXPECT_EQ(m_oLane.liveSubscriptions(), 0U);
}

TEST_F(SessionRoad, UnansweredCancellationIsSentAgainUntilTheDeviceAnswers)
{
    // The last column is what the camera still holds once the next operation has sent the
    // cancellation again: the current subscription, or none after a logout. The logout stands last
    // because it uses up m_lpUserID.
    const std::tuple<const char*, std::function<void()>, size_t> astCases[] = {
        {"subscription", [&] { EXPECT_TRUE(VELORAK_Subscribe(m_lpUserID, 0)); }, 1},
        {"renewal", [&] { static_cast<ns_QrnSDK::CVELORAKice*>(m_lpUserID)->reNew_V30(); }, 1},
        {"logout", [&] { EXPECT_TRUE(VELORAK_Logout(m_lpUserID)); }, 0},
    };
    for (const auto& [pszNext, fnNext, uLeft] : astCases) {
        SCOPED_TRACE(pszNext);
        m_oLane.answerNext(sim::tagAnswer::hangUp()); // to the cancellation of the subscription we hold
        ASSERT_TRUE(VELORAK_Subscribe(m_lpUserID, 0));
        // The new subscription, and the old one whose cancellation got no answer.
        ASSERT_EQ(m_oLane.liveSubscriptions(), 2U);
        fnNext();
        EXPECT_EQ(m_oLane.liveSubscriptions(), uLeft);
    }
}

TEST_F(SessionRoad, LoginsAtOnceShareOneLogin)
{
    // Without this the logins would find the session of SetUp, and none would have to be made.
    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    constexpr size_t kLogins = 16;
    // The answer waits until every login has sent its own or waits for another.
    m_oLane.hold(kLogin, [&] {
        // Usually 1 request in flight and 15 waiting logins make the 16. If the logins did not
        // share, 16 requests would meet the condition as well, so the test would fail at its
        // checks and not hang.
        return m_oLane.requestsInFlight() + linesWith("Waiting for the login under way") >= kLogins;
    });
    std::vector<void*> lstHandles(kLogins);
    runTogether(kLogins, [&](size_t i) { lstHandles[i] = login(m_oLane); });
    // The same handle for each caller, and one session and one subscription on the camera to go
    // with it.
    EXPECT_THAT(lstHandles, Each(AllOf(NotNull(), Eq(lstHandles[0]))));
    EXPECT_EQ(m_oLane.openSessions(), 1);
    EXPECT_EQ(m_oLane.liveSubscriptions(), 1U);
}

TEST_F(SessionRoad, LoginIsFoundByAnotherOnlyOnceItSucceededWhole)
{
    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    constexpr size_t kLogins = 8;
    const auto loginV30 = [&] {
        tagstVELORAKDeviceLoginInfo stLogin = loginRecord();
        tagstVELORAKSELogInfo stLockout = {};
        return outcome(VELORAK_Login_V30(&stLogin, &stLockout));
    };
    // The first login's subscription is refused once every other login has returned or waits for it.
    m_oLane.refuseSubscriptions(9);
    std::atomic<bool> bHeld = false;
    std::atomic<size_t> uReturned = 0;
    m_oLane.hold(kSubscribe, [&] {
        bHeld = true;
        // The other seven have either returned or are waiting. Counting those that returned
        // releases the hold even if a login wrongly took the unfinished session for a good one.
        return uReturned + linesWith("Waiting for the login under way") >= kLogins - 1;
    });
    std::vector<int> lstOutcomes(kLogins);
    std::thread oFirst([&] { lstOutcomes[0] = loginV30(); });
    // The others start only now, so the login whose subscription is held is surely the first
    // thread's.
    EXPECT_TRUE(eventually([&] { return bHeld.load(); }));
    runTogether(kLogins - 1, [&](size_t i) {
        lstOutcomes[i + 1] = loginV30();
        ++uReturned;
    });
    oFirst.join();
    EXPECT_THAT(lstOutcomes, Each(9));
    // The failed login has also ended the session that it had opened on the camera.
    EXPECT_EQ(m_oLane.openSessions(), 0);
}

TEST_F(SessionRoad, EachSharedLoginGetsItsOwnResultWhole)
{
    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    m_oLane.setAuthenticator({sim::EAuth::Digest, "guard"}); // a user who may go without events
    const std::string kWaiting = "Waiting for the login under way";
    // The first login's answer waits until the second waits for it.
    std::atomic<bool> bHeld = false;
    // Waiting lines of earlier cases stay in the log, so only a line beyond this count releases
    // the login.
    std::atomic<size_t> uWaitsBefore = 0;
    // A function of its own because the route gets a new answer further down and is then held
    // again.
    const auto holdLogin = [&] {
        m_oLane.hold(kLogin, [&] {
            bHeld = true;
            return linesWith(kWaiting) > uWaitsBefore;
        });
    };
    // The user ID, and the lock-out record that a V30 login leaves.
    struct tagResult
    {
        void* lpUserID = nullptr;
        // Starts at -1, so a record that the library did not touch can be told from one filled
        // with zeros.
        tagstVELORAKSELogInfo stLockout = {-1, -1};
    };
    const auto loginOfKind = [&](bool bV30) {
        tagResult stResult;
        tagstVELORAKDeviceLoginInfo stLogin = loginRecord();
        stResult.lpUserID = bV30 ? VELORAK_Login_V30(&stLogin, &stResult.stLockout) : login(m_oLane);
        return stResult;
    };
    // Both results, and the last error once both have returned.
    const auto together = [&](bool bFirstV30, bool bSecondV30) {
        // Both are reset before the first thread starts. A bHeld left over from the case before
        // would let the second login start too early to be sure of its place.
        uWaitsBefore = linesWith(kWaiting);
        bHeld = false;
        tagResult stFirst;
        std::thread oFirst([&] { stFirst = loginOfKind(bFirstV30); });
        EXPECT_TRUE(eventually([&] { return bHeld.load(); }));
        const tagResult stSecond = loginOfKind(bSecondV30);
        oFirst.join();
        return std::tuple(stFirst, stSecond, VELORAK_GetLastError());
    };

    m_oLane.refuseSubscriptions(9);
    holdLogin();
    for (const bool bPlainFirst : {true, false}) {
        SCOPED_TRACE(bPlainFirst ? "events refused, plain login first" : "events refused, V30 login first");
        // The arguments ask for V30, so with the plain login first they are false and true.
        const auto [stFirst, stSecond, dwError] = together(!bPlainFirst, bPlainFirst);
        const tagResult& stPlain = bPlainFirst ? stFirst : stSecond;
        const tagResult& stV30 = bPlainFirst ? stSecond : stFirst;
        EXPECT_NE(stPlain.lpUserID, nullptr) << "a plain login goes on without events";
        EXPECT_EQ(stV30.lpUserID, nullptr) << "a V30 login fails without them";
        EXPECT_EQ(dwError, 9);
        EXPECT_THAT(stV30.stLockout, FieldsAre(-1, -1));
        // Ends the session that the plain login kept, so the next case starts with none to share.
        EXPECT_TRUE(VELORAK_Logout(stPlain.lpUserID));
        EXPECT_EQ(m_oLane.openSessions(), 0);
    }

    // The camera refuses the account as it refuses a wrong password, but on a route that can be held.
    m_oLane.on(kLogin,
               sim::tagAnswer::http(200, sim::envelope(R"({"RemainLockTimes":4,"RemainUnlockTime":300})",
                                                       VELORAK_E_AUTH_FAILED)));
    holdLogin();
    for (const bool bFirstV30 : {true, false}) {
        SCOPED_TRACE(bFirstV30 ? "account refused, V30 login first" : "account refused, plain login first");
        // The second login is always a V30 one here, the one that waits and must still get the
        // lock-out record.
        const auto [stFirst, stV30, dwError] = together(bFirstV30, true);
        EXPECT_THAT(std::tuple(stFirst.lpUserID, stV30.lpUserID, dwError),
                    FieldsAre(nullptr, nullptr, VELORAK_E_AUTH_FAILED));
        EXPECT_THAT(stV30.stLockout, FieldsAre(4, 300));
        // A plain login has no record to fill, so there is nothing to compare for it.
        if (bFirstV30) {
            EXPECT_THAT(stFirst.stLockout, FieldsAre(4, 300));
        }
    }
}

TEST_F(SessionRoad, LogoutLeavesNoRequestUnderWayAndNothingThatOneMade)
{
    // fnStart sets off a subscription, which the camera holds until the logout waits for it or has returned.
    std::atomic<bool> bHeld = false;
    // True outside logoutDuring, so that the subscription of an ordinary login, such as the one
    // between the two parts, passes without being held.
    std::atomic<bool> bReturned = true;
    std::atomic<size_t> uWaitsBefore = 0;
    m_oLane.hold(kSubscribe, [&] {
        bHeld = true;
        return bReturned || linesWith("requests under way") > uWaitsBefore;
    });
    const auto logoutDuring = [&](const std::function<void()>& fnStart) {
        // The count and both flags are set before the starter thread runs, as its request may
        // reach the hold at once.
        uWaitsBefore = linesWith("requests under way");
        bHeld = false;
        bReturned = false;
        std::thread oStarter(fnStart);
        EXPECT_TRUE(eventually([&] { return bHeld.load(); }));
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
        // Checked before bReturned is set: that flag would release a request which the logout had
        // failed to wait for, and hide the failure.
        EXPECT_EQ(m_oLane.requestsInFlight(), 0);
        bReturned = true;
        oStarter.join();
        EXPECT_TRUE(eventually([&] { return m_oLane.requestsInFlight() == 0; }));
        // The camera accepted the held subscription while the logout was waiting, so it must have
        // been cancelled afterwards and not just dropped.
        EXPECT_EQ(m_oLane.liveSubscriptions(), 0U);
        EXPECT_EQ(m_oLane.openSessions(), 0);
    };
    {
        SCOPED_TRACE("the application's subscription");
        logoutDuring([&] { VELORAK_Subscribe(m_lpUserID, 0); });
    }
    {
        SCOPED_TRACE("the reconnection's");
        // The first part used up the old user ID.
        m_lpUserID = login(m_oLane);
        // Keep-alives are an hour apart until reconnect() is called, so the refusal is in place
        // before the first quick one.
        m_oLane.answerNext(sim::refusal(5)); // to the next keep-alive, which gives the device up
        reconnect();
        // Returns with the loss notice; the reconnection goes on in the library until its
        // subscription is held.
        logoutDuring([&] { EXPECT_THAT(m_oNotices.take(1), ElementsAre(Pair(m_lpUserID, kLost))); });
        // Ends the library first, so no late notice can come after the inbox has been looked at.
        VELORAK_Cleanup();
        EXPECT_THAT(m_oNotices.items(), Not(Contains(Pair(m_lpUserID, kBack))));
    }
}

TEST_F(SessionRoad, LogoutLetsNothingUnderWayStartAnotherRequest)
{
    // Each case's first request is answered once the logout waits for it.
    std::atomic<bool> bHeld = false;
    std::atomic<size_t> uWaitsBefore = 0;
    // Serves as the condition of a hold and also notes that the request has arrived.
    const auto logoutWaits = [&] {
        bHeld = true;
        return linesWith("requests under way") > uWaitsBefore;
    };
    onSubscription("DELETE", [&](const std::string& strRoute) { m_oLane.hold(strRoute, logoutWaits); });
    // A renewal that fails.
    onSubscription("PUT", [&](const std::string& strRoute) {
        // The renewal must be refused and not just delayed, so the route waits by itself and then
        // gives its own answer.
        m_oLane.on(strRoute, [&](const sim::tagRequest&) {
            EXPECT_TRUE(eventually(logoutWaits));
            return sim::refusal(VELORAK_E_FAILED);
        });
    });
    m_oLane.hold(kLogin, logoutWaits);

    const auto renew = [&] {
        auto& oDevice = *static_cast<ns_QrnSDK::CVELORAKice*>(m_lpUserID);
        // Held until the renewal has returned. reNew_V30 is called directly here, and this use is
        // what the logout finds under way.
        const ns_QrnSDK::CDeviceUse oUse(oDevice.uses()); // as the renewal thread does
        oDevice.reNew_V30();
    };
    const auto setAlarmCallBack = [&] {
        const auto ignore = [](void*, tagVELORAKReportInfo*, void*, int32_t, void*) {};
        // The logout comes between the call's cancellation and its subscription, so the call ends
        // with the device gone.
        EXPECT_EQ(outcome(VELORAK_SetAlarmCallBack(m_lpUserID, ignore, nullptr)), VELORAK_E_DEVICE_NOT_FOUND);
    };
    const auto loseTheDevice = [&] {
        m_oLane.answerNext(sim::refusal(5)); // to the next keep-alive, which gives the device up
        reconnect();
    };
    // The last column names the request that would come next without the logout. The reconnection
    // stands last, because reconnect() leaves keep-alives running every second.
    const std::tuple<const char*, std::function<void()>, std::string> astCases[] = {
        {"a call of a cancellation and a subscription", setAlarmCallBack, kSubscribe},
        {"a failed renewal, which cancels and subscribes again", renew, kSubscribe},
        {"a reconnection, whose login is followed by the key and a subscription", loseTheDevice, kKey},
    };
    for (const auto& [pszCase, fnStart, strFollower] : astCases) {
        SCOPED_TRACE(pszCase);
        uWaitsBefore = linesWith("requests under way");
        bHeld = false;
        // Drops what the camera has recorded so far, including the subscription of the last login,
        // which the check below would otherwise find.
        m_oLane.takeRequests();
        std::thread oStarter(fnStart);
        EXPECT_TRUE(eventually([&] { return bHeld.load(); }));
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
        oStarter.join();
        EXPECT_THAT(takeLines(m_oLane), Contains(AnyOf(strFollower, kSubscribe)).Times(0));
        EXPECT_EQ(m_oLane.liveSubscriptions(), 0U);
        EXPECT_EQ(m_oLane.openSessions(), 0);
        // This login passes the held route at once: the logout's line is already beyond
        // uWaitsBefore, which is raised only when the next case starts.
        m_lpUserID = login(m_oLane);
    }
}

TEST_F(SessionRoad, SecondLogoutReturnsOnceTheFirstHasEndedItsRequests)
{
    // The first logout's cancellation is answered once the second has returned, or waits for the first.
    std::atomic<bool> bHeld = false;
    std::atomic<bool> bSecondReturned = false;
    onSubscription("DELETE", [&](const std::string& strRoute) {
        m_oLane.hold(strRoute, [&] {
            bHeld = true;
            return bSecondReturned || m_oLog.has("waiting for the logout under way");
        });
    });
    std::thread oFirst([&] { EXPECT_TRUE(VELORAK_Logout(m_lpUserID)); });
    EXPECT_TRUE(eventually([&] { return bHeld.load(); }));
    // The first logout has already taken the user ID, so the second does not find it.
    EXPECT_EQ(outcome(VELORAK_Logout(m_lpUserID)), VELORAK_E_USERID_NOT_FOUND);
    // Must be checked before bSecondReturned is set. The flag releases the first logout's
    // cancellation, and a second logout that returned too early would go unnoticed.
    EXPECT_EQ(m_oLane.requestsInFlight(), 0);
    bSecondReturned = true;
    oFirst.join();
    EXPECT_EQ(m_oLane.openSessions(), 0);
}

TEST_F(SessionRoad, LogoutShortOfMemoryEndsAllOnTheDeviceOrKeepsTheUserIdForAnother)
{
    // Each allocation of the logout fails in turn, until a logout meets none.
    constexpr size_t kMostAllocations = 100000;
    // How many allocations succeed before one fails. If a logout made three, the rounds with 0, 1
    // and 2 would fail one and the round with 3 would end the loop, leaving 4 here.
    size_t uPassing = 0;
    for (bool bFailed = true; bFailed && uPassing < kMostAllocations; ++uPassing) {
        SCOPED_TRACE(uPassing);
        int dwOutcome = 0;
        {
            // Lives only for the logout, so the checks and the new login below allocate as usual.
            // Whether it struck is read before it ends.
            const CFailingAllocation oFailing(uPassing);
            dwOutcome = outcome(VELORAK_Logout(m_lpUserID));
            bFailed = oFailing.failed();
        }
        // A logout may also succeed although an allocation failed. If it reports the failure, the
        // user ID must still be good for a second logout.
        if (dwOutcome != 0) {
            EXPECT_EQ(dwOutcome, VELORAK_E_ALLOC_FAILED);
            ASSERT_TRUE(VELORAK_Logout(m_lpUserID)) << "the user ID was lost";
        }
        ASSERT_EQ(m_oLane.openSessions(), 0);
        ASSERT_EQ(m_oLane.liveSubscriptions(), 0U);
        m_lpUserID = login(m_oLane);
        ASSERT_NE(m_lpUserID, nullptr);
    }
    // A value of 1 would mean that the very first logout met no failure and nothing was tested.
    EXPECT_GT(uPassing, 1U);
    // The limit only keeps the loop from running for ever if some allocation fails each time.
    EXPECT_LT(uPassing, kMostAllocations);
}

TEST_F(SessionRoad, ReturnEndsTheLostSessionFirst)
{
    reconnect();
    for (int i = 0; i < 3; ++i) {
        m_oLane.answerNext(sim::refusal(5)); // given up, while the camera keeps its session
        // Waits for both notices, so the next refusal meets a device that is back and not one
        // still reconnecting.
        EXPECT_THAT(m_oNotices.take(2), ElementsAre(Pair(m_lpUserID, kLost), Pair(m_lpUserID, kBack)));
    }
    // The camera never ended the lost sessions itself. Three returns that left them open would
    // make four.
    EXPECT_EQ(m_oLane.openSessions(), 1);
    EXPECT_EQ(m_oLane.liveSubscriptions(), 1U);
}

TEST_F(SessionRoad, CleanupStartsNoRequestForALoginOrReconnectionUnderWay)
{
    // The stalled request ends only by its timeout, and the clean-up has to sit that out.
    shortenTimeout();
    // fnStart sets off what waits for the device's information, which never comes.
    const auto cleanupDuring = [&](const std::function<void()>& fnStart) {
        m_oLane.on(kInfo, sim::tagAnswer::stall());
        m_oLane.takeRequests();
        std::thread oStarter(fnStart);
        // The request for the information has reached the camera, so the login before it is done
        // and further requests would follow.
        EXPECT_TRUE(eventually([&] { return Value(takeLines(m_oLane), Contains(kInfo)); }));
        // Taken while that request is outstanding. The number must be the same after the clean-up
        // and after the starter has ended.
        const int dwReceived = m_oLane.requestsReceived();
        EXPECT_TRUE(VELORAK_Cleanup());
        oStarter.join();
        EXPECT_EQ(m_oLane.requestsReceived(), dwReceived);
    };
    {
        SCOPED_TRACE("a reconnection");
        cleanupDuring([&] {
            m_oLane.answerNext(sim::refusal(5)); // to the next keep-alive, which gives the device up
            reconnect();
        });
    }
    {
        SCOPED_TRACE("a login");
        // The first part has cleaned the library up, so the login needs it started again.
        ASSERT_TRUE(VELORAK_Init());
        cleanupDuring([&] { EXPECT_EQ(login(m_oLane), nullptr); });
    }
}

TEST_F(SessionRoad, CleanupStartsNoFurtherRequestOfACallUnderWay)
{
    const std::string kStrategyPath = "/LAPI/V1.0/Intelligent/ReleaseStrategy";
    m_oLane.setSetting(kStrategyPath, R"({"CtrlMode":1})");
    m_oLane.setSetting("/LAPI/V1.0/Intelligent/CarPlateList/BlackList", R"({"Enabled":1})");
    // The first of the call's four requests is answered once the clean-up waits for the call.
    m_oLane.hold("GET " + kStrategyPath, [&] { return m_oLog.has("VELORAK_Cleanup start."); });
    m_oLane.takeRequests();
    std::thread oCall([&] {
        const tagVELORAKReleaseStrategyCfg stCfg = {2, 3, 1, 4, 5, 6};
        // The call is broken off after its first request and must say so, even though that request
        // was answered.
        EXPECT_FALSE(VELORAK_SetReleaseStrategyCfg(m_lpUserID, &stCfg));
    });
    // Without this wait the clean-up could come before the call has sent anything.
    EXPECT_TRUE(eventually([&] { return m_oLane.requestsInFlight() > 0; }));
    EXPECT_TRUE(VELORAK_Cleanup());
    oCall.join();
    EXPECT_THAT(takeLines(m_oLane), Contains(HasSubstr("/Intelligent/")).Times(1));
}

// A delivery that has passed its check waits on its log line until the logout waits for it or has returned.
// Each callback notes whether the logout had returned when it ran, or logs its device out itself.
struct tagHeldDelivery
{
    // Everything here is static because the log watcher and the callbacks are plain functions
    // without an object.
    static inline std::atomic<const char*> s_pszLine = "";
    static inline std::atomic<bool> s_bHeld = false;
    static inline std::atomic<bool> s_bLogoutWaits = false;
    static inline std::atomic<bool> s_bLogoutReturned = false;
    static inline std::atomic<bool> s_bLogOutInside = false;
    static inline std::atomic<int32_t> s_dwNotice = 0; // the exception notice that counts
    static inline CInbox<bool> s_oCalls;
    static inline std::atomic<void*> s_lpLogOutOnLine = nullptr; // logged out on the line once it is held
    static inline CInbox<int> s_oLogoutsOnLine;

    static void hold(const char* pszLine)
    {
        // The flags and the line are in place before the watcher is installed, as another thread
        // may log at any moment.
        s_bHeld = s_bLogoutWaits = s_bLogoutReturned = false;
        s_pszLine = pszLine;
        CLogCapture::watch(onLine);
    }
    // Runs on the thread that writes the line, so waiting here stops the delivery exactly between
    // its check and its call.
    static void onLine(const char* pszMessage)
    {
        // Read once, so that the comparison and its length belong to the same text.
        const char* pszLine = s_pszLine;
        if (strstr(pszMessage, "requests under way")) {
            // Written by the logout when it starts to wait, which lets the held delivery go on.
            // The exchange below holds only the first matching line; later deliveries pass.
            s_bLogoutWaits = true;
        } else if (strncmp(pszMessage, pszLine, strlen(pszLine)) == 0 && !s_bHeld.exchange(true)) {
            EXPECT_TRUE(eventually([] { return s_bLogoutWaits || s_bLogoutReturned; }));
            // Taken out as it is read, so the logout is tried once, on the delivery's own thread.
            if (void* lpUserID = s_lpLogOutOnLine.exchange(nullptr))
                s_oLogoutsOnLine.add(outcome(VELORAK_Logout(lpUserID)));
        }
    }
    static void call(void* lpUserID)
    {
        // The value has two meanings. With s_bLogOutInside it tells whether the logout from within
        // the callback succeeded, otherwise whether the outer logout had already returned.
        s_oCalls.add(s_bLogOutInside ? VELORAK_Logout(lpUserID) == 1 : s_bLogoutReturned.load());
    }
    static void onVehicle(void* lpUserID, tagVELORAKVehiclesInfoFx*, void*) { call(lpUserID); }
    static void onInput(void* lpUserID, tagVELORAKIOInPutAlarmInfo*, void*) { call(lpUserID); }
    static void onNotice(void* lpUserID, int32_t dwType, void*, void*, tagstVELORAKExceptionOutputInfo*)
    {
        // A lost device may give a second notice when it returns, which must not count as another
        // call.
        if (dwType == s_dwNotice)
            call(lpUserID);
    }
};

// The four kinds of callback that nothing follows after a logout, each with the line that its delivery
// writes between its check and the call.
class LogoutOfDelivery : public SessionRoad
{
protected:
    struct tagKind
    {
        const char* pszName;
        const char* pszLine;
        const char* pszEnd;              // written once the delivery is over, whether it called or not
        std::function<void()> fnArrange; // registers the callback
        std::function<void()> fnDeliver; // sets off one call
    };

    // Tests pick kinds by their place: 0 and 1 are pushed by the camera, 2 is the loss notice and
    // 3 the return. A new kind belongs at the end.
    std::vector<tagKind> kinds()
    {
        const auto lose = [&] {
            m_oLane.answerNext(sim::refusal(5)); // to the next keep-alive, which gives the device up
            ASSERT_TRUE(VELORAK_SetKeepAliveParam(1, 1));
        };
        const auto noteNotices = [&](int32_t dwNotice) {
            tagHeldDelivery::s_dwNotice = dwNotice;
            ASSERT_TRUE(VELORAK_SetExceptionCallBack(tagHeldDelivery::onNotice, nullptr));
        };
        return {
            {"flattened vehicle", "i:0 stVehicleInfoDataFx", "**Report User VehicleInfo end",
             [&] { ASSERT_TRUE(VELORAK_SetVehicleInfoCallBackFx(m_lpUserID, tagHeldDelivery::onVehicle)); },
             [&] { m_oLane.pushVehicle("HELD"); }},
            {"input", "pfIOInAlarmMessCB begin", "pfIOInAlarmMessCB end",
             [&] {
                 ASSERT_TRUE(VELORAK_SetIOInputAlarmCallBack(m_lpUserID, tagHeldDelivery::onInput, nullptr));
             },
             [&] {
                 m_oLane.push(sim::notification("Alarm", R"({"AlarmInfo":{"AlarmType":"InputAlarmOn"}})"));
             }},
            {"loss", "cbParkExceptionCallBack start", "cbParkExceptionCallBack end",
             [&] { noteNotices(kLost); }, lose},
            {"return", "gpcbExceptionCallBack start", "gpcbExceptionCallBack end",
             [&] {
                 noteNotices(kBack);
                 ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
             },
             lose},
        };
    }

    // A fresh library, logged in to the lane, with the kind's callback. The camera holds one subscription,
    // so that each push comes once.
    void arrange(const tagKind& stKind)
    {
        // The result does not matter, as the case before has often logged this user ID out
        // already.
        VELORAK_Logout(m_lpUserID);
        VELORAK_Cleanup();
        ASSERT_TRUE(VELORAK_Init());
        // Set again before the login, as in SetUp, so that no quick keep-alive of the kind before
        // takes an answer meant for this one.
        ASSERT_TRUE(VELORAK_SetKeepAliveParam(3600, 0));
        m_lpUserID = login(m_oLane);
        ASSERT_NE(m_lpUserID, nullptr);
        // Comes after the login, since two of the kinds register their callback for a user ID.
        stKind.fnArrange();
    }

    ~LogoutOfDelivery() override
    {
        // Taken off before the base class cleans the library up, which writes to the log too. The
        // flag below is static and would carry over into the next test.
        CLogCapture::watch(nullptr);
        tagHeldDelivery::s_bLogOutInside = false;
    }
};

TEST_F(LogoutOfDelivery, LogoutReturnsOnlyOnceTheCallbackUnderWayHasEnded)
{
    for (const tagKind& stKind : kinds()) {
        SCOPED_TRACE(stKind.pszName);
        arrange(stKind);
        // Called after arrange(), whose own logout could write the line that releases the hold.
        tagHeldDelivery::hold(stKind.pszLine);
        stKind.fnDeliver();
        ASSERT_TRUE(eventually([] { return tagHeldDelivery::s_bHeld.load(); }));
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
        tagHeldDelivery::s_bLogoutReturned = true;
        // False means that the callback ran while the logout was still waiting.
        EXPECT_THAT(tagHeldDelivery::s_oCalls.take(1), ElementsAre(false));
        CLogCapture::watch(nullptr);
    }
}

TEST_F(LogoutOfDelivery, RecordWaitingBehindTheCallbackIsDeliveredBeforeTheLogoutReturns)
{
    const std::vector<tagKind> lstKinds = kinds();
    // Only the two kinds that the camera pushes; their fnDeliver can be called twice in a row to
    // queue a second record.
    for (const tagKind& stKind : {lstKinds[0], lstKinds[1]}) {
        SCOPED_TRACE(stKind.pszName);
        arrange(stKind);
        tagHeldDelivery::hold(stKind.pszLine);
        stKind.fnDeliver();
        ASSERT_TRUE(eventually([] { return tagHeldDelivery::s_bHeld.load(); }));
        stKind.fnDeliver(); // answered, and waiting behind the first
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
        tagHeldDelivery::s_bLogoutReturned = true;
        // The held record and the one queued behind it, both before the logout returned.
        EXPECT_THAT(tagHeldDelivery::s_oCalls.take(2), ElementsAre(false, false));
        CLogCapture::watch(nullptr);
    }
}

TEST_F(LogoutOfDelivery, CallbackMayLogItsOwnDeviceOut)
{
    tagHeldDelivery::s_bLogOutInside = true;
    for (const tagKind& stKind : kinds()) {
        SCOPED_TRACE(stKind.pszName);
        arrange(stKind);
        const int dwOpen = m_oLane.openSessions();
        stKind.fnDeliver();
        // True only if the logout within the callback succeeded, which it can't if it waits for
        // the callback it was called from.
        EXPECT_THAT(tagHeldDelivery::s_oCalls.take(1), ElementsAre(true));
        // Compared with the number before, so the check asks only that this logout ended one
        // session.
        EXPECT_EQ(m_oLane.openSessions(), dwOpen - 1);
    }
}

TEST_F(LogoutOfDelivery, LogoutFromTheLogCallbackOnItsLineLeavesTheCallbackUncalled)
{
    // On the delivery's own thread, which the logout does not wait for.
    static std::atomic<const tagKind*> s_pKind = nullptr;
    static CInbox<int> s_oLogouts;
    static std::atomic<bool> s_bEnded = false;
    static std::atomic<void*> s_lpUserID = nullptr;
    for (const tagKind& stKind : kinds()) {
        SCOPED_TRACE(stKind.pszName);
        arrange(stKind);
        s_pKind = &stKind;
        s_lpUserID = m_lpUserID;
        s_bEnded = false;
        CLogCapture::watch([](const char* pszMessage) {
            const tagKind& stWatched = *s_pKind;
            if (strncmp(pszMessage, stWatched.pszLine, strlen(stWatched.pszLine)) == 0)
                s_oLogouts.add(VELORAK_Logout(s_lpUserID));
            else if (strncmp(pszMessage, stWatched.pszEnd, strlen(stWatched.pszEnd)) == 0)
                s_bEnded = true;
        });
        stKind.fnDeliver();
        EXPECT_THAT(s_oLogouts.take(1), ElementsAre(1));
        // Once the end line is written, a callback that was going to come has come, so the empty
        // inbox below means something.
        EXPECT_TRUE(eventually([] { return s_bEnded.load(); }));
        CLogCapture::watch(nullptr);
        // Asking for 0 takes what is there without waiting.
        EXPECT_THAT(tagHeldDelivery::s_oCalls.take(0), IsEmpty());
    }
}

TEST_F(LogoutOfDelivery, LogoutOnTheListenersLineAfterTheAnswerLeavesTheRecordUndelivered)
{
    // The listener's own log callback logs the device out once the push is answered, before its record is
    // queued: the logout does not wait for that thread, so the record must not reach the callback after it.
    static CInbox<int> s_oLogouts;
    static std::atomic<void*> s_lpUserID = nullptr;
    // The flattened vehicle, whose callback must not run after a logout.
    const tagKind stKind = kinds()[0];
    arrange(stKind);
    s_lpUserID = m_lpUserID;
    // The record pushed below has no vehicle structure, so the listener writes this line while it
    // reads it, and the logout runs on the listener's thread.
    CLogCapture::watch([](const char* pszMessage) {
        if (strstr(pszMessage, "Structure Data Info parse fail"))
            s_oLogouts.add(VELORAK_Logout(s_lpUserID));
    });
    // A reply that is not empty shows that the camera was answered, although the record is then
    // dropped.
    EXPECT_FALSE(m_oLane.push(sim::notification("Structure", R"({"DeviceID":"answered"})")).empty());
    EXPECT_THAT(s_oLogouts.take(1), ElementsAre(1));
    EXPECT_TRUE(eventually([&] { return linesWith(stKind.pszEnd) > 0; }));
    CLogCapture::watch(nullptr);
    EXPECT_THAT(tagHeldDelivery::s_oCalls.take(0), IsEmpty());
}

TEST_F(LogoutOfDelivery, LogoutOnTheLineOfADeliveryThatALogoutWaitsForIsRefusedAndTheCallComesFirst)
{
    // The delivery's thread logs the device out on its line while a logout waits for it: that one would wait
    // for the first, which waits for this very delivery.
    for (const tagKind& stKind : kinds()) {
        SCOPED_TRACE(stKind.pszName);
        arrange(stKind);
        tagHeldDelivery::hold(stKind.pszLine);
        // Set before the delivery starts, as the line may be written at once.
        tagHeldDelivery::s_lpLogOutOnLine = m_lpUserID;
        stKind.fnDeliver();
        ASSERT_TRUE(eventually([] { return tagHeldDelivery::s_bHeld.load(); }));
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
        tagHeldDelivery::s_bLogoutReturned = true;
        // Refused with a code of its own, since the two logouts would otherwise wait for each
        // other for ever.
        EXPECT_THAT(tagHeldDelivery::s_oLogoutsOnLine.take(1), ElementsAre(VELORAK_E_WAITS_FOR_ITSELF));
        CLogCapture::watch(nullptr);
        EXPECT_THAT(tagHeldDelivery::s_oCalls.take(1), ElementsAre(false)) << "before the logout returned";
    }
}

TEST_F(LogoutOfDelivery, LogoutFromAnotherCallbackWaitsForTheOneUnderWay)
{
    // The loss notice's callback logs the device out while its flattened vehicle is being delivered.
    static CInbox<int> s_oLogouts;
    const std::vector<tagKind> lstKinds = kinds();
    arrange(lstKinds[0]);
    // Registered beside the vehicle callback that arrange() set, so the device has two kinds of
    // delivery at the same time.
    ASSERT_TRUE(VELORAK_SetExceptionCallBack(
        [](void* lpUserID, int32_t dwType, void*, void*, tagstVELORAKExceptionOutputInfo*) {
            if (dwType != kLost)
                return;
            s_oLogouts.add(VELORAK_Logout(lpUserID));
            // Set only after the logout has returned, so the vehicle's callback notes false if the
            // logout waited for it.
            tagHeldDelivery::s_bLogoutReturned = true;
        },
        nullptr));
    tagHeldDelivery::hold(lstKinds[0].pszLine);
    lstKinds[0].fnDeliver();
    ASSERT_TRUE(eventually([] { return tagHeldDelivery::s_bHeld.load(); }));
    // The vehicle is still held on its line. The loss notice runs its callback, whose logout
    // starts to wait and so releases the vehicle.
    lstKinds[2].fnDeliver();
    EXPECT_THAT(s_oLogouts.take(1), ElementsAre(1));
    EXPECT_THAT(tagHeldDelivery::s_oCalls.take(1), ElementsAre(false));
}

TEST_F(LogoutOfDelivery, CallbackThatLogsOutWhileALogoutWaitsForItWaitsForThatOne)
{
    tagHeldDelivery::s_bLogOutInside = true;
    const tagKind stKind = kinds()[0];
    arrange(stKind);
    const int dwOpen = m_oLane.openSessions();
    tagHeldDelivery::hold(stKind.pszLine);
    stKind.fnDeliver();
    ASSERT_TRUE(eventually([] { return tagHeldDelivery::s_bHeld.load(); }));
    EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
    // The outer logout already holds the user ID, so the inner one finds none and the callback
    // notes a failure.
    EXPECT_THAT(tagHeldDelivery::s_oCalls.take(1), ElementsAre(false)); // VELORAK_E_USERID_NOT_FOUND
    // One session fewer and not two: the pair of logouts ended the session once.
    EXPECT_EQ(m_oLane.openSessions(), dwOpen - 1);
}

// What each kind of callback receives: the name of the record, and whether VELORAK_Logout had returned.
struct tagArrival
{
    std::string strName;
    bool bAfterLogout;
    // Needed for the comparison with the expected list, where the name and the time both count.
    bool operator==(const tagArrival&) const = default;
};
// Lets a failed comparison print the arrivals in words.
std::ostream& operator<<(std::ostream& oStream, const tagArrival& stArrival)
{
    return oStream << stArrival.strName << (stArrival.bAfterLogout ? " after the logout" : "");
}

class LogoutDuringPush : public SessionRoad
{
protected:
    struct tagKind
    {
        const char* pszName;
        bool bAnswered;    // whether a push of its kind is answered
        bool bUntilLogout; // whether nothing may follow a logout
        std::function<void(void* lpUserID)> fnArrange;
        std::function<std::string(const char* pszName)> fnRequest;
    };

    // Static so that the callbacks, which can't capture, may call it. The flag is read at the
    // moment the callback runs.
    static void note(const char* pszName) { s_oArrivals.add({pszName, s_bLogoutReturned}); }

    // Each request carries the given name in the field that its callback reads back: the plate,
    // the camera ID or the alarm's source. So an arrival can be traced to its push.
    static std::vector<tagKind> kinds()
    {
        const auto alarm = [](const char* pszType) {
            return [pszType](const char* pszName) {
                return sim::notification(
                    "Alarm", ns_QrnSDK::formatText(R"({"AlarmInfo":{"AlarmType":"%s","AlarmSrcName":"%s"}})",
                                                   pszType, pszName));
            };
        };
        const auto vehicle = [](const char* pszName) {
            return sim::notification("Structure", sim::vehicleJson(pszName, "x"));
        };
        return {
            {"vehicle", true, false,
             [](void* lpUserID) {
                 ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(
                     lpUserID,
                     [](void*, tagVELORAKVehiclesInfo* pst, void*) { note(pst->stPlateAttr.szPlateNo); },
                     nullptr));
             },
             vehicle},
            {"flattened vehicle", true, true,
             [](void* lpUserID) {
                 ASSERT_TRUE(VELORAK_SetVehicleInfoCallBackFx(
                     lpUserID,
                     [](void*, tagVELORAKVehiclesInfoFx* pst, void*) { note(pst->stPlateAttr.szPlateNo); }));
             },
             vehicle},
            {"gate", true, false,
             [](void* lpUserID) {
                 ASSERT_TRUE(VELORAK_SetGateAlarmCallBack(
                     lpUserID, [](void*, tagVELORAKGateAlarmInfo* pst, void*) { note(pst->szCameraID); },
                     nullptr));
             },
             [](const char* pszName) {
                 return sim::notification(
                     "GateEventInfo", ns_QrnSDK::formatText(R"({"CameraID":"%s","EventType":3})", pszName));
             }},
            {"input", false, true,
             [](void* lpUserID) {
                 ASSERT_TRUE(VELORAK_SetIOInputAlarmCallBack(
                     lpUserID, [](void*, tagVELORAKIOInPutAlarmInfo* pst, void*) { note(pst->szName); },
                     nullptr));
             },
             alarm("InputAlarmOn")},
            {"device alarm", false, false,
             [](void* lpUserID) {
                 ASSERT_TRUE(VELORAK_SetAlarmCallBack(
                     lpUserID,
                     [](void*, tagVELORAKReportInfo* pst, void*, int32_t, void*) {
                         note(pst->szAlarmSrcName);
                     },
                     nullptr));
             },
             alarm("BandwithChange")},
        };
    }

    // The watcher must be gone before the base class cleans up and logs.
    ~LogoutDuringPush() override { CLogCapture::watch(nullptr); }

    static inline std::atomic<bool> s_bLogoutReturned = false;
    static inline CInbox<tagArrival> s_oArrivals;
};

// The listener is held once the push is whole and before it is answered, until the logout waits for it or
// has returned. A later push of a new login, through the same report thread, shows what came before it.
TEST_F(LogoutDuringPush, PushIsDeliveredBeforeTheLogoutReturnsOrLeftUnanswered)
{
    for (const tagKind& stKind : kinds()) {
        SCOPED_TRACE(stKind.pszName);
        // Cleared for each kind, as it stays true from the logout of the one before.
        s_bLogoutReturned = false;
        stKind.fnArrange(m_lpUserID);
        tagHeldDelivery::hold("Push of ");
        // On a thread of its own, because the push does not return until the listener has answered
        // or closed the connection.
        auto oReply = std::async(std::launch::async, [&] { return m_oLane.push(stKind.fnRequest("HELD")); });
        ASSERT_TRUE(eventually([] { return tagHeldDelivery::s_bHeld.load(); }));
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
        // One flag releases the listener if the logout returned without waiting; the other is what
        // note() records.
        tagHeldDelivery::s_bLogoutReturned = s_bLogoutReturned = true;
        // Waits for the push to end. An empty reply means that the listener left it unanswered.
        const bool bAnswered = !oReply.get().empty();
        CLogCapture::watch(nullptr);

        m_lpUserID = login(m_oLane);
        stKind.fnArrange(m_lpUserID);
        m_oLane.push(stKind.fnRequest("NEXT"));
        std::vector<tagArrival> lstArrivals;
        // Each look empties the inbox, so the arrivals are gathered in the list. Once "NEXT" has
        // come, "HELD" can no longer follow, as both pass through the same thread.
        EXPECT_TRUE(eventually([&] {
            for (const tagArrival& stArrival : s_oArrivals.take(0))
                lstArrivals.push_back(stArrival);
            return !lstArrivals.empty() && lstArrivals.back().strName == "NEXT";
        }));
        const bool bDelivered = lstArrivals.size() > 1;
        // For a kind that is answered, a reply and a delivery must go together. For the others
        // there is no reply to compare with.
        if (stKind.bAnswered) {
            EXPECT_EQ(bDelivered, bAnswered) << "answered, and lost";
        }
        if (bDelivered) {
            // Where a late callback is allowed, the expected flag is the one that was seen, so
            // either value passes. Where it is not, false is demanded. "NEXT" has true because the
            // new login does not clear the flag.
            EXPECT_THAT(lstArrivals,
                        ElementsAre(tagArrival{"HELD", !stKind.bUntilLogout && lstArrivals[0].bAfterLogout},
                                    tagArrival{"NEXT", true}));
        }
    }
}

} // namespace
