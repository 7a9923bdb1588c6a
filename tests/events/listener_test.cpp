#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <deque>
#include <optional>
#include <regex>

#include "base/bp_log.h"
#include "base/bp_log_rate.h"
#include "events/alarmThread_LAPI.h"
#include "events/push_dispatch.h"
#include "tests/support/events.h"

namespace {

using namespace std::chrono_literals;
using ns_QrnSDK::CAlarmServerThreadLAPI_Old;
using testing::ElementsAre;
using testing::IsEmpty;

using Listener = CLaneTest;

const std::string kReply =
    "\nHTTP/1.1 200 OK\nContent-Length: 16\nContent-Type: application/json;charset=UTF-8\n\n"
    "{\n\t\"Result\":\t1\n}\n\n";

std::string vehicle(const std::string& strPlate, const std::string& strPicture = "picture")
{
    return sim::notification("Structure", sim::vehicleJson(strPlate, strPicture));
}

// All that the listener sends before it closes the connection; a mark of its own if it keeps it open.
std::string replyTo(const sim::CPushConnection& oConnection)
{
    return oConnection.awaitPeer(30s) ? oConnection.receiveAll() : "(held open)";
}

TEST_F(Listener, AnswersAsSoonAsTheBracesClose)
{
    const sim::CPushConnection oConnection = m_oLane.connectToSubscriber();
    for (const char c : vehicle("}{{\\\""))
        ASSERT_TRUE(oConnection.send({&c, 1}));
    EXPECT_EQ(oConnection.receiveAll(), kReply);
    EXPECT_THAT(platesSoFar(), ElementsAre("}{{\""));
}

TEST_F(Listener, BadPushIsDroppedAndTheNextArrives)
{
    const size_t uOverhead = vehicle("").size();
    const auto ofSize = [&](size_t uSize) { return std::string(uSize - uOverhead, ' ') + vehicle(""); };
    const struct
    {
        std::string strRequest;
        std::string strReply;
        size_t uDelivered;
    } astCases[] = {
        {"", "", 0},
        {vehicle("CUT").substr(0, 200), "", 0},
        {sim::notification("Structure", "not JSON"), "", 0},
        {sim::notification("Structure", "{not JSON}"), kReply, 0},
        {sim::notification("Structure", std::string(100000, '{')), "", 0},
        {sim::notification("Structure", R"({"StructureInfo":[1,{"ObjInfo":2}]})"), kReply, 1},
        {sim::notification("Other", sim::vehicleJson("X", "")), "", 0},
        {sim::notification("Other", R"({"In":"/LAPI/V1.0/System/Event/Notification/Structure"})"), kReply, 1},
        {ofSize(CAlarmServerThreadLAPI_Old::kBufferSize - 1), kReply, 1},
    };
    for (const auto& [strRequest, strReply, uDelivered] : astCases) {
        SCOPED_TRACE(strRequest.substr(0, 150));
        EXPECT_EQ(m_oLane.push(strRequest), strReply);
        EXPECT_EQ(platesSoFar().size(), uDelivered);
    }
    EXPECT_EQ(m_oLane.push(ofSize(CAlarmServerThreadLAPI_Old::kBufferSize)), "");
    EXPECT_EQ(m_oLane.push(vehicle("HUGE", std::string(5 << 20, 'x'))), "");
    EXPECT_THAT(platesSoFar(), IsEmpty());
}

// The deepest that the JSON parser goes, and what lies beyond, on the listener's own stack.
TEST_F(Listener, DeepestPushIsParsedOnTheListenersStack)
{
    const auto nested = [](const std::string& strPlate, size_t uDepth) {
        const std::string strVehicle = sim::vehicleJson(strPlate, "picture");
        const std::string strDeep = R"("Deep":)" + std::string(uDepth, '[') + std::string(uDepth, ']') + ",";
        return sim::notification("Structure", "{" + strDeep + strVehicle.substr(1));
    };
    EXPECT_EQ(m_oLane.push(nested("DEEPEST", 999)), kReply);
    EXPECT_EQ(m_oLane.push(nested("TOO DEEP", 100000)), kReply);
    EXPECT_THAT(platesSoFar(), ElementsAre("DEEPEST"));
}

TEST_F(Listener, PeerThatHasGoneStillDelivers)
{
    for (int i = 0; i < 20; ++i)
        m_oLane.connectToSubscriber().send(vehicle("GONE"));
    EXPECT_EQ(platesSoFar().size(), 20U);
}

TEST_F(Listener, NeitherStrangerNorSlowDeviceHoldsItForGood)
{
    CAlarmServerThreadLAPI_Old::ReleaseInstance();
    CAlarmServerThreadLAPI_Old::setVehicleInfoCallBack(ns_QrnSDK::VehicleInfo_MsgCallBack_PF);
    const auto listenWith = [&](auto tSilence, auto tRequest) {
        auto pListener = std::make_unique<CAlarmServerThreadLAPI_Old>(tSilence, tRequest);
        EXPECT_EQ(pListener->Start(), 0);
        EXPECT_TRUE(VELORAK_Subscribe(m_lpUserID, 0));
        return pListener;
    };
    {
        const auto pListener = listenWith(1h, 1h);
        const sim::CPushConnection oStranger("127.0.0.99", "127.0.0.1", m_oLane.subscriberPort());
        EXPECT_EQ(oStranger.receiveAll(), "");
    }
    {
        const auto pListener = listenWith(200ms, 1h);
        const sim::CPushConnection oSilent = m_oLane.connectToSubscriber();
        oSilent.send(vehicle("SILENT").substr(0, 200));
        EXPECT_EQ(oSilent.receiveAll(), "");
    }
    const auto pListener = listenWith(1h, 500ms);
    const sim::CPushConnection oDripping = m_oLane.connectToSubscriber();
    EXPECT_TRUE(eventually([&] { return !oDripping.send(" "); }));
    EXPECT_THAT(platesSoFar(), IsEmpty());
}

// Two cameras, and a listener on which no limit ends a stall: only serving side by side gets past one.
class StalledLane : public Listener
{
protected:
    void SetUp() override
    {
        Listener::SetUp();
        m_lpOtherID = login(m_oOther);
        ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpOtherID, notePlate, &m_oPlates));
        CAlarmServerThreadLAPI_Old::ReleaseInstance();
        CAlarmServerThreadLAPI_Old::setVehicleInfoCallBack(ns_QrnSDK::VehicleInfo_MsgCallBack_PF);
        ASSERT_EQ(m_pListener->Start(), 0);
        ASSERT_TRUE(VELORAK_Subscribe(m_lpUserID, 0));
        ASSERT_TRUE(VELORAK_Subscribe(m_lpOtherID, 0));
    }

    // As a camera does that resends what is not answered within 10 seconds. Returns how often it sent.
    static int pushPatiently(const sim::CPushingCamera& oCamera, const std::string& strPlate)
    {
        std::deque<sim::CPushConnection> lstSent;
        for (int dwSends = 1; dwSends <= 3; ++dwSends) {
            const sim::CPushConnection& oConnection =
                lstSent.emplace_back(oCamera.address(), "127.0.0.1", oCamera.subscriberPort());
            oConnection.send(vehicle(strPlate));
            if (oConnection.awaitPeer(10s))
                return dwSends;
        }
        return 0;
    }

    const std::unique_ptr<CAlarmServerThreadLAPI_Old> m_pListener =
        std::make_unique<CAlarmServerThreadLAPI_Old>(1h, 1h);
    sim::CPushingCamera m_oOther{"127.0.0.3"};
    void* m_lpOtherID = nullptr;
};

