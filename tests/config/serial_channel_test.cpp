#include <future>

#include "config/TransChanel_thread.h"
#include "core/sigleObject.h"
#include "tests/camera/serial_port.h"
#include "tests/support/fixtures.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string kPath = "/LAPI/V1.0/IO/SerialTrans";

// Time for a call that must wait to show that it does not. No correct run depends on its length.
constexpr auto kChanceToMisbehave = 100ms;

uint16_t libraryPort()
{
    return ns_QrnSDK::CNetTransChanelRevThread::getTransChanelLocalPort();
}

enum class EEntry
{
    Unused,
    Started,
    Stopped
};

std::string entry(int dwChannelID, EEntry eState, const std::string& strPeer, int dwPeerPort)
{
    const std::string strModeAndLocal =
        eState == EEntry::Unused ? R"(3,"LocalAddress":{"AddressType":1,"Port":9,"IPAddress":"::1"})"
                                 : R"(1,"LocalAddress":{"AddressType":0,"Port":)" +
                                       std::to_string(libraryPort()) + R"(,"IPAddress":"127.0.0.1"})";
    return R"({"ChannelID":)" + std::to_string(dwChannelID) + R"(,"TransPortCfg":{"Enabled":)" +
           std::to_string(eState == EEntry::Started) + R"(,"SerialID":8,"TransMode":)" + strModeAndLocal +
           R"(,"PeerAddress":{"AddressType":0,"Port":)" + std::to_string(dwPeerPort) + R"(,"IPAddress":")" +
           strPeer + R"("}}})";
}

std::string tableOfOne(const std::string& strPeer, int dwPeerPort)
{
    return R"({"Num":1,"SerialTransList":[)" + entry(1, EEntry::Unused, strPeer, dwPeerPort) + "]}";
}

// The application's side of a channel.
class CReceiver
{
public:
    void* start(void* lpUserID, int32_t dwSerialNum)
    {
        const tagVELORAKSerialStart stStart = {0, dwSerialNum};
        return VELORAK_SerialStart(lpUserID, &stStart, onData, this);
    }

    // Each as "serial number:bytes", entered when its callback ends.
    std::vector<std::string> received(size_t uAwaited = 0) const
    {
        EXPECT_TRUE(eventually([&] { return m_received.load().size() >= uAwaited; }));
        return m_received.load();
    }

    // Runs in the callback. Set before the start.
    std::function<void(void* lpHandle)> m_fnReact = [](void*) {};

private:
    static void onData(void* lpHandle, uint32_t dwSerialNum, char* pcBytes, int64_t llSize, void* lpUserData)
    {
        auto& oThis = *static_cast<CReceiver*>(lpUserData);
        oThis.m_fnReact(lpHandle);
        std::vector<std::string> lstReceived = oThis.m_received.load();
        lstReceived.push_back(std::to_string(dwSerialNum) + ":" + std::string(pcBytes, llSize));
        oThis.m_received.store(lstReceived);
        pcBytes[0] = '!'; // No other channel may see this.
    }

    ns_QrnSDK::CShared<std::vector<std::string>> m_received;
};

// Stops a thread at a known place until the test lets it go on.
class CHold
{
public:
    void arriveAndWait()
    {
        m_bReached = true;
        EXPECT_TRUE(eventually([&] { return m_bReleased.load(); }));
    }
    bool reached() const
    {
        return eventually([&] { return m_bReached.load(); });
    }
    void release() { m_bReleased = true; }

private:
    std::atomic<bool> m_bReached = false;
    std::atomic<bool> m_bReleased = false;
};

template <typename Fn>
auto inBackground(Fn fnWork)
{
    return std::async(std::launch::async, fnWork);
}

class SerialChannel : public CDeviceTest
{
protected:
    SerialChannel() { m_oCamera.setSetting(kPath, table(EEntry::Unused, EEntry::Unused)); }
    // While the receivers are still there.
    void TearDown() override { VELORAK_Cleanup(); }

    // Entry 2 comes first, so that an entry's position does not pass for its number.
    std::string table(EEntry eOne, EEntry eTwo) const
    {
        return R"({"Num":2,"SerialTransList":[)" + entry(2, eTwo, m_oPort2.address(), m_oPort2.port()) + "," +
               entry(1, eOne, m_oPort1.address(), m_oPort1.port()) + "]}";
    }

