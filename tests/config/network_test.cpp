#include "tests/config/config_fixtures.h"

using testing::ElementsAre;
using testing::FieldsAre;
using testing::StrEq;

namespace {

using Network = CDeviceTest;

const std::string kGetInterface = "GET /LAPI/V1.0/Network/Interfaces/1";
const std::string kPutInterface = "PUT /LAPI/V1.0/Network/Interfaces/1 ";
const std::string kAddress = R"({"Address":"10.0.0.5","Netmask":"255.0.0.0","Gateway":"10.0.0.1"})";

std::string interfaceWith(int dwAddressNum, const std::string& strAddresses)
{
    return R"({"ID":1,"Name":"eth0","MAC":"02:00:00:00:00:01","MTU":1400,"NegotiationMode":3,)"
           R"("IPv4":{"IPGetType":2,"PPPoE":{"LoginName":"lane"},"AddressNum":)" +
           std::to_string(dwAddressNum) + R"(,"AddressList":)" + strAddresses +
           R"(},"IPv6":{"IPGetType":4,"AddressNum":1,)"
           R"("AddressList":[{"PrefixLenth":64,"Address":"fd00::5","Gateway":"fd00::1"}]}})";
}

TEST_F(Network, InterfaceIsReadUpToItsRoomAndWrittenWithOneAddress)
{
    tagVELORAKNetworkInterfaceInfo stInterface = {};
    expectWire({
        {[&] { return outcome(VELORAK_GetNetworkConfig(m_lpUserID, &stInterface)); },
         {kGetInterface},
         {interfaceWith(-1, listOf(40, kAddress))}},
        {[&] { return outcome(VELORAK_ModifyNetworkConfig(m_lpUserID, &stInterface)); },
         {kPutInterface + interfaceWith(8, listOf(1, kAddress))}},
    });
    EXPECT_THAT(std::tie(stInterface.ID, stInterface.Name, stInterface.MTU, stInterface.NegotiationMode),
                FieldsAre(1, StrEq("eth0"), 1400, 3));
    EXPECT_THAT(stInterface.IPv4.AddressList[7],
                FieldsAre(StrEq("10.0.0.5"), StrEq("255.0.0.0"), StrEq("10.0.0.1")));
    EXPECT_THAT(stInterface.IPv6.AddressList[0], FieldsAre(64, StrEq("fd00::5"), StrEq("fd00::1")));
    EXPECT_THAT(stInterface.IPv6.AddressList[1], FieldsAre(0, StrEq(""), StrEq("")));
}

TEST_F(Network, ChangingTheAddressGivesEverythingElseBackAsItWasRead)
{
    tagVELORAKNetworkCfgInfo stOld = {};
    tagVELORAKNetworkCfgInfo stNew = {"", "255.255.0.0", "172.16.0.1"};
    std::fill(std::begin(stNew.Address), std::end(stNew.Address), '9');
    const std::string strNew =
        R"([{"Address":")" + std::string(64, '9') + R"(","Netmask":"255.255.0.0","Gateway":"172.16.0.1"}])";
    expectWire({
        {[&] { return outcome(VELORAK_GetNetworkCfgInfo(m_lpUserID, &stOld)); },
         {kGetInterface},
         {interfaceWith(1, listOf(1, kAddress))}},
        {[&] { return outcome(VELORAK_SetNetworkCfgInfo(m_lpUserID, &stNew)); },
         {kGetInterface, kPutInterface + interfaceWith(1, strNew)},
         {interfaceWith(1, listOf(1, kAddress))}},
    });
    EXPECT_THAT(stOld, FieldsAre(StrEq("10.0.0.5"), StrEq("255.0.0.0"), StrEq("10.0.0.1")));

    m_oCamera.answerNext(sim::success(interfaceWith(1, listOf(1, kAddress))));
    m_oCamera.answerNext(sim::refusal(9));
    EXPECT_EQ(outcome(VELORAK_SetNetworkCfgInfo(m_lpUserID, &stNew)), 9);
}

TEST_F(Network, InterfaceThatWasNotReadWholeIsNotWrittenBack)
{
    const std::pair<std::string, std::string> astCases[] = {
        {"null", "IPV4 All Info is NULL"},
        {R"({"IPv4":7})", "IPV4 Info is NULL"},
        {R"({"IPv4":{"AddressList":[]}})", "IPV6 All Info is NULL"},
        {R"({"IPv4":{"AddressList":[3,"x"]},"IPv6":{}})", "IPV6 Info is NULL"},
    };
    for (const auto& [strData, strLine] : astCases) {
        const tagVELORAKNetworkCfgInfo stNew = {};
        m_oCamera.answerNext(sim::success(strData));
        EXPECT_EQ(outcome(VELORAK_SetNetworkCfgInfo(m_lpUserID, &stNew)), VELORAK_E_FAILED) << strData;
        EXPECT_THAT(takeWire(m_oCamera), ElementsAre(kGetInterface));
        EXPECT_TRUE(m_oLog.has(strLine)) << strLine;
    }
}

TEST_F(Network, DNSCountPassesUnchangedWhileTheListHoldsTwo)
{
    const std::string strServer = R"({"AddressType":1,"IPAddress":"10.0.0.53","IPv6Address":"fd00::53"})";
    const tagVELORAKDNSInfo stNone = {};
    tagVELORAKDNSInfo astInfo[2] = {};
    expectWire({
        {[&] { return outcome(VELORAK_GetDevDNSInfo(m_lpUserID, &astInfo[0])); },
         {"GET /LAPI/V1.0/Network/DNS"},
         {R"({"Num":3,"DNSList":)" + listOf(3, strServer) + "}"}},
        {[&] { return outcome(VELORAK_SetDevDNSInfo(m_lpUserID, &astInfo[0])); },
         {"PUT /LAPI/V1.0/Network/DNS " + indented(R"({"Num":3,"DNSList":)" + listOf(2, strServer) + "}")}},
        {[&] { return outcome(VELORAK_SetDevDNSInfo(m_lpUserID, &stNone)); },
         {"PUT /LAPI/V1.0/Network/DNS {\n\t\"Num\":\t0,\n\t\"DNSList\":\t[]\n}"}},
    });
    EXPECT_THAT(astInfo[0].DNSList[1], FieldsAre(1, StrEq("10.0.0.53"), StrEq("fd00::53"), testing::Each(0)));
    EXPECT_EQ(memcmp(&astInfo[1], &stNone, sizeof stNone), 0);

    m_oCamera.answerNext(sim::success(R"({"Num":1})"));
    EXPECT_EQ(outcome(VELORAK_GetDevDNSInfo(m_lpUserID, &astInfo[0])), VELORAK_E_PARSE_FAILED);
}

TEST_F(Network, CloudStatusOnTheWire)
{
    tagVELORAKCloudInfo stInfo = {};
    expectWire(
        {{[&] { return outcome(VELORAK_GetDeviceCloudInfo(m_lpUserID, &stInfo)); },
          {"GET /LAPI/V1.0/Network/Cloud"},
          {R"({"Enabled":1,"EncryptEnabled":"2","Domain":"domain","UserName":"user","RandomCode":"random",
                      "DeviceName":"name","RegisterStatus":3,"ErrorCode":-4,"ActiveCode":"active",
                      "RedirectServer":"server"})"}}});
    EXPECT_THAT(stInfo, FieldsAre(1, 2, StrEq("domain"), StrEq("user"), StrEq("random"), StrEq("name"), 3, -4,
                                  StrEq("active"), StrEq("server")));
}

TEST_F(Network, ChannelRefreshSurvivesAChallengeAndReportsEveryFailure)
{
    const std::string strRequest = "GET /LAPI/V1.0/Manage/Channel";
    m_oCamera.on(strRequest, sim::success(R"({"Channel":[{"ID":"abcdefghijklmn000001","Name":"lane"}]})"));
    m_oCamera.changeNonce();
    EXPECT_EQ(device().updateChnInfo(), 0);
    EXPECT_THAT(takeWire(m_oCamera), ElementsAre(strRequest, strRequest));
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 1);

    m_oCamera.answerNext(sim::tagAnswer::http(200, ""));
    EXPECT_EQ(device().updateChnInfo(), VELORAK_E_FAILED);
    EXPECT_THAT(takeWire(m_oCamera), ElementsAre(strRequest));

    m_oCamera.on(strRequest, sim::success(R"({"Channel":[]})"));
    EXPECT_EQ(device().updateChnInfo(), VELORAK_E_FAILED);
    EXPECT_TRUE(m_oLog.has("Get channel list fail, retcode : 11, IP : 127.0.0.1"));
}

} // namespace