// A push of which only the first half has come, so that its device's later pushes wait behind it.
class CStalledPush
{
public:
    CStalledPush(const sim::CPushingCamera& oCamera, const std::string& strPlate)
        : m_strPush(vehicle(strPlate)), m_oConnection(oCamera.connectToSubscriber())
    {}

    bool stall() const { return m_oConnection.send(std::string_view(m_strPush).substr(0, half())); }
    bool finish() const { return m_oConnection.send(std::string_view(m_strPush).substr(half())); }
    const sim::CPushConnection& connection() const { return m_oConnection; }

private:
    size_t half() const { return m_strPush.size() / 2; }

    const std::string m_strPush;
    const sim::CPushConnection m_oConnection;
};

TEST_F(StalledLane, HoldsUpNoOtherLaneAndGetsNoReply)
{
    const CStalledPush oStalled(m_oLane, "STALLED");
    ASSERT_TRUE(oStalled.stall());

    for (const char* pszPlate : {"B1", "B2", "B3"})
        EXPECT_EQ(pushPatiently(m_oOther, pszPlate), 1) << pszPlate;
    oStalled.connection().endSending();
    EXPECT_EQ(oStalled.connection().receiveAll(), "");
    EXPECT_THAT(platesSoFar(), ElementsAre("B1", "B2", "B3"));
}

