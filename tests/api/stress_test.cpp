// Many threads on the library at once, against cameras that stay up and cameras that do not.
#include <list>
#include <random>

#include "tests/support/events.h"

namespace {

using testing::IsEmpty;

// Threads that each repeat one step until the crew is disbanded.
class CCrew
{
public:
    ~CCrew() { disband(); }

    void add(std::function<void()> fnStep)
    {
        tagMember& stMember = m_lstMembers.emplace_back();
        stMember.oThread = std::thread([this, &stMember, fnStep = std::move(fnStep)] {
            for (; !m_bDisbanded; ++stMember.dwSteps) {
                fnStep();
                // At full speed, closed connections would use up the local ports.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    bool eachHasMade(int dwSteps) const
    {
        return std::all_of(m_lstMembers.begin(), m_lstMembers.end(),
                           [&](const tagMember& stMember) { return stMember.dwSteps >= dwSteps; });
    }
    void disband()
    {
        m_bDisbanded = true;
        for (; !m_lstMembers.empty(); m_lstMembers.pop_front())
            m_lstMembers.front().oThread.join();
    }

private:
    struct tagMember
    {
        std::atomic<int> dwSteps = 0;
        std::thread oThread;
    };

    std::atomic<bool> m_bDisbanded = false;
    std::list<tagMember> m_lstMembers;
};

// A camera whose vehicles are all different, and what the application does with it. A vehicle's picture is
// its plate, so that it is also known when a trigger takes it.
class CLane
{
public:
    explicit CLane(const char* pszAddress) : m_oCamera(pszAddress)
    {
        // Or the trigger would wait out its ten seconds.
        m_oCamera.on("PUT /LAPI/V1.0/Smart/CaptureExecution?*",
                     [this](const sim::tagRequest&) { return pass() ? sim::success() : sim::refusal(1); });
    }

    // The camera's side

    bool pass()
    {
        const std::string strPlate = m_oCamera.address() + "-" + std::to_string(++m_dwVehicles);
        const bool bAcknowledged = m_oCamera.pushVehicle(strPlate, strPlate);
        if (bAcknowledged)
            m_oSent.add(strPlate);
        return bAcknowledged;
    }

    // Only while it has a subscriber, so that even a slow machine gets a login through.
    void misbehave()
    {
        if (m_oCamera.subscriberPort() == 0)
            return;
        pass();
        const std::string strPush = sim::notification("Structure", sim::vehicleJson("CUT", "CUT"));
        switch (m_oRandom() % 8) {
        case 0:
            m_oCamera.switchOff();
            m_oCamera.restart();
            m_oCamera.switchOn();
            m_bHungUp = false;
            break;
        case 1:
            // Once between restarts: each can put off a reconnection by a second.
            if (!std::exchange(m_bHungUp, true))
                m_oCamera.answerNext(sim::tagAnswer::hangUp());
            break;
        case 2:
            m_oCamera.changeNonce();
            break;
        case 3:
            m_oCamera.connectToSubscriber().send(strPush.substr(0, m_oRandom() % strPush.size()));
            break;
        case 4:
            m_oCamera.push(sim::notification("GateEventInfo", R"({"EventType":1})"));
            break;
        default:
            m_oCamera.push(sim::notification("Alarm", R"({"AlarmInfo":{"AlarmType":"InputAlarmOn"}})"));
        }
    }

    // Ends the camera's own threads and descriptors for past connections.
    void dropConnections()
    {
        m_oCamera.switchOff();
        m_oCamera.switchOn();
    }

    // The application's side

    bool logIn()
    {
        const auto onVehicle = [](void* lpUserID, tagVELORAKVehiclesInfo* pstVehicle, void* lpThis) {
            static_cast<CLane*>(lpThis)->m_oReceived.add(pstVehicle->stPlateAttr.szPlateNo);
            int32_t bOnline = 0;
            VELORAK_CheckIsOnline(lpUserID, &bOnline);
        };
        void* lpUserID = login(m_oCamera);
        m_lpUserID = lpUserID;
        return lpUserID && VELORAK_SetVehicleInfoCallBack(lpUserID, onVehicle, this) &&
               VELORAK_SetGateAlarmCallBack(
                   lpUserID, [](auto...) {}, nullptr);
    }
    bool logOut() { return VELORAK_Logout(m_lpUserID.exchange(nullptr)); }
    bool watchInputs() const
    {
        return VELORAK_SetIOInputAlarmCallBack(
            m_lpUserID, [](auto...) {}, nullptr);
    }
    bool command() const { return VELORAK_GateControl(m_lpUserID, 1); }
    bool trigger() const { return VELORAK_Trigger(m_lpUserID); }

    bool takePicture()
    {
        char acPicture[32];
        const int dwSize = VELORAK_GetTriggerImage(m_lpUserID, acPicture, sizeof acPicture);
        if (dwSize > 0)
            m_oReceived.add(std::string(acPicture, dwSize));
        return dwSize > 0;
    }

    // The reckoning

    void note(void* lpUserID, int32_t dwException)
    {
        if (lpUserID == m_lpUserID)
            ++(dwException == VELORAK_EXCEPTION_RECONNECTED ? m_dwReturns : m_dwLosses);
    }

    std::vector<std::string> lost() const { return surplus(m_oSent, m_oReceived); }
    std::vector<std::string> doubled() const { return surplus(m_oReceived, m_oSent); }

    std::atomic<int> m_dwLosses = 0;
    std::atomic<int> m_dwReturns = 0;

private:
    static std::vector<std::string> surplus(const CInbox<std::string>& oMore,
                                            const CInbox<std::string>& oFewer)
    {
        std::map<std::string, int> mapOwed;
        for (const std::string& strPlate : oFewer.items())
            ++mapOwed[strPlate];
        std::vector<std::string> lstSurplus;
        for (const std::string& strPlate : oMore.items())
            if (--mapOwed[strPlate] < 0)
                lstSurplus.push_back(strPlate);
        return lstSurplus;
    }

    std::atomic<void*> m_lpUserID = nullptr;
    std::atomic<int> m_dwVehicles = 0;
    CInbox<std::string> m_oSent;
    CInbox<std::string> m_oReceived;
    std::mt19937 m_oRandom;
    bool m_bHungUp = false;
    sim::CPushingCamera m_oCamera; // last, so that its threads end first
};

// The parameter switches the log, whose lock orders the threads and so could hide a race from the sanitizer.
class Stress : public testing::TestWithParam<bool>
{
protected:
    Stress() { VELORAK_SetWriteLogFlag(GetParam()); }
    ~Stress() override
    {
        VELORAK_Cleanup();
        VELORAK_SetWriteLogFlag(1);
    }

    static void onException(void* lpUserID, int32_t dwType, void*, void* lpThis,
                            tagstVELORAKExceptionOutputInfo*)
    {
        for (CLane& oLane : static_cast<Stress*>(lpThis)->m_aoLanes)
            oLane.note(lpUserID, dwType);
    }

    // Cameras that stay up and logged in, each used by several threads.
    void workSteadyLanes(CCrew& oCrew)
    {
        for (CLane* pLane : {&m_oEntrance, &m_oExit}) {
            ASSERT_TRUE(pLane->logIn() && pLane->watchInputs());
            oCrew.add([=] { EXPECT_TRUE(pLane->pass()); });
            oCrew.add([=] { EXPECT_TRUE(pLane->command() && pLane->trigger()); });
        }
        // These two get in each other's way, and then one goes without a picture.
        for (int i = 0; i < 2; ++i)
            oCrew.add([this] { m_oEntrance.takePicture(), m_oExit.takePicture(); });
    }

    // Cameras that are logged in and out, while another thread uses whichever user ID it finds.
    void visitLanes(CCrew& oCrew)
    {
        oCrew.add([&oLane = m_oVisited] {
            EXPECT_TRUE(oLane.logIn() && oLane.watchInputs() && oLane.command());
            EXPECT_TRUE(oLane.pass() && oLane.takePicture() && oLane.trigger());
            EXPECT_TRUE(oLane.logOut());
        });
        oCrew.add([&oLane = m_oShakyVisited] {
            if (!oLane.logIn())
                return;
            oLane.watchInputs(), oLane.command(), oLane.takePicture();
            EXPECT_TRUE(oLane.logOut());
        });
        // Logged out as soon as it is lost, which is when it is being reconnected.
        oCrew.add([&oLane = m_oShakyAbandoned, dwSeen = 0, bLoggedIn = false]() mutable {
            const int dwLosses = oLane.m_dwLosses;
            if (!bLoggedIn)
                bLoggedIn = oLane.logIn();
            else if (std::exchange(dwSeen, dwLosses) != dwLosses)
                bLoggedIn = !oLane.logOut();
        });
        oCrew.add([this] {
            for (const CLane& oLane : m_aoLanes)
                oLane.command();
        });
    }

    CLane m_aoLanes[6] = {CLane("127.0.0.2"), CLane("127.0.0.3"), CLane("127.0.0.4"),
                          CLane("127.0.0.5"), CLane("127.0.0.6"), CLane("127.0.0.7")};
    CLane& m_oEntrance = m_aoLanes[0];
    CLane& m_oExit = m_aoLanes[1];
    CLane& m_oVisited = m_aoLanes[2];
    CLane& m_oShaky = m_aoLanes[3];
    CLane& m_oShakyVisited = m_aoLanes[4];
    CLane& m_oShakyAbandoned = m_aoLanes[5];
};

TEST_P(Stress, CamerasThatStayUpLoseNothingAndNothingIsLeftBehind)
{
    const size_t uThreads = threadCount();
    const size_t uDescriptors = descriptorCount();
    ASSERT_TRUE(VELORAK_Init() && VELORAK_SetKeepAliveParam(1, 3) && VELORAK_SetReconnect(1, 0) &&
                VELORAK_SetExceptionCallBack(onException, this));
    ASSERT_TRUE(m_oShaky.logIn() && m_oShaky.watchInputs());

    CCrew oMishaps;
    for (CLane* pLane : {&m_oShaky, &m_oShakyVisited, &m_oShakyAbandoned})
        oMishaps.add([=] { pLane->misbehave(); });
    CCrew oWork;
    workSteadyLanes(oWork);
    visitLanes(oWork);
    EXPECT_TRUE(eventually(
        [&] {
            return oWork.eachHasMade(3) && m_oShaky.m_dwReturns >= 2 && m_oShakyAbandoned.m_dwLosses >= 2;
        },
        std::chrono::seconds(80)))
        << m_oShaky.m_dwReturns << " returns, " << m_oShakyAbandoned.m_dwLosses << " losses";
    oWork.disband();

    const auto apStayedUp = {&m_oEntrance, &m_oExit, &m_oVisited};
    for (const CLane* pLane : apStayedUp)
        eventually([&] { return pLane->lost().empty(); }, std::chrono::seconds(10));
    EXPECT_TRUE(VELORAK_Cleanup()); // amid the mishaps
    oMishaps.disband();
    for (const CLane* pLane : apStayedUp) {
        EXPECT_THAT(pLane->lost(), IsEmpty());
        EXPECT_THAT(pLane->doubled(), IsEmpty());
    }
    EXPECT_EQ(m_oEntrance.m_dwLosses + m_oExit.m_dwLosses, 0);

    for (CLane& oLane : m_aoLanes)
        oLane.dropConnections();
    // The kernel lists a thread for a moment after it was joined.
    EXPECT_TRUE(eventually([&] { return threadCount() <= uThreads; }));
    EXPECT_EQ(descriptorCount(), uDescriptors);
}

INSTANTIATE_TEST_SUITE_P(Logging, Stress, testing::Bool(), testing::PrintToStringParamName());

} // namespace
