#include <csignal>
#include <future>

#include "base/sockets.h"
#include "events/wanAlarm.h"
#include "tests/support/events.h"

namespace {

using namespace ns_QrnSDK;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

const std::string kPath = "/LAPI/V1.0/System/Event/Subscription/Permanent";

std::string message(const std::string& strFirstLine, const std::string& strBody, int dwLengthError = 0)
{
    return strFirstLine + "\r\nContent-Length: " + std::to_string(strBody.size() + dwLengthError) +
           "\r\n\r\n" + strBody;
}

std::string push(const std::string& strBody, int dwLengthError = 0)
{
    return message("POST /LAPI/V1.0/System/Event/Notification/Alarm HTTP/1.1", strBody, dwLengthError);
}

std::string response(const std::string& strData, int dwStatus = 0)
{
    return message("HTTP/1.1 200 OK", sim::envelope(strData, dwStatus));
}

std::vector<std::string> framed(const std::vector<std::string>& lstChunks)
{
    CHttpProtocol oProtocol;
    std::vector<std::string> lstMessages;
    for (const std::string& strChunk : lstChunks) {
        oProtocol.addRecvData(strChunk);
        for (std::string strMessage; oProtocol.getHttpData(strMessage), !strMessage.empty();)
            lstMessages.push_back(strMessage);
    }
    return lstMessages;
}

TEST(PersistentFraming, MessagesAreTheSameWhereverTheStreamIsSplit)
{
    const CLogCapture oLog;
    const std::pair<std::string, bool> astParts[] = {
        {"noise {} Content-Length: 7\r\n", false},
        {message("HTTP/1.1 200 OK", ""), true},
        {push(R"({"a":{"b":"}"}})"), true},
        {"\r\n", false},
        {message("POST /LAPI/V1.0/System/Event/Notification/ResChange HTTP/1.1", "{}\r\n"), true},
        {push(R"({"short":{}})", -1), false},
        {message("POST /LAPI/V1.0/PACS/AlarmPoint/Event/Notification HTTP/1.1 ", "{}"), true},
        {push(R"({"long":1})", 5), false},
        {message("POST /LAPI/V1.0/PACS/Door/Event/Notification HTTP/1.1", "{}"), true},
        {push(R"({"endless":1})", 9000), false},
        {"HTTP/1.1 204 No Length\r\n\r\n", false},
        {"HTTP/1.1 200 OK\nContent-Length:0\n\n", true},
        {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n{}", false},
        {response("null"), true},
    };
    std::string strStream;
    std::vector<std::string> lstExpected;
    for (const auto& [strPart, bDelivered] : astParts) {
        strStream += strPart;
        if (bDelivered)
            lstExpected.push_back(strPart);
    }

    std::vector<std::string> lstBytes;
    for (size_t i = 0; i < strStream.size(); ++i) {
        ASSERT_EQ(framed({strStream.substr(0, i), strStream.substr(i)}), lstExpected) << "split at " << i;
        lstBytes.push_back(strStream.substr(i, 1));
    }
    EXPECT_EQ(framed(lstBytes), lstExpected);
}

TEST(PersistentFraming, MessageThatOutgrowsTheBufferIsDropped)
{
    const CLogCapture oLog;
    const std::string strLarge = push("{" + std::string(10100, ' ') + "}");
    EXPECT_THAT(framed({strLarge.substr(0, 10000), strLarge.substr(10000)}), ElementsAre(strLarge));
    EXPECT_THAT(framed({strLarge.substr(0, 10001), strLarge.substr(10001), push("{}")}),
                ElementsAre(push("{}")));
}

// The device's end of the connection, played by the test's thread.
class CPeer
{
public:
    CPeer()
    {
        m_wPort = bindFirstFreePort(m_oListener.get(), 40000, 50000);
        EXPECT_EQ(listen(m_oListener.get(), 4), 0);
    }

