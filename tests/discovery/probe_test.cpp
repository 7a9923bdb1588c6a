#include <thread>

#include "discovery/DiscoveryO.h"
#include "tests/discovery/network.h"

using namespace ns_QrnSDK;
using namespace std::chrono_literals;
using namespace testing;

namespace {

using Probe = CLanesTest;

const std::string kTypes = "(d:Types(dn:NetworkVideoTransmitter))";

TEST_F(Probe, BroadcastSendsBothProbesFromEachInterface)
{
    m_oLane1->answerProbes();
    m_oLane2->onHeard([&](const tagHeard& stHeard) {
        m_oLane2->replyByBroadcast(stHeard,
                                   envelope(relatesTo(stHeard.messageID()),
                                            "<d:TarvexoProbeMatches>" + probeMatch(kOnvif + "/name/loud") +
                                                "</d:TarvexoProbeMatches>"));
    });
    ASSERT_TRUE(VELORAK_Discovery("0.0.0.0", "0.0.0.0"));
    EXPECT_THAT(takeFound(4), UnorderedElementsAre("lane1 at 10.1.0.2", "lane1 at 10.1.0.2",
                                                   "loud at 10.2.0.2", "loud at 10.2.0.2"));

    const std::vector<tagHeard> lstFirst = m_oLane1->take(2);
    const std::vector<tagHeard> lstSecond = m_oLane2->take(2);
    ASSERT_EQ(routesOf(lstFirst), std::vector<std::string>(2, "10.1.0.1:3705 > 255.255.255.255"));
    ASSERT_EQ(routesOf(lstSecond), std::vector<std::string>(2, "10.2.0.1:3705 > 255.255.255.255"));
    const std::string strID = lstFirst[0].messageID();
    EXPECT_THAT(strID, MatchesRegex("urn:uuid:[0-9]{4,5}-6-d68a-1dd2-11b2-a105-010203040506"));
    for (const std::vector<tagHeard>& lstHeard : {lstFirst, lstSecond}) {
        EXPECT_EQ(lstHeard[0].strOutline, request(strID, "Probe", "d:Probe" + kTypes));
        EXPECT_EQ(lstHeard[1].strOutline, request(strID, "Probe", "d:TarvexoProbe" + kTypes));
    }
}

TEST_F(Probe, InterfaceFilterHoldsUntilTheNextPlainSearch)
{
    ASSERT_TRUE(VELORAK_DiscoveryByNIC("lane2", "0.0.0.0", "0.0.0.0"));
    EXPECT_EQ(m_oLane2->take(2).size(), 2U);
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.2", "10.1.0.2"));
    EXPECT_THAT(routesOf(m_oLane1->take(1)), ElementsAre("10.1.0.1:3705 > 10.1.0.2"));

    ASSERT_TRUE(VELORAK_Discovery("0.0.0.0", "0.0.0.0"));
    EXPECT_EQ(m_oLane1->take(2).size(), 2U);
}

TEST_F(Probe, NoAnswerToOneAddressIsLostHoweverFast)
{
    m_oLane1->answerProbes();
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(VELORAK_Discovery("10.1.0.2", "10.1.0.2"));
        ASSERT_THAT(takeFound(1), ElementsAre("lane1 at 10.1.0.2"));
    }
    const std::vector<tagHeard> lstHeard = m_oLane1->take(200);
    ASSERT_EQ(lstHeard.size(), 200U);
    EXPECT_THAT(lstHeard[0].messageID(), HasSubstr("-1-d68a-"));
    EXPECT_EQ(lstHeard[0].strOutline, request(lstHeard[0].messageID(), "Probe", "d:Probe" + kTypes));
}