TEST_F(StalledLane, AnswersEachPushOfADeviceAsSoonAsItIsWhole)
{
    const CStalledPush oFirst(m_oLane, "FIRST");
    const CStalledPush oSecond(m_oLane, "SECOND");
    ASSERT_TRUE(oFirst.stall());
    ASSERT_TRUE(oSecond.stall());

    ASSERT_EQ(pushPatiently(m_oLane, "THIRD"), 1) << "waited behind its own device's stalled pushes";
    ASSERT_TRUE(oSecond.finish());
    EXPECT_EQ(replyTo(oSecond.connection()), kReply);
    ASSERT_TRUE(oFirst.finish());
    EXPECT_EQ(replyTo(oFirst.connection()), kReply);
    EXPECT_THAT(platesSoFar(), ElementsAre("THIRD", "SECOND", "FIRST"));
}

TEST_F(StalledLane, ConnectionsOfOneDeviceAreBounded)
{
    const size_t uHeld = ns_QrnSDK::CPushLanes::kMostHeld;
    std::deque<CStalledPush> lstStalled;
    for (size_t i = 0; i < uHeld + 20; ++i)
        ASSERT_TRUE(lstStalled.emplace_back(m_oLane, "MORE").stall());

    const auto closed = [&] {
        return std::count_if(lstStalled.begin(), lstStalled.end(),
                             [](const auto& o) { return o.connection().awaitPeer(0ms); });
    };
    ASSERT_TRUE(eventually([&] { return closed() == static_cast<long>(lstStalled.size() - uHeld); }))
        << "held " << lstStalled.size() - closed() << " connections of one device";
    EXPECT_EQ(replyTo(lstStalled.back().connection()), "") << "a push that was not taken gets no reply";

    for (size_t i = 0; i < uHeld; ++i) {
        ASSERT_TRUE(lstStalled[i].finish());
        EXPECT_EQ(replyTo(lstStalled[i].connection()), kReply) << i;
    }
    EXPECT_EQ(platesSoFar().size(), uHeld);
}

TEST_F(StalledLane, LogoutClosesTheDevicesConnectionsUnanswered)
{
    const CStalledPush oStalled(m_oLane, "STALLED");
    ASSERT_TRUE(oStalled.stall());
    const sim::CPushConnection oIdle = m_oLane.connectToSubscriber();
    EXPECT_EQ(pushPatiently(m_oOther, "BEFORE"), 1) << "both connections are held by now";
    const CStalledPush oOther(m_oOther, "OTHER");
    ASSERT_TRUE(oOther.stall());

    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    ASSERT_EQ(replyTo(oStalled.connection()), "");
    EXPECT_EQ(replyTo(oIdle), "");
    EXPECT_FALSE(oOther.connection().awaitPeer(0ms)) << "another device's push was cut short";

    // The login subscribes to this test's listener. The setter starts the library's own listener again, so
    // a later subscription would send the device there instead.
    m_lpUserID = login(m_oLane);
    ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpUserID, notePlate, &m_oPlates));
    EXPECT_EQ(pushPatiently(m_oLane, "AFTER"), 1);
    ASSERT_TRUE(oOther.finish());
    EXPECT_EQ(replyTo(oOther.connection()), kReply);
    EXPECT_THAT(platesSoFar(), ElementsAre("BEFORE", "AFTER", "OTHER"));
}