    int16_t port() const { return static_cast<int16_t>(m_wPort); }
    void send(const std::string& strBytes) { EXPECT_TRUE(sim::sendAll(fd(), strBytes)); }
    void hangUp() { m_oConnection.reset(); }

    // Accepts a connection when it has none.
    int fd()
    {
        if (!m_oConnection)
            m_oConnection.reset(accept(m_oListener.get(), nullptr, nullptr));
        return m_oConnection.get();
    }

    // Fewer bytes only when the client has closed.
    std::string receive(size_t uCount)
    {
        std::string strBytes(uCount, '\0');
        strBytes.resize(std::max<ssize_t>(recv(fd(), strBytes.data(), uCount, MSG_WAITALL), 0));
        return strBytes;
    }

    // Every request of these tests ends with its only closing brace.
    std::string request()
    {
        std::string strRequest;
        for (std::string strByte; strByte != "}" && !(strByte = receive(1)).empty();)
            strRequest += strByte;
        return strRequest;
    }

    bool seesClose()
    {
        const bool bClosed = receive(1).empty();
        hangUp();
        return bClosed;
    }

private:
    CDescriptor m_oListener{socket(AF_INET, SOCK_STREAM, 0)};
    CDescriptor m_oConnection;
    uint16_t m_wPort = 0;
};

CInbox<std::string> g_oPushes;

class PermanentSubscription : public testing::Test
{
protected:
    PermanentSubscription()
    {
        CLoginInfo oLogin("127.0.0.1", static_cast<uint16_t>(m_oPeer.port()), m_stAccount.strUser,
                          m_stAccount.strPassword, 1);
        oLogin.m_strRealm = m_stAccount.strRealm;
        m_pAlarm->setLoginInfo(oLogin);
        m_pAlarm->setNonceInfo(&m_oNonceCache);
    }
    ~PermanentSubscription() override
    {
        m_pAlarm.reset();
        CWanAlarm::m_pfEventfuncAlarmLAPICB = nullptr;
        CWanAlarm::m_pfEventfuncAlarmCB = CWanAlarm::m_pfEventfuncAlarmCB_30 = nullptr;
        g_oPushes.take(0);
    }

    // Answers the call's requests in turn, and keeps them. An empty answer hangs up.
    int run(const std::function<int()>& fnCall, const std::vector<std::string>& lstAnswers)
    {
        std::future<int> result = std::async(std::launch::async, fnCall);
        m_lstRequests.clear();
        for (const std::string& strAnswer : lstAnswers) {
            m_lstRequests.push_back(m_oPeer.request());
            strAnswer.empty() ? m_oPeer.hangUp() : m_oPeer.send(strAnswer);
        }
        return result.get();
    }
    // clang-format off
    int subscribe(const std::vector<std::string>& lstAnswers) { return run([&] { return m_pAlarm->wanSubscribe(16); }, lstAnswers); }
    int renew(const std::vector<std::string>& lstAnswers) { return run([&] { return m_pAlarm->wanReNew(); }, lstAnswers); }
    int unsubscribe(const std::vector<std::string>& lstAnswers) { return run([&] { return m_pAlarm->wanUnSubscribe(); }, lstAnswers); }
    // clang-format on

    std::string challenge() const
    {
        return "HTTP/1.1 401 Unauthorized\r\n" + m_stAccount.challenge() + "Content-Length: 0\r\n\r\n";
    }

    bool authorises(const std::string& strText, const char* pszMethod) const
    {
        const std::string strName = "Authorization: ";
        const size_t uName = strText.find(strName);
        const std::string strRest = uName == std::string::npos ? "" : strText.substr(uName + strName.size());
        return m_stAccount.accepts(
            {pszMethod, kPath, {{"authorization", strRest.substr(0, strRest.find('\r'))}}});
    }