    // Holds the answer to the next read of the table.
    void holdNextRead()
    {
        m_oCamera.on("GET " + kPath, [this](const sim::tagRequest&) {
            const std::string strTable = m_oCamera.setting(kPath);
            m_oCamera.setSetting(kPath, strTable);
            m_oHold.arriveAndWait();
            return sim::success(strTable);
        });
    }

    sim::CSerialPort m_oPort1, m_oPort2;
    CReceiver m_oFirst, m_oSecond;
    CHold m_oHold;
};

TEST_F(SerialChannel, StartAndStopChangeOnlyTheirOwnEntry)
{
    void* lpOne = m_oFirst.start(m_lpUserID, 1);
    EXPECT_THAT(takeWire(m_oCamera),
                ElementsAre("GET " + kPath, "PUT " + kPath + " " + table(EEntry::Started, EEntry::Unused)));

    void* lpTwo = m_oSecond.start(m_lpUserID, 2);
    EXPECT_EQ(outcome(VELORAK_SerialStop(lpOne)), 0);
    EXPECT_EQ(m_oCamera.setting(kPath), table(EEntry::Stopped, EEntry::Started));

    EXPECT_EQ(outcome(VELORAK_SerialStopInner(lpTwo)), 0);
    EXPECT_EQ(m_oCamera.setting(kPath), table(EEntry::Stopped, EEntry::Stopped));
    EXPECT_EQ(outcome(VELORAK_SerialSend(lpTwo, 0, "x", 1)), 0);

    m_oCamera.takeRequests();
    EXPECT_EQ(outcome(VELORAK_SerialSend(lpOne, 0, "x", 1)), VELORAK_E_FAILED);
    EXPECT_EQ(outcome(VELORAK_SerialStop(lpOne)), VELORAK_E_FAILED);
    EXPECT_EQ(outcome(VELORAK_SerialStopInner(lpOne)), VELORAK_E_FAILED);
    EXPECT_THAT(takeWire(m_oCamera), ElementsAre());
}

TEST_F(SerialChannel, FailedStartOrStopLeavesNoChannel)
{
    const std::string strWithoutTwo = tableOfOne("127.0.0.1", 9);
    const std::pair<std::vector<sim::tagAnswer>, int> astCases[] = {
        {{sim::refusal(4711)}, 4711},
        {{sim::success(R"({"Num":0})")}, VELORAK_E_NO_CHANNEL},
        {{sim::success(strWithoutTwo)}, VELORAK_E_SERIAL_NOT_FOUND},
        {{sim::success(R"({"Num":-1,"SerialTransList":[{"ChannelID":2}]})")}, VELORAK_E_SERIAL_NOT_FOUND},
        {{sim::success(table(EEntry::Unused, EEntry::Unused)), sim::refusal(4712)}, 4712},
    };
    for (const auto& [lstAnswers, dwExpected] : astCases) {
        void* lpHandle = m_oSecond.start(m_lpUserID, 2);
        m_oCamera.takeRequests();
        for (int i = 0; i < 2; ++i)
            for (const sim::tagAnswer& stAnswer : lstAnswers)
                m_oCamera.answerNext(stAnswer);

        EXPECT_EQ(outcome(m_oSecond.start(m_lpUserID, 2)), dwExpected);
        EXPECT_EQ(outcome(VELORAK_SerialStop(lpHandle)), dwExpected);
        EXPECT_EQ(m_oCamera.takeRequests().size(), 2 * lstAnswers.size());
    }

    m_oFirst.start(m_lpUserID, 1);
    m_oPort2.sendTo(libraryPort(), "nobody's");
    m_oPort1.sendTo(libraryPort(), "last");
    m_oFirst.received(1);
    EXPECT_THAT(m_oSecond.received(), ElementsAre());
}