TEST_F(StalledLane, StalledConnectionsLeaveDescriptorsForTheRestOfTheProcess)
{
    sim::CPushingCamera oThird("127.0.0.4");
    ASSERT_TRUE(VELORAK_Subscribe(login(oThird), 0));
    const sim::CCamera oNewcomer("127.0.0.5");

    // Two devices stall as many connections as each may hold. Were the listener to hold them all, their two
    // ends would take more descriptors than the process may have.
    const size_t uEach = ns_QrnSDK::CPushLanes::kMostHeld;
    const CLoweredLimit oLimit(RLIMIT_NOFILE, descriptorCount() + 4 * uEach - 40);
    std::deque<CStalledPush> lstFirst;
    std::deque<CStalledPush> lstSecond;
    for (auto [pCamera, pStalled] : {std::pair(&m_oLane, &lstFirst), std::pair(&oThird, &lstSecond)})
        for (size_t i = 0; i < uEach; ++i)
            ASSERT_TRUE(pStalled->emplace_back(*pCamera, "STALLED").stall()) << "out of descriptors";

    EXPECT_EQ(pushPatiently(m_oOther, "HEALTHY"), 1);
    EXPECT_EQ(outcome(VELORAK_GateControl(m_lpOtherID, 1)), 0);
    EXPECT_EQ(outcome(login(oNewcomer)), 0);

    // The second device took its share from the first, which held them all.
    const auto held = [](const std::deque<CStalledPush>& lstStalled) {
        return std::count_if(lstStalled.begin(), lstStalled.end(),
                             [](const auto& o) { return !o.connection().awaitPeer(0ms); });
    };
    EXPECT_TRUE(eventually([&] { return std::abs(held(lstFirst) - held(lstSecond)) <= 1; }))
        << held(lstFirst) << " and " << held(lstSecond) << " held";
}

// A connection costs what it has sent: stalled ones that each hold a few bytes would take gibibytes were each
// to reserve room for the largest push.
TEST_F(StalledLane, StalledConnectionsLeaveAddressSpaceForTheRestOfTheProcess)
{
    REQUIRE_UNSANITIZED();
    const sim::CCamera oNewcomer("127.0.0.5");
    const CLoweredLimit oLimit(RLIMIT_AS, addressSpaceBytes() + (256 << 20));
    std::deque<CStalledPush> lstStalled;
    for (size_t i = 0; i < ns_QrnSDK::CPushLanes::kMostHeld; ++i)
        ASSERT_TRUE(lstStalled.emplace_back(m_oLane, "STALLED").stall());

    // Accepted after those, and so read after them.
    EXPECT_EQ(pushPatiently(m_oOther, "HEALTHY"), 1);
    EXPECT_EQ(outcome(login(oNewcomer)), 0);
    EXPECT_EQ(std::count_if(lstStalled.begin(), lstStalled.end(),
                            [](const auto& o) { return o.connection().awaitPeer(0ms); }),
              0)
        << "stalled pushes were dropped";
    EXPECT_FALSE(m_oLog.has("out of memory"));
}

// Connections from devices, each with a push that claims 4 GiB and sends its picture as fast as the listener
// reads it.
class CFlood
{
public:
    CFlood(const std::vector<const sim::CPushingCamera*>& lstCameras, size_t uEach, size_t uBytes)
    {
        const std::string strHead = "POST /LAPI/V1.0/System/Event/Notification/Structure HTTP/1.1\r\n"
                                    "Content-Type: application/json\r\nContent-Length: 4294967296\r\n\r\n"
                                    R"({"ImageInfoList":[{"Data":")";
        for (const sim::CPushingCamera* pCamera : lstCameras)
            for (size_t i = 0; i < uEach; ++i) {
                const sim::CPushConnection& oConnection =
                    m_lstConnections.emplace_back(pCamera->address(), "127.0.0.1", pCamera->subscriberPort());
                // So that what the listener leaves unread stays with it, not in this process's socket.
                const int dwSendBuffer = 64 << 10;
                setsockopt(oConnection.descriptor(), SOL_SOCKET, SO_SNDBUF, &dwSendBuffer,
                           sizeof dwSendBuffer);
                EXPECT_TRUE(oConnection.send(strHead));
                m_lstLeft.push_back(uBytes);
            }
    }

    // Resets each connection, as a device does that gives up: one closed in order would look like the rest of
    // its push to come, which the listener takes only once it has room.
    ~CFlood()
    {
        const linger stReset = {1, 0};
        for (const sim::CPushConnection& oConnection : m_lstConnections)
            setsockopt(oConnection.descriptor(), SOL_SOCKET, SO_LINGER, &stReset, sizeof stReset);
    }
    CFlood(const CFlood&) = delete;
    CFlood& operator=(const CFlood&) = delete;

    // Sends until all has gone or the listener takes no more, and returns how many connections still have
    // something to send then.
    size_t sendUntilHeld()
    {
        const std::string strChunk(64 << 10, 'A');
        for (;;) {
            std::vector<pollfd> lstBlocked;
            bool bSent = false;
            for (size_t i = 0; i < m_lstConnections.size(); ++i) {
                if (m_lstLeft[i] == 0)
                    continue;
                const int fd = m_lstConnections[i].descriptor();
                const ssize_t lCount = send(fd, strChunk.data(), std::min(strChunk.size(), m_lstLeft[i]),
                                            MSG_DONTWAIT | MSG_NOSIGNAL);
                if (lCount > 0) {
                    m_lstLeft[i] -= lCount;
                    bSent = true;
                } else if (errno == EAGAIN) {
                    lstBlocked.push_back({fd, POLLOUT, 0});
                } else {
                    m_lstLeft[i] = 0; // closed by the listener
                }
            }
            if (bSent)
                continue;
            // Taken to be held once none of them has room for a second; were that wrong, the memory measured
            // would be less, never more.
            if (lstBlocked.empty() || poll(lstBlocked.data(), lstBlocked.size(), 1000) == 0)
                return lstBlocked.size();
        }
    }

    // How many the listener has answered or closed.
    size_t letGo() const
    {
        return std::count_if(m_lstConnections.begin(), m_lstConnections.end(),
                             [](const sim::CPushConnection& o) { return o.awaitPeer(0ms); });
    }

