// What the device object and its request layer do beyond forwarding.
#include "core/lapi_manager.h"
#include "core/login_manager.h"
#include "core/sigleObject.h"
#include "tests/support/fixtures.h"

namespace {

using namespace ns_QrnSDK;
using namespace testing;
using Device = CDeviceTest;

TEST_F(Device, KeepAliveReportsTheSessionIfTheReplyHasOne)
{
    uint32_t udwSession = 0;
    device().getSession(udwSession);
    EXPECT_EQ(udwSession, 1001U);

    const auto keepAlive = [&] { return device().keepAlive(udwSession); };
    expectWire({
        {keepAlive, {"PUT /LAPI/V1.0/System/Security/KeepAlive  "}, {R"({"Session":4000000000})"}},
        {keepAlive, {"PUT /LAPI/V1.0/System/Security/KeepAlive  "}},
    });
    EXPECT_EQ(udwSession, 4000000000U);
}

TEST_F(Device, BasicInformationFillsTheRecordAndSetsTheDeviceType)
{
    m_oCamera.answerNext(
        sim::success(R"({"DeviceModel":"model","SerialNumber":")" + std::string(40, 's') + R"(",
        "MAC":"mac","FirmwareVersion":"firm","HardewareID":"hard","UbootVersion":"boot","Address":"address",
        "Netmask":"mask","Gateway":"gate","BuildDate":{"Year":2024,"Month":5,"Day":6,"Hour":7,"Minute":8}})"));
    tagVELORAKDeviceBaseInfo stInfo = {};
    copyText(stInfo.szManufacturer, "kept");
    EXPECT_EQ(device().getLoginInfo().m_dwDevType, 0);
    ASSERT_EQ(device().getDeviceInfo(&stInfo), 0);

    EXPECT_THAT((std::vector<std::string>{stInfo.szDeviceModel, stInfo.szSerialNumber, stInfo.szMAC,
                                          stInfo.szFirmwareVersion, stInfo.szHardwareID,
                                          stInfo.szUbootVersion, stInfo.szAddress, stInfo.szNetmask,
                                          stInfo.szGateway, stInfo.szManufacturer}),
                ElementsAre("model", std::string(31, 's'), "mac", "firm", "hard", "boot", "address", "mask",
                            "gate", "kept"));
    EXPECT_THAT((std::vector{stInfo.dwBuildYear, stInfo.dwBuildMonth, stInfo.dwBuildDay, stInfo.dwBuildHour,
                             stInfo.dwBuildMinute}),
                ElementsAre(2024, 5, 6, 7, 8));
    EXPECT_EQ(device().getLoginInfo().m_dwDevType, 1);
}

TEST_F(Device, PublicKeyFallsBackToTheOlderRequest)
{
    CLoginInfo oLogin = device().getLoginInfo();
    const auto key = [&] {
        return std::tuple(oLogin.m_strRSAPublicKeyE, oLogin.m_strRSAPublicKeyN, oLogin.m_dwRSAKeySource);
    };
    ASSERT_EQ(device().getRSAPublicKey(oLogin), 0);
    EXPECT_THAT(key(), FieldsAre("65537", "3233", 2));

    m_oCamera.answerNext(sim::refusal(9));
    m_oCamera.on("GET /LAPI/V1.0/System/Security/RSA", sim::success(R"({"RSAPublicKeyN":"77"})"));
    ASSERT_EQ(device().getRSAPublicKey(oLogin), 0);
    EXPECT_THAT(key(), FieldsAre("65537", "77", 0));
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 2) << "only the newer request starts without a nonce";
}