TEST_F(Probe, ListenAddressSendsFromTheFirstLocalAddress)
{
    ASSERT_EQ(system("ip address add 10.1.0.9/16 dev lane1 label lane1:b"), 0);
    ASSERT_TRUE(VELORAK_DiscoveryByNIC("lane1:b", "10.1.0.2", "10.1.0.2"));
    Discovery_SetListenAddr("anything");
    ASSERT_TRUE(VELORAK_DiscoveryByNIC("lane1:b", "10.1.0.2", "10.1.0.2"));
    EXPECT_THAT(routesOf(m_oLane1->take(2)),
                UnorderedElementsAre("10.1.0.1:3705 > 10.1.0.2", "10.1.0.9:3705 > 10.1.0.2"));
}

TEST_F(Probe, OwnLinesReachTheLogWithoutALineEnd)
{
    // A listen address has the probe name the interfaces and the one that it sends from.
    Discovery_SetListenAddr("anything");
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.2", "10.1.0.2"));
    EXPECT_TRUE(m_oLog.has("local addr = [10.1.0.1] NicName = [lane1]"));
    EXPECT_TRUE(m_oLog.has("SendUcastSoap Local IP :10.1.0.1"));
    EXPECT_THAT(m_oLog.withControls(), IsEmpty());

    const CLogFile oFile;
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.2", "10.1.0.2"));
    EXPECT_THAT(oFile.text(), HasSubstr("SendUcastSoap Local IP :10.1.0.1"));
    EXPECT_THAT(oFile.withControls(), IsEmpty());
}

TEST_F(Probe, RangeIsSentInPacedBatches)
{
    m_oLane1->answerProbes();
    const CClock::time_point tStart = CClock::now();
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.70", "10.1.0.100"));
    EXPECT_GE(CClock::now() - tStart, 330ms);

    std::vector<std::string> lstExpected;
    for (int i = 70; i <= 100; ++i)
        lstExpected.push_back("10.1.0.1:3705 > 10.1.0." + std::to_string(i));
    const std::vector<tagHeard> lstHeard = m_oLane1->take(31);
    ASSERT_THAT(routesOf(lstHeard), UnorderedElementsAreArray(lstExpected));
    EXPECT_GE(lstHeard[15].tWhen - tStart, 110ms);
    EXPECT_GE(lstHeard[30].tWhen - tStart, 220ms);
    EXPECT_EQ(takeFound(31).size(), 31U);
}

TEST_F(Probe, RefusedAddressesAreSkippedAndNeverBroadcastTo)
{
    // The last address of network 1 is its broadcast address.
    ASSERT_TRUE(VELORAK_Discovery("10.1.255.255", "10.2.0.2"));
    EXPECT_THAT(routesOf(m_oLane2->take(1)), ElementsAre("10.2.0.1:3705 > 10.2.0.2"));
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.2", "10.1.0.2"));
    EXPECT_THAT(routesOf(m_oLane1->take(1)), ElementsAre("10.1.0.1:3705 > 10.1.0.2"));
}

TEST_F(Probe, SearchFromWhichNothingLeftFails)
{
    // The host has no route to these, and no interface of that name.
    EXPECT_EQ(outcome(VELORAK_Discovery("192.0.2.1", "192.0.2.40")), VELORAK_E_FAILED);
    EXPECT_EQ(outcome(VELORAK_Discovery("192.0.2.1", "192.0.2.1")), VELORAK_E_FAILED);
    EXPECT_EQ(outcome(VELORAK_DiscoveryByNIC("none", "0.0.0.0", "0.0.0.0")), VELORAK_E_FAILED);
    EXPECT_EQ(Discovery_SendProbe(0xFFFFFFFE, 0xFFFFFFFF), -1);
    EXPECT_EQ(Discovery_SendProbe(2, 1), 0); // There was nothing to send.
    EXPECT_THAT(m_oLane1->take(0), IsEmpty());
}

