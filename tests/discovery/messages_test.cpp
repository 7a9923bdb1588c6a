// Datagrams in and out, without a network.
#include "base/sockets.h"
#include "base/text.h"
#include "discovery/DiscoveryO.h"
#include "tests/discovery/xml.h"
#include "tests/support/helpers.h"

using namespace ns_QrnSDK;
using namespace testing;

namespace {

const sockaddr_in kSender = ipv4Endpoint(0xC0000207, 3702);

class DiscoveryMessages : public Test
{
protected:
    DiscoveryMessages()
    {
        m_oEngine.SetMessageID("id");
        m_oEngine.SetCallBack(
            [](tagVELORAKDiscoveryDevInfo* pstInfo, void* pThis) {
                static_cast<DiscoveryMessages*>(pThis)->m_lstFound.push_back(*pstInfo);
            },
            this);
    }

    std::vector<tagVELORAKDiscoveryDevInfo> serve(const std::string& strDatagram)
    {
        m_oEngine.ServeDatagram(strDatagram, kSender);
        return std::exchange(m_lstFound, {});
    }
    tagVELORAKDiscoveryDevInfo found(const std::string& strMatch)
    {
        return serve(probeMatches("id", strMatch)).at(0);
    }

    CLogCapture m_oLog;
    CDiscovery m_oEngine;
    std::vector<tagVELORAKDiscoveryDevInfo> m_lstFound;
};

TEST_F(DiscoveryMessages, ScopesFillTheRecord)
{
    std::string strScopes = "\n  ";
    for (const std::string strScope :
         {"/name/Lane 1 &amp; 入口", "/name/second", "/hardware/HW-2", "/type/IPC", "/macaddr/48ea63000001",
          "/version/V1.0\t", "/serial/SN-1", "/register_server/x", "/manufacturer/Maker", "/ActiveCode/AC"})
        strScopes += kOnvif + strScope + " ";
    const tagVELORAKDiscoveryDevInfo stInfo =
        found(probeMatch(strScopes + kOnvif + "/CloudUserName/" + std::string(100, 'c')));

    EXPECT_STREQ(stInfo.szIPv4Address, "192.0.2.7");
    EXPECT_STREQ(stInfo.szDevName, "Lane 1 & 入口");
    EXPECT_STREQ(stInfo.szDevModel, "HW-2");
    EXPECT_STREQ(stInfo.szMACAddress, "48ea63000001");
    EXPECT_STREQ(stInfo.szSoftwareVersion, "V1.0");
    EXPECT_STREQ(stInfo.szDevSerailNum, "SN-1");
    EXPECT_STREQ(stInfo.szManuFacturer, "Maker");
    EXPECT_STREQ(stInfo.szActiveCode, "AC");
    EXPECT_EQ(stInfo.szCloudUserName, std::string(63, 'c'));
    EXPECT_EQ(stInfo.dwDevType, 1);
}

TEST_F(DiscoveryMessages, TypesAndPorts)
{
    const std::pair<std::string, int> astTypes[] = {
        {"/type/IPC/Economic_FishEye", 3},    {"/type/IPC " + kOnvif + "/type/FishEyeIPC", 2},
        {"/type/Net_Video_Recorder", 101},    {"/type/Net_Video_Recorder_Backup", 102},
        {"/other/Network_VMS", 501},          {"/other/IPC", 0},
        {"/type/NetworkVideoTransmitter", 0}, {"", 0},
    };
    for (const auto& [strScope, dwType] : astTypes)
        EXPECT_EQ(found(probeMatch(kOnvif + strScope)).dwDevType, dwType) << strScope;

    const std::pair<std::string, int> astPorts[] = {
        {"http://10.0.0.1/onvif", 80},
        {"http://10.0.0.1:8080/onvif http://10.0.0.2:81/", 8080},
        {"http://10.0.0.1/onvif http://10.0.0.2:81/", 80},
        {"http://10.0.0.1:", 80},
        {"http://", 80},
        {"a:81", 81},
        {"", 80},
    };
    for (const auto& [strXAddrs, dwPort] : astPorts)
        EXPECT_EQ(found(probeMatch("no scope", strXAddrs)).dwPort, dwPort) << strXAddrs;
}

TEST_F(DiscoveryMessages, IncompleteMatchesAreSkipped)
{
    const auto lstFound = serve(probeMatches(
        "id", probeMatch(kOnvif + "/name/1") + "<d:ProbeMatch><d:Scopes>x</d:Scopes></d:ProbeMatch>" +
                  "<d:ProbeMatch><d:XAddrs>x</d:XAddrs></d:ProbeMatch><d:ProbeMatch/>" +
                  "<d:ProbeMatch><d:XAddrs>x</d:XAddrs><d:Scopes i:nil='true'/></d:ProbeMatch>" +
                  probeMatch(kOnvif + "/name/2")));
    ASSERT_EQ(lstFound.size(), 2U);
    EXPECT_STREQ(lstFound[0].szDevName, "1");
    EXPECT_STREQ(lstFound[1].szDevName, "2");
}

TEST_F(DiscoveryMessages, HeaderDecidesWhetherAnAnswerCounts)
{
    const std::string strOurs = relatesTo("id");
    const std::pair<std::string, size_t> astCases[] = {
        {"<a5:RelatesTo>id</a5:RelatesTo>", 1},
        {relatesTo("old") + "<a5:RelatesTo>id</a5:RelatesTo>", 0},
        {"<a:RelatesTo/>", 0},
        {"", 0},
        {strOurs + "<a:To s:mustUnderstand='true'>x</a:To><a5:Action s:mustUnderstand='1'>x</a5:Action>", 1},
        {strOurs + "<d:Other s:mustUnderstand='true'/>", 0},
        {strOurs + "<d:AppSequence s:mustUnderstand='true' InstanceId='1'></d:AppSequence>", 1},
        {strOurs + "<o:AppSequence xmlns:o='urn:o' InstanceId='1x'/>", 0},
        {strOurs + "<AppSequence InstanceId='1x'/>", 0},
        {strOurs + "<wsd-AppSequence InstanceId='1x'/>", 0},
    };
    for (const auto& [strHeader, uCount] : astCases)
        EXPECT_EQ(
            serve(envelope(strHeader, "<d:ProbeMatches>" + probeMatch("x") + "</d:ProbeMatches>")).size(),
            uCount)
            << strHeader;

    m_oEngine.SetMessageID("");
    EXPECT_THAT(serve(probeMatches("", probeMatch("x"))), IsEmpty());
}

TEST_F(DiscoveryMessages, ReaderIsLenientExceptWhereItMustNotBe)
{
    const std::string strGood = "<d:XAddrs>h:81</d:XAddrs><d:Scopes>x</d:Scopes>";
    const std::pair<std::string, bool> astCases[] = {
        {">" + strGood + "<d:XAddrs>h:82</d:XAddrs>", true},
        {"><v:More xmlns:v='urn:v'><d:XAddrs>h:82</d:XAddrs></v:More>" + strGood, true},
        {"><v:More xmlns:v='urn:v' s:mustUnderstand='true'/>" + strGood, false},
        {"><s:More/>" + strGood, false},
        {" i:type='d:ProbeMatchType'>" + strGood, true},
        {" i:type='d:HelloType'>" + strGood, false},
        {"><d:XAddrs i:type='d:Any'>h:81</d:XAddrs><d:Scopes i:type='d:Any'>x</d:Scopes>", true},
        {"><d:XAddrs ref='x'/><d:Scopes>x</d:Scopes><d:UriListType id='x'>h:81</d:UriListType>", true},
        {">" + strGood + "<d:MetadataVersion>one</d:MetadataVersion>", false},
    };
    for (const auto& [strRest, bRead] : astCases) {
        const auto lstFound =
            serve(probeMatches("id", probeMatch("x") + "<d:ProbeMatch" + strRest + "</d:ProbeMatch>"));
        EXPECT_EQ(lstFound.size(), bRead ? 2U : 0U) << strRest;
        EXPECT_TRUE(lstFound.empty() || lstFound.back().dwPort == 81) << strRest;
    }
}

TEST_F(DiscoveryMessages, EachOperationIsTakenOrRefused)
{
    const auto fnServe = [&](const std::string& strName) {
        return m_oEngine.ServeDatagram(envelope(relatesTo("id"), "<d:" + strName + "/>"), kSender);
    };
    for (const char* pszName : {"Hello", "Bye", "Resolve", "ResolveMatches", "Unknown"})
        EXPECT_EQ(fnServe(pszName), SOAP_FAULT) << pszName;
    for (const char* pszName :
         {"Probe", "ProbeMatches", "TarvexoProbe", "TarvexoProbeMatches", "SetDeviceAddrReq",
          "SetDefaultCfgReq", "SetDefaultCfgRsp", "SetDefaultPasswdReq", "SetDefaultPasswdRsp"})
        EXPECT_EQ(fnServe(pszName), SOAP_OK) << pszName;
}

TEST_F(DiscoveryMessages, WriterDeclaresItsPrefixesAndLeavesOutNullMembers)
{
    tns__OpUserInfo stUser;
    tns__SetDefaultPasswdReqType stRequest;
    stRequest.OpUserInfo = &stUser;
    stRequest.PasswordAuthCode = const_cast<char*>("code");
    CSoapContext oWriter;
    ASSERT_EQ(soap2kvr_send___tns__SetDefaultPasswdReqOp(oWriter.get(), "soap.udp://127.0.0.1:3702", nullptr,
                                                         &stRequest),
              SOAP_OK);
    const std::string strDatagram = oWriter.takeOutput();
    EXPECT_EQ(outline(strDatagram), "s:Envelope(s:Body(d:SetDefaultPasswdReq(d:OpUserInfo(d:MsgSeq(0))"
                                    "d:PasswordAuthCode(code))))");
    std::string strPattern = "<SOAP-ENV:Envelope";
    for (const char* pszPrefix : {"SOAP-ENV", "SOAP-ENC", "xsi", "xsd", "xop", "wsa", "tns", "dn", "wsa5"})
        strPattern += formatText(" xmlns:%s=\"[^\"]+\"", pszPrefix);
    EXPECT_THAT(strDatagram, ContainsRegex(strPattern + ">"));

    CSoapContext oReader;
    oReader.setInput(strDatagram, kSender);
    struct __tns__HelloOp stHello;
    EXPECT_EQ(soap2kvr_recv___tns__HelloOp(oReader.get(), &stHello), SOAP_NO_METHOD);
}

} // namespace