TEST_F(SerialChannel, BytesTravelBothWays)
{
    const std::string strBinary = "\0a\xFF\0"s;
    void* lpHandle = m_oFirst.start(m_lpUserID, 1);

    for (const std::string& strBytes : {strBinary, ""s}) {
        EXPECT_TRUE(VELORAK_SerialSend(lpHandle, 0, strBytes.data(), strBytes.size()));
        EXPECT_EQ(m_oPort1.receive(), strBytes);
    }

    m_oPort2.sendTo(libraryPort(), "from another port");
    sim::CSerialPort("127.0.0.2", m_oPort1.port()).sendTo(libraryPort(), "from another host");
    for (const std::string& strBytes : {""s, std::string(3000, 'x'), strBinary})
        m_oPort1.sendTo(libraryPort(), strBytes);
    EXPECT_THAT(m_oFirst.received(2), ElementsAre("1:" + std::string(2048, 'x'), "1:" + strBinary));
}

TEST_F(SerialChannel, SendThatCannotReachThePeerFails)
{
    const std::string strTooLong(70'000, 'x');
    EXPECT_FALSE(VELORAK_SerialSend(m_oFirst.start(m_lpUserID, 1), 0, strTooLong.data(), strTooLong.size()));

    const std::pair<std::string, int> astPeers[] = {{"", 9}, {"0.0.0.0", 9}, {"127.0.0.1", 65536 + 9}};
    for (const auto& [strAddress, dwPort] : astPeers) {
        m_oCamera.setSetting(kPath, tableOfOne(strAddress, dwPort));
        void* lpHandle = m_oFirst.start(m_lpUserID, 1);
        ASSERT_EQ(outcome(lpHandle), 0);
        EXPECT_FALSE(VELORAK_SerialSend(lpHandle, 0, "x", 1)) << strAddress;
    }
}

TEST_F(SerialChannel, EveryChannelOfAPeerReceivesWhateverTheOthersDo)
{
    CReceiver oThrowing;
    oThrowing.m_fnReact = [](void*) { throw std::runtime_error("from the application"); };
    const tagVELORAKSerialStart stStart = {0, 1};
    ASSERT_TRUE(VELORAK_SerialStart(m_lpUserID, &stStart, nullptr, nullptr));
    for (CReceiver* pReceiver : {&m_oFirst, &oThrowing, &m_oSecond})
        pReceiver->start(m_lpUserID, 1);

    m_oPort1.sendTo(libraryPort(), "a");
    m_oPort1.sendTo(libraryPort(), "b");
    EXPECT_THAT(m_oFirst.received(2), ElementsAre("1:a", "1:b"));
    EXPECT_THAT(m_oSecond.received(2), ElementsAre("1:a", "1:b"));
    EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
}

TEST_F(SerialChannel, DevicesStayApartAndLogoutStopsOnlyItsOwn)
{
    sim::CCamera oOther("127.0.0.2");
    const sim::CSerialPort oOtherPort("127.0.0.2", m_oPort1.port());
    oOther.setSetting(kPath, tableOfOne(oOtherPort.address(), oOtherPort.port()));
    void* lpOthers = m_oSecond.start(login(oOther), 1);
    void* lpOwn = m_oFirst.start(m_lpUserID, 1);
    m_oFirst.start(m_lpUserID, 2);

    m_oPort1.sendTo(libraryPort(), "own");
    m_oFirst.received(1);
    oOther.takeRequests();
    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    EXPECT_EQ(m_oCamera.setting(kPath), table(EEntry::Stopped, EEntry::Stopped));
    EXPECT_EQ(m_oCamera.takeRequests().back().line(), "PUT /LAPI/V1.0/System/Security/Logout");
    EXPECT_THAT(takeWire(oOther), testing::Not(Contains("GET " + kPath)));

    m_oPort1.sendTo(libraryPort(), "too late");
    oOtherPort.sendTo(libraryPort(), "other's");
    EXPECT_THAT(m_oSecond.received(1), ElementsAre("1:other's"));
    EXPECT_THAT(m_oFirst.received(), ElementsAre("1:own"));
    EXPECT_FALSE(VELORAK_SerialSend(lpOwn, 0, "x", 1));
    EXPECT_TRUE(VELORAK_SerialSend(lpOthers, 0, "y", 1));
    EXPECT_EQ(oOtherPort.receive(), "y");
}

TEST_F(SerialChannel, CallbackMaySendStopAndLogOut)
{
    // Both channels match the datagram; the one that gets it first ends the other.
    m_oFirst.m_fnReact = [&](void* lpHandle) {
        EXPECT_TRUE(VELORAK_SerialSend(lpHandle, 0, "pong", 4));
        EXPECT_TRUE(VELORAK_SerialStop(lpHandle));
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
    };
    m_oFirst.start(m_lpUserID, 1);
    m_oFirst.start(m_lpUserID, 1);

    m_oPort1.sendTo(libraryPort(), "ping");
    EXPECT_EQ(m_oPort1.receive(), "pong");
    m_oFirst.received(1);
    VELORAK_Cleanup();
    EXPECT_THAT(m_oFirst.received(), ElementsAre("1:ping"));
}

TEST_F(SerialChannel, StopAndLogoutWaitForACallbackThatDoesTheSame)
{
    void* lpTwo = m_oSecond.start(m_lpUserID, 2);
    m_oFirst.m_fnReact = [&](void* lpHandle) {
        m_oHold.arriveAndWait();
        EXPECT_FALSE(VELORAK_SerialStop(lpHandle));
        VELORAK_SerialStop(lpTwo);
        VELORAK_Logout(m_lpUserID);
    };
    void* lpOne = m_oFirst.start(m_lpUserID, 1);
    m_oPort1.sendTo(libraryPort(), "under way");
    m_oPort1.sendTo(libraryPort(), "waiting");
    ASSERT_TRUE(m_oHold.reached());

    auto oStop = inBackground([&] { return VELORAK_SerialStop(lpOne); });
    EXPECT_TRUE(
        eventually([&] { return m_oCamera.setting(kPath) == table(EEntry::Stopped, EEntry::Started); }));
    auto oLogout = inBackground([&] { return VELORAK_Logout(m_lpUserID); });
    EXPECT_TRUE(
        eventually([&] { return m_oCamera.setting(kPath) == table(EEntry::Stopped, EEntry::Stopped); }));
    EXPECT_EQ(oLogout.wait_for(kChanceToMisbehave), std::future_status::timeout);
    EXPECT_EQ(oStop.wait_for(0s), std::future_status::timeout);

    m_oHold.release();
    EXPECT_TRUE(oStop.get());
    EXPECT_TRUE(oLogout.get());
    VELORAK_Cleanup();
    EXPECT_THAT(m_oFirst.received(), ElementsAre("1:under way"));
}

TEST_F(SerialChannel, StartsThatRaceALogoutLeaveNoChannel)
{
    holdNextRead();
    auto oUnderWay = inBackground([&] { return m_oFirst.start(m_lpUserID, 1); });
    ASSERT_TRUE(m_oHold.reached());
    auto oQueued = inBackground([&] { return m_oSecond.start(m_lpUserID, 2); });
    oQueued.wait_for(kChanceToMisbehave);
    auto oLogout = inBackground([&] { return VELORAK_Logout(m_lpUserID); });
    EXPECT_TRUE(eventually([&] { return !ns_QrnSDK::sdkContext().getDeviceRef(m_lpUserID); }));
    oLogout.wait_for(kChanceToMisbehave);

    m_oHold.release();
    EXPECT_TRUE(oLogout.get());
    EXPECT_EQ(oQueued.get(), nullptr);
    EXPECT_EQ(oUnderWay.get(), nullptr) << "it ends with its read, which the logout waited for";
    EXPECT_EQ(m_oCamera.setting(kPath), table(EEntry::Unused, EEntry::Unused));
}

TEST_F(SerialChannel, CallsOnTheChannelsOfADeviceBeingLoggedOutFailWithoutSending)
{
    void* lpOne = m_oFirst.start(m_lpUserID, 1);
    void* lpTwo = m_oSecond.start(m_lpUserID, 2);
    m_oCamera.takeRequests();
    // The logout's cancellation of the subscription is answered once the calls have returned.
    std::atomic<bool> bHeld = false;
    std::atomic<bool> bCalled = false;
    m_oCamera.hold("DELETE /LAPI/V1.0/System/Event/Subscription/7", [&] {
        bHeld = true;
        return bCalled.load();
    });
    auto oLogout = inBackground([&] { return VELORAK_Logout(m_lpUserID); });
    ASSERT_TRUE(eventually([&] { return bHeld.load(); }));
    EXPECT_EQ(outcome(VELORAK_SerialSend(lpTwo, 0, "x", 1)), VELORAK_E_FAILED);
    EXPECT_EQ(outcome(VELORAK_SerialStopInner(lpTwo)), VELORAK_E_FAILED);
    EXPECT_EQ(outcome(VELORAK_SerialStop(lpOne)), VELORAK_E_FAILED);
    bCalled = true;

    EXPECT_TRUE(oLogout.get());
    const std::vector<std::string> lstSwitchOff = {"GET " + kPath, "PUT " + kPath};
    EXPECT_THAT(takeLines(m_oCamera),
                ElementsAre("DELETE /LAPI/V1.0/System/Event/Subscription/7", lstSwitchOff[0], lstSwitchOff[1],
                            lstSwitchOff[0], lstSwitchOff[1], "PUT /LAPI/V1.0/System/Security/Logout"));
    EXPECT_EQ(m_oCamera.setting(kPath), table(EEntry::Stopped, EEntry::Stopped));
}

TEST_F(SerialChannel, StartsOnTwoThreadsDoNotUndoEachOther)
{
    holdNextRead();
    auto oOne = inBackground([&] { return m_oFirst.start(m_lpUserID, 1); });
    ASSERT_TRUE(m_oHold.reached());
    auto oTwo = inBackground([&] { return m_oSecond.start(m_lpUserID, 2); });
    oTwo.wait_for(kChanceToMisbehave);

    m_oHold.release();
    EXPECT_TRUE(oOne.get() && oTwo.get());
    EXPECT_EQ(m_oCamera.setting(kPath), table(EEntry::Started, EEntry::Started));
}

TEST_F(SerialChannel, ChangeOfAnEntryDoesNotUndoAStart)
{
    // The record's ChannelID is matched against the entries' SerialID.
    m_oCamera.setSetting(kPath, R"({"Num":2,"SerialTransList":[{"ChannelID":1},)"
                                R"({"ChannelID":2,"TransPortCfg":{"SerialID":2}}]})");
    holdNextRead();
    const tagVELORAKSerialTransCfgInfo stChange = {0, 2, 7};
    auto oChange = inBackground([&] { return VELORAK_SetSerialTransCfgInfo(m_lpUserID, &stChange); });
    ASSERT_TRUE(m_oHold.reached());
    auto oStart = inBackground([&] { return m_oFirst.start(m_lpUserID, 1); });
    oStart.wait_for(kChanceToMisbehave);

    m_oHold.release();
    EXPECT_TRUE(oChange.get() && oStart.get());
    EXPECT_THAT(m_oCamera.setting(kPath), HasSubstr(R"("ChannelID":1,"TransPortCfg":{"Enabled":1)"));
    EXPECT_THAT(m_oCamera.setting(kPath), HasSubstr(R"("SerialID":2,"TransMode":7)"));
}

TEST_F(SerialChannel, CleanupFreesThePortAndInitTakesTheFirstFreeOne)
{
    REQUIRE_OWN_NETWORK();
    EXPECT_EQ(libraryPort(), 57000);
    m_oFirst.start(m_lpUserID, 1);
    VELORAK_Cleanup();

    const sim::CSerialPort oRival("127.0.0.1", 57000);
    ASSERT_TRUE(VELORAK_Init());
    EXPECT_EQ(libraryPort(), 57001);
    VELORAK_Cleanup();

    const tagVELORAKLocalPortBindCfg stTaken = {57000, 57000}, stDefault = {57000, 57998};
    VELORAK_SDK_SetLocalPortCfg(VELORAK_LOCAL_PORT_SERIAL, &stTaken);
    EXPECT_TRUE(VELORAK_Init());
    EXPECT_EQ(libraryPort(), 0);
    EXPECT_TRUE(m_oLog.has("Bind port in TransChanelRevThread fail, port invalid : 57001"));
    VELORAK_Cleanup();
    VELORAK_SDK_SetLocalPortCfg(VELORAK_LOCAL_PORT_SERIAL, &stDefault);
}

} // namespace
