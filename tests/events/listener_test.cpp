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
        {vehicle("CUT").substr(0, 200), kReply, 0},
        {sim::notification("Structure", "not JSON"), kReply, 0},
        {sim::notification("Structure", "{not JSON}"), kReply, 0},
        {sim::notification("Structure", std::string(100000, '{')), kReply, 0},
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
    m_oLane.push(ofSize(CAlarmServerThreadLAPI_Old::kBufferSize));
    m_oLane.push(vehicle("HUGE", std::string(5 << 20, 'x')));
    EXPECT_THAT(platesSoFar(), IsEmpty());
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
        EXPECT_EQ(oSilent.receiveAll(), kReply);
    }
    const auto pListener = listenWith(1h, 500ms);
    const sim::CPushConnection oDripping = m_oLane.connectToSubscriber();
    EXPECT_TRUE(eventually([&] { return !oDripping.send(" "); }));
    EXPECT_THAT(platesSoFar(), IsEmpty());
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
