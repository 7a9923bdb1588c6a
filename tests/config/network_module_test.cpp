#include "config/network_LAPI.h"
#include "tests/config/config_fixtures.h"

using namespace ns_QrnSDK;
using testing::ElementsAre;
using testing::FieldsAre;

namespace {

using NetworkModule = CModuleTest<CNetWorkLAPI>;

std::string cardsWith(size_t uCards, size_t uAddresses)
{
    const std::string strCard =
        R"({"ID":2,"Name":"eth1","WorkMode":3,"IsInnerNIC":1,"InnerNICIPAddress":"172.16.0.1",
            "InnerNICNetmask":"255.255.0.0","InnerNICName":"inner","MTU":1400,"MAC":"02:00:00:00:00:01",
            "NegotiationMode":4,
            "IPv4":{"IPGetType":5,"AddressNum":20,"PPPoE":{"LoginName":"lane","PIN":"1234"},"AddressList":)" +
        listOf(uAddresses, R"({"Address":"10.0.0.5","Gateway":"10.0.0.1","Netmask":"255.0.0.0"})") +
        R"(},"IPv6":{"IPGetType":6,"AddressNum":12,"AddressList":)" +
        listOf(uAddresses, R"({"Address":"fd00::5","Gateway":"fd00::1","PrefixLenth":64})") + "}}";
    return R"({"Num":130,"DefaultRouteNIC":7,"WorkMode":8,"NetworkInterfaceList":)" +
           listOf(uCards, strCard) + "}";
}

TEST_F(NetworkModule, InterfacesComeBackAsTheyWereReadUpToTheirRoom)
{
    std::vector<tagVELORAKNetworkCardsInfo> lstCards(2);
    expectWire({
        {[&] { return m_oModule.getNetworkCardInfo(&lstCards[0]); },
         {"GET /LAPI/V1.0/Network/Interfaces"},
         {cardsWith(130, 12)}},
        {[&] { return m_oModule.setNetworkCardInfo(&lstCards[0]); },
         {"PUT /LAPI/V1.0/Network/Interfaces " + indented(cardsWith(128, 8))}},
        {[&] { return m_oModule.setNetworkCardInfo(&lstCards[1]); },
         {"PUT /LAPI/V1.0/Network/Interfaces " +
          indented(R"({"Num":0,"DefaultRouteNIC":0,"WorkMode":0,"NetworkInterfaceList":[]})")}},
    });
}

TEST_F(NetworkModule, OnlyAMissingListEndsTheReadOfInterfaces)
{
    const auto pstCards = std::make_unique<tagVELORAKNetworkCardsInfo>();
    m_oCamera.answerNext(sim::success("{}"));
    EXPECT_EQ(m_oModule.getNetworkCardInfo(pstCards.get()), VELORAK_E_PARSE_FAILED);

    m_oCamera.answerNext(
        sim::success(R"({"NetworkInterfaceList":[{"ID":1,"IPv6":{}},{"ID":2,"IPv4":{}},{"ID":3}]})"));
    EXPECT_EQ(m_oModule.getNetworkCardInfo(pstCards.get()), VELORAK_E_PARSE_FAILED);
    const auto& astList = pstCards->NetworkInterfaceList;
    EXPECT_THAT(std::tie(astList[0].ID, astList[1].ID, astList[2].ID), FieldsAre(1, 2, 0));
}

TEST_F(NetworkModule, CapabilityListsAreBoundByTheirCountAndTheirRoom)
{
    tagstVELORAKNICCapInfo astInfo[2] = {};
    expectWire({{[&] { return m_oModule.getDevNICCap(&astInfo[0]); },
                 {"GET /LAPI/V1.0/Network/Capabilities"},
                 {R"({"WorkModeNum":3,"WorkModeList":[1,"2",3,4,5],"NICNum":2,"PortWorkModeNum":-1,
                      "PortWorkModeList":)" +
                  listOf(40, "9") + "}"}}});
    EXPECT_THAT(astInfo[0],
                FieldsAre(3, ElementsAre(1, 2, 3, 0, 0, 0, 0, 0), 2, UINT32_MAX, testing::Each(9)));
    EXPECT_EQ(astInfo[1].WorkModeNum, 0U);
}

TEST_F(NetworkModule, BandwidthIsSummedOnlyWhenComplete)
{
    const std::string strUsed =
        R"("Live":{"Input":1,"Output":10},"ReplayAndDownload":{"Input":2,"Output":20})";
    tagstVELORAKBandWithInfo stInfo = {};
    m_oCamera.answerNext(sim::success("{" + strUsed + "}"));
    EXPECT_EQ(m_oModule.getNetWorkBandWidth(&stInfo), VELORAK_E_PARSE_FAILED);
    EXPECT_THAT(stInfo.Input, FieldsAre(0, 1, 2, 0));
    m_oCamera.takeRequests();

    expectWire(
        {{[&] { return m_oModule.getNetWorkBandWidth(&stInfo); },
          {"GET /LAPI/V1.0/Network/BandWidth"},
          {"{" + strUsed + R"(,"Free":{"Input":4,"Output":40},"StreamNum":{"Current":5,"Total":6}})"}}});
    EXPECT_THAT(stInfo, FieldsAre(FieldsAre(7, 1, 2, 4), FieldsAre(70, 10, 20, 40), 5, 6));
}

TEST_F(NetworkModule, PortMissingFromTheReplyKeepsItsValue)
{
    tagVELORAKNetworkPortsInfo stPorts = {1, 443, 3};
    expectWire({
        {[&] { return m_oModule.getDevPort(&stPorts); },
         {"GET /LAPI/V1.0/Network/Ports"},
         {R"({"HTTPPort":8080,"RTSPPort":"554"})"}},
        {[&] { return m_oModule.setDevPort(&stPorts); },
         {"PUT /LAPI/V1.0/Network/Ports " + indented(R"({"HTTPPort":8080,"HTTPSPort":443,"RTSPPort":554})")}},
    });
    EXPECT_THAT(stPorts, FieldsAre(8080, 443, 554));
}

TEST_F(NetworkModule, TelnetGoesToPort80)
{
    REQUIRE_OWN_NETWORK();
    sim::CCamera oPort80("127.0.0.1", 80);
    oPort80.answerNext(sim::success());
    EXPECT_EQ(m_oModule.enableTelnet(1), 0);
    EXPECT_THAT(takeWire(oPort80), ElementsAre(R"(PUT /LAPI/V1.0/Network/Telnet {"Enabled":1})"));
}

} // namespace