TEST_F(Probe, BadDatagramsGetNoReplyAndNoCallback)
{
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.2", "10.1.0.2"));
    const tagHeard stProbe = m_oLane1->take(1).at(0);
    const std::string strBad = probeMatch(kOnvif + "/name/bad");
    const std::string strWhole = probeMatches(stProbe.messageID(), strBad);
    std::string strNested;
    while (strNested.size() < 60000)
        strNested += "<x>";

    const std::string astrBad[] = {
        "",
        std::string("\0\xFF<\x0C", 4),
        strWhole.substr(0, strWhole.find("</d:ProbeMatches>")),
        probeMatches(stProbe.messageID(), strBad + std::string(70000, ' ')).substr(0, 65507),
        probeMatches(stProbe.messageID(), strBad + strNested),
        "POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n",
        "GET / HTTP/1.1\r\n\r\n",
        "<html/>",
        envelope("", "<d:Probe/>"),
        envelope("", "<d:Hello/>"),
        envelope(relatesTo(stProbe.messageID()), "<a:ProbeMatches>" + strBad + "</a:ProbeMatches>"),
        probeMatches("urn:uuid:8888-6-d68a-1dd2-11b2-a105-010203040506", strBad),
    };
    for (const std::string& strDatagram : astrBad) {
        m_oLane1->reply(stProbe, strDatagram);
        m_oLane1->reply(stProbe, probeMatches(stProbe.messageID(), probeMatch(kOnvif + "/name/good")));
        ASSERT_THAT(takeFound(1), ElementsAre("good at 10.1.0.2")) << strDatagram.substr(0, 600);
    }

    // Any reply would have come before this probe.
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.64", "10.1.0.64"));
    EXPECT_THAT(routesOf(m_oLane1->take(1)), ElementsAre("10.1.0.1:3705 > 10.1.0.64"));
}

TEST_F(Probe, BadArgumentsAreRefused)
{
    const std::pair<const char*, const char*> astCases[] = {
        {nullptr, "10.1.0.2"},     {"10.1.0.2", nullptr},    {"0.0.0.0", "10.1.0.2"},
        {"10.1.0.2 ", "10.1.0.2"}, {"10.1.0.3", "10.1.0.2"}, {"10.1.0.1", "10.1.8.2"},
        {"10.1.0.2", "camera"},
    };
    for (const auto& [pszBegin, pszEnd] : astCases) {
        EXPECT_EQ(outcome(VELORAK_Discovery(pszBegin, pszEnd)), VELORAK_E_INVALID_PARAM);
        EXPECT_EQ(outcome(VELORAK_DiscoveryByNIC("lane1", pszBegin, pszEnd)), VELORAK_E_INVALID_PARAM);
    }
    EXPECT_EQ(outcome(VELORAK_DiscoveryByNIC(nullptr, "0.0.0.0", "0.0.0.0")), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(outcome(VELORAK_ModifyDeviceAddr(nullptr)), VELORAK_E_INVALID_PARAM);
}

TEST_F(Probe, LongestRangeIsAcceptedAndCleanupCutsItShort)
{
    std::thread oSearch([] { EXPECT_FALSE(VELORAK_Discovery("10.1.0.1", "10.1.8.1")); });
    m_oLane1->take(1);
    EXPECT_TRUE(VELORAK_Cleanup());
    oSearch.join();
}

TEST_F(Probe, HostsRandomSequenceIsLeftAlone)
{
    srand(7);
    const int dwExpected = rand();
    srand(7);
    m_oLane1->answerProbes();
    ASSERT_FALSE(VELORAK_Discovery("192.0.2.1", "192.0.2.1")); // No route
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.2", "10.1.0.2"));
    takeFound(1);
    EXPECT_EQ(rand(), dwExpected);
}

TEST(MessageID, ChangesWithTheSecond)
{
    std::string strID;
    EXPECT_TRUE(eventually([&] { return (strID = GenUuid(1)) == GenUuid(1); }));
    EXPECT_TRUE(eventually([&] { return GenUuid(1) != strID; }));
}

} // namespace