TEST_F(Device, ChannelsAreNumberedByTheirResourceCode)
{
    m_oCamera.setScheme(sim::EAuth::None);
    CChannelMap mapChannels;
    const auto list = [&](const sim::tagAnswer& stAnswer) {
        m_oCamera.on("GET /LAPI/V1.0/Manage/Channel", stAnswer);
        const CLoginInfo oLogin = device().getLoginInfo();
        return CLapiManager::GetChannelList(oLogin, oLogin.m_strAuthHeader, mapChannels);
    };
    EXPECT_EQ(list(sim::tagAnswer::hangUp()), VELORAK_E_FAILED);
    EXPECT_EQ(list(sim::refusal(9)), 9);
    EXPECT_EQ(list(sim::success("{}")), VELORAK_E_FAILED);
    EXPECT_EQ(list(sim::success(R"({"Channel":[]})")), VELORAK_E_NO_CHANNEL);
    EXPECT_EQ(list(sim::success(R"({"Channel":[{"ID":"zzzzzzzzzzzzzz0a","Name":"in","Online":1},
                                               {"ID":"f","Name":"out","Bound":1},{"ID":"e"}]})")),
              0);

    EXPECT_THAT(mapChannels, ElementsAre(Pair(0, FieldsAre(0, 1, "out", "f")),
                                         Pair(10, FieldsAre(1, 0, "in", "zzzzzzzzzzzzzz0a"))));
    EXPECT_EQ(m_oCamera.takeRequests().at(0).header("authorization"), R"(Digest nonce="5f3a9c01")");
}

TEST_F(Device, QueryHandleLeadsToItsDeviceWhileThatIsLoggedIn)
{
    int dwHandle = 0;
    device().insertQueryMap(&dwHandle, std::make_unique<CBaseQuery>());
    EXPECT_NE(device().getFindHandle(&dwHandle), nullptr);
    device().eraseFindHandle(&dwHandle);
    EXPECT_EQ(device().getFindHandle(&dwHandle), nullptr);

    sdkContext().insertDevQryHandle(&dwHandle, &device());
    EXPECT_EQ(sdkContext().getDeviceHandle(&dwHandle).get(), m_lpUserID);
    VELORAK_Logout(m_lpUserID);
    EXPECT_EQ(sdkContext().getDeviceHandle(&dwHandle), nullptr);
}

TEST(RequestLayer, SupportDependsOnFunctionAndFirmware)
{
    const CLogCapture oLog;
    const std::tuple<const char*, const char*, int> astCases[] = {
        {"VELORAK_GateControl", "QMTP_4402", 0},
        {"VELORAK_EmptyBlockAllowList", "QMTP_4402", VELORAK_E_NOT_SUPPORTED},
        {"VELORAK_EmptyBlockAllowList", "QMTP_4403", 0},
        {"VELORAK_GateControl", "QMTR-G3303", VELORAK_E_NOT_SUPPORTED},
        {"VELORAK_gatecontrol", "QMTR-G3301", VELORAK_E_NOT_SUPPORTED},
    };
    for (const auto& [pszFunction, pszFirmware, dwExpected] : astCases)
        EXPECT_EQ(
            CLapiManager::checkSupportFunc(pszFunction, CLapiManager::convertToVersionType(pszFirmware)),
            dwExpected)
            << pszFunction << " on " << pszFirmware;
}

TEST(RequestLayer, CamerasCountChannelsFromZero)
{
    CLapiManager oLayer;
    CLoginInfo oLogin;
    for (const auto& [dwDevType, dwChannel, dwExpected] :
         {std::tuple{1, 5, 4}, {3, 1, 0}, {2, INT32_MIN, 0}, {0, 5, 5}, {4, -3, -3}}) {
        oLogin.m_dwDevType = dwDevType;
        oLayer.setLoginInfo(oLogin);
        EXPECT_EQ(oLayer.convIPCChannelID(dwChannel), dwExpected) << dwDevType;
    }
}

TEST(LoginManager, NullHandleChangesNothing)
{
    CLoginManager oManager;
    EXPECT_EQ(oManager.setDevLoginParamV2(&oManager, "a", "b", "c", 80, VELORAK_LOGIN_PROTO_LAPI), 0);
    EXPECT_EQ(oManager.setDevLoginParamV2(nullptr, "x", "y", "z", 81, VELORAK_LOGIN_PROTO_LAPI), 101);
    EXPECT_THAT(std::tie(oManager.m_lpUserID, oManager.m_strDevIP, oManager.m_strUserName,
                         oManager.m_strPassword, oManager.m_dwPort, oManager.m_bParamSet),
                FieldsAre(&oManager, "a", "b", "c", 80, 1));
}

} // namespace