    CLogCapture m_oLog;
    CPeer m_oPeer;
    sim::tagAuthenticator m_stAccount;
    CNonceCache m_oNonceCache;
    std::unique_ptr<CWanAlarm> m_pAlarm = std::make_unique<CWanAlarm>();
    std::vector<std::string> m_lstRequests;
    const std::string m_strGranted = response(R"({"ID":42})");
};

TEST_F(PermanentSubscription, SubscribesReceivesRenewsAndLeavesOnOneConnection)
{
    CWanAlarm::m_pfEventfuncAlarmLAPICB = [](const std::string& strSender, char* pszText) {
        g_oPushes.add(strSender + " " + pszText);
    };
    CWanAlarm::m_pfEventfuncAlarmCB_30 = [](const std::string&, int dwPort, char*) {
        g_oPushes.add(std::to_string(dwPort));
    };
    EXPECT_EQ(renew({}), 0);

    ASSERT_EQ(subscribe({challenge(), m_strGranted + push(R"({"n":1})")}), 0);
    EXPECT_EQ(m_lstRequests[0], "POST " + kPath +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n"
                                    "Content-Type: application/json\r\nConnection: keep-alive\r\n"
                                    "Content-Length: 15\r\n\r\n{\n\t\"Type\":\t16\n}");
    EXPECT_TRUE(authorises(m_lstRequests[1], "POST"));

    EXPECT_EQ(renew({push(R"({"n":2})") + response("null")}), 0);
    EXPECT_THAT(m_lstRequests[0], AllOf(StartsWith("PUT " + kPath), EndsWith("{\n\t\"ID\":\t42\n}")));
    EXPECT_TRUE(authorises(m_lstRequests[0], "PUT"));
    const std::string strPort = std::to_string(static_cast<uint16_t>(m_oPeer.port()));
    EXPECT_THAT(g_oPushes.take(4), ElementsAre("127.0.0.1 " + push(R"({"n":1})"), strPort,
                                               "127.0.0.1 " + push(R"({"n":2})"), strPort));

    m_stAccount.eScheme = sim::EAuth::Basic;
    EXPECT_EQ(unsubscribe({challenge(), response("null")}), 0);
    EXPECT_THAT(m_lstRequests[1], AllOf(StartsWith("DELETE " + kPath), EndsWith("{\n\t\"ID\":\t42\n}")));
    EXPECT_TRUE(authorises(m_lstRequests[1], "DELETE"));
    EXPECT_TRUE(m_oPeer.seesClose());
    EXPECT_EQ(renew({}), 0);
}

TEST_F(PermanentSubscription, RefusedSubscriptionClosesTheConnection)
{
    const std::pair<std::vector<std::string>, int> astCases[] = {
        {{response(R"({"ID":1})", 3)}, 3},
        {{response("null", VELORAK_E_AUTH_FAILED)}, VELORAK_E_AUTH_FAILED},
        {{response("{}")}, -1},
        {{message("HTTP/1.1 200 OK", R"({"Response":{"StatusCode":0}})")}, -1},
        {{message("HTTP/1.1 200 OK", "{}")}, -1},
        {{challenge(), challenge()}, -1},
    };
    for (const auto& [lstAnswers, dwExpected] : astCases) {
        SCOPED_TRACE(lstAnswers[0]);
        EXPECT_EQ(subscribe(lstAnswers), dwExpected);
        EXPECT_TRUE(m_oPeer.seesClose());
        EXPECT_EQ(renew({}), 0);
    }
}

TEST_F(PermanentSubscription, OnlyAnUnknownSchemeKeepsItFromEnding)
{
    ASSERT_EQ(subscribe({m_strGranted}), 0);
    m_stAccount.eScheme = sim::EAuth::Unknown;
    EXPECT_EQ(subscribe({challenge()}), VELORAK_E_AUTH_FAILED);
    EXPECT_EQ(unsubscribe({challenge()}), VELORAK_E_AUTH_FAILED);
    EXPECT_EQ(renew({response("null", 7)}), 7);
    EXPECT_EQ(unsubscribe({response("null", 7)}), 7);
    EXPECT_TRUE(m_oPeer.seesClose());
    EXPECT_EQ(renew({}), 0);
}

TEST_F(PermanentSubscription, PeerThatClosesOrGoesSilentIsAFailure)
{
    m_pAlarm->setTimeout(3600, 0); // The close itself must end the wait.
    ASSERT_EQ(subscribe({m_strGranted}), 0);
    EXPECT_EQ(renew({""}), -1);
    EXPECT_EQ(renew({}), -1);

    ASSERT_EQ(subscribe({m_strGranted}), 0);
    m_pAlarm->setTimeout(1, 0);
    EXPECT_EQ(renew({"HTTP/1.1 200"}), -1);
}

TEST_F(PermanentSubscription, CanBeDestroyedWhileDataArrives)
{
    CWanAlarm::m_pfEventfuncAlarmCB = [](const std::string&, int, char* pszText) { g_oPushes.add(pszText); };
    ASSERT_EQ(subscribe({m_strGranted}), 0);
    std::thread oFlood([&] {
        while (sim::sendAll(m_oPeer.fd(), push("{}"))) {
        }
    });
    g_oPushes.take(50);
    m_pAlarm.reset();
    g_oPushes.take(0);
    shutdown(m_oPeer.fd(), SHUT_RDWR);
    oFlood.join();
    EXPECT_THAT(g_oPushes.items(), IsEmpty());
}

TEST_F(PermanentSubscription, AnswersAChallengeByItself)
{
    std::string strHeader;
    EXPECT_EQ(m_pAlarm->calcAuthInfo(challenge(), "PUT:", kPath, "url", strHeader), 1);
    EXPECT_TRUE(authorises(strHeader, "PUT"));
    EXPECT_EQ(m_oNonceCache.load().strNonce, m_stAccount.strNonce);
    EXPECT_EQ(m_pAlarm->calcAuthInfo("Negotiate", "PUT:", kPath, "url", strHeader), 0);
}

TEST(PersistentConnection, RequestNeedsAConnectionAndALapiPath)
{
    const CLogCapture oLog;
    std::string strReply;
    CHttpProtocol oProtocol;
    EXPECT_EQ(oProtocol.init(), -1);
    EXPECT_EQ(oProtocol.init("no address", 80), 0);
    EXPECT_EQ(oProtocol.httpGet("HTTP://camera/LAPI/x", "", strReply), -1);

    CPeer oPeer;
    EXPECT_EQ(oProtocol.init("127.0.0.1", oPeer.port()), 0);
    EXPECT_EQ(oProtocol.httpGet("HTTP://camera/other", "", strReply), -1);
    oProtocol.disConnect(0);
    EXPECT_TRUE(oPeer.seesClose());
}

TEST(PersistentConnection, InterruptedSendGoesOnAndClosedPeerRaisesNoSignal)
{
    const CLogCapture oLog;
    CPeer oPeer;
    CTCPSocket oSocket("127.0.0.1", oPeer.port());
    ASSERT_EQ(oSocket.init(), 0);
    ASSERT_EQ(oSocket.connectTo(), 0);

    // More than the socket buffers hold, so the signal finds the send part of the way through.
    const std::string strBytes = std::string(32 << 20, 'x') + "end";
    const auto pfnEarlier = signal(SIGUSR1, [](int) {});
    std::thread oSender(
        [&] { EXPECT_EQ(oSocket.sendData(static_cast<int>(strBytes.size()), strBytes.data()), 0); });
    std::string strReceived = oPeer.receive(1);
    pthread_kill(oSender.native_handle(), SIGUSR1);
    strReceived += oPeer.receive(strBytes.size() - 1);
    oSender.join();
    signal(SIGUSR1, pfnEarlier);
    EXPECT_TRUE(strReceived == strBytes);

    oPeer.hangUp();
    EXPECT_TRUE(eventually([&] { return oSocket.sendData(1, "x") == -1; }));
    EXPECT_EQ(oSocket.sendData(1, "x"), -1);
}

} // namespace