private:
    std::deque<sim::CPushConnection> m_lstConnections;
    std::vector<size_t> m_lstLeft; // of each connection's bytes
};

// Devices that flood the listener, and another camera that pushes meanwhile.
class Flood : public StalledLane
{
protected:
    void SetUp() override
    {
        StalledLane::SetUp();
        for (const char* pszAddress : {"127.0.0.4", "127.0.0.5", "127.0.0.6"})
            ASSERT_TRUE(VELORAK_Subscribe(login(m_lstFlooding.emplace_back(pszAddress)), 0));
    }

    std::vector<const sim::CPushingCamera*> flooding() const
    {
        std::vector<const sim::CPushingCamera*> lstCameras = {&m_oLane};
        for (const sim::CPushingCamera& oCamera : m_lstFlooding)
            lstCameras.push_back(&oCamera);
        return lstCameras;
    }

    std::deque<sim::CPushingCamera> m_lstFlooding;
};

TEST_F(Flood, FewDevicesHoldBoundedMemoryWhileOthersDeliver)
{
    const std::vector<const sim::CPushingCamera*> lstCameras = flooding();
    const size_t uBefore = residentBytes();
    // Each push stays within the bound of one, so that only a bound on a device's pushes together holds
    // them back.
    std::optional<CFlood> oFlood(std::in_place, lstCameras, 40, 3 << 20);
    ASSERT_GT(oFlood->sendUntilHeld(), 0U) << "the listener took all of every push";

    const size_t uGrown = residentBytes() - uBefore;
#ifdef VELORAK_TEST_SANITIZED
    // The sanitizers keep freed blocks aside for a while, and shadow those that are held.
    constexpr size_t kResidentPerHeld = 3;
#else
    constexpr size_t kResidentPerHeld = 1;
#endif
    const size_t uMostHeld = lstCameras.size() * ns_QrnSDK::tagDeviceShare::kMostBytes;
    EXPECT_LT(uGrown, kResidentPerHeld * uMostHeld + (32 << 20)) << uGrown / 1024 / 1024 << " MiB";
    EXPECT_EQ(pushPatiently(m_oOther, "OTHER"), 1);
    EXPECT_EQ(oFlood->letGo(), 0U) << "the flood was not held while the other device pushed";

    // What the flood held is given back once its connections end.
    oFlood.reset();
    for (const sim::CPushingCamera* pCamera : lstCameras)
        EXPECT_EQ(pushPatiently(*pCamera, "AFTER"), 1) << pCamera->address();
    EXPECT_THAT(platesSoFar(), ElementsAre("OTHER", "AFTER"));
}

// One camera that sends half a push and closes, again and again, as fast as it can.
TEST_F(Listener, CutPushesOfOneDeviceLeaveWhatTheLogSaidBeforeInPlace)
{
    const CLogFile oFile;
    ASSERT_TRUE(VELORAK_ConfigLogFile(256 << 10, 1));
    LOG_INFO("%s", "before the flood");
    const std::string strCut = vehicle("CUT").substr(0, 200);
    const auto pushCut = [&] {
        const sim::CPushConnection oConnection = m_oLane.connectToSubscriber();
        oConnection.send(strCut);
        oConnection.endSending();
        return replyTo(oConnection);
    };
    constexpr size_t kPushes = 1000;
    const auto tStart = std::chrono::steady_clock::now();
    for (size_t i = 0; i < kPushes; ++i)
        ASSERT_EQ(pushCut(), "");
    const std::chrono::duration<double> tTaken = std::chrono::steady_clock::now() - tStart;

    const std::string strLog = oFile.text();
    const size_t uMarker = strLog.find("before the flood");
    ASSERT_NE(uMarker, std::string::npos) << "the flood turned the log over";
    const std::string strFlood = strLog.substr(strLog.find('\n', uMarker) + 1);
    // A burst, then the rate, and the lines of the push under way when the device ran out.
    using ns_QrnSDK::CPeerLogRate;
    const size_t uMostLines =
        CPeerLogRate::kBurst + static_cast<size_t>(CPeerLogRate::kPerSecond * tTaken.count()) + 10;
    EXPECT_LE(std::count(strFlood.begin(), strFlood.end(), '\n'), uMostLines) << tTaken.count() << " s";

    // Once the device has a line to spare again, the first that it causes tells how many were left out since
    // its last line that was written; on a slow run the rate may have let some through during the flood too.
    std::string strLater;
    ASSERT_TRUE(eventually([&] {
        pushCut();
        strLater = oFile.text();
        return strLater.find("left out, past its rate", strLog.size()) != std::string::npos;
    }));
    const std::string strSince = strLater.substr(uMarker);
    const std::regex kNote(R"(Log lines of 127\.0\.0\.2 left out, past its rate: ([0-9]+))");
    size_t uLeftOut = 0;
    for (std::sregex_iterator it(strSince.begin(), strSince.end(), kNote), itEnd; it != itEnd; ++it)
        uLeftOut += std::stoul((*it)[1]);
    size_t uWrittenPushes = 0;
    for (size_t uAt = 0; (uAt = strSince.find("Push of 127.0.0.2 not whole", uAt)) != std::string::npos;
         ++uAt)
        ++uWrittenPushes;
    // Each push that was not written left out a line at least.
    EXPECT_GE(uLeftOut + uWrittenPushes, kPushes);
}

TEST_F(Listener, PortThatIsFoundLateReachesTheDeviceWithItsRenewal)
{
    ASSERT_TRUE(CAlarmServerThreadLAPI_Old::ReleaseInstance());
    ASSERT_TRUE(VELORAK_Subscribe(m_lpUserID, 0));
    ASSERT_EQ(m_oLane.subscriberPort(), 0);

    ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpUserID, notePlate, &m_oPlates));
    EXPECT_EQ(static_cast<ns_QrnSDK::CVELORAKice*>(m_lpUserID)->reNew_V30(), 0);
    EXPECT_THAT(platesSoFar(), IsEmpty());
}

TEST_F(Listener, TakesTheFirstFreePortOrFailsTheSetters)
{
    REQUIRE_OWN_NETWORK();
    EXPECT_EQ(m_oLane.subscriberPort(), 55000);
    ASSERT_EQ(CAlarmServerThreadLAPI_Old::setPort(56789), 0);
    ASSERT_TRUE(VELORAK_Subscribe(m_lpUserID, 0));
    EXPECT_EQ(m_oLane.subscriberPort(), 56789);
    EXPECT_THAT(platesSoFar(), IsEmpty());

    const sim::CCamera oSquatter("127.0.0.1", 55000);
    const auto restartUpTo = [&](uint32_t udwLastPort) {
        VELORAK_Cleanup();
        const tagVELORAKLocalPortBindCfg stRange = {55000, udwLastPort};
        VELORAK_SDK_SetLocalPortCfg(VELORAK_LOCAL_PORT_ALARM, &stRange);
        EXPECT_TRUE(VELORAK_Init());
        return outcome(VELORAK_SetVehicleInfoCallBack(login(m_oLane), notePlate, &m_oPlates));
    };
    EXPECT_EQ(restartUpTo(55000), VELORAK_E_THREAD_NOT_STARTED);
    EXPECT_EQ(m_oLane.subscriberPort(), 0);
    EXPECT_EQ(restartUpTo(55998), 0);
    EXPECT_EQ(m_oLane.subscriberPort(), 55001);
}

} // namespace
