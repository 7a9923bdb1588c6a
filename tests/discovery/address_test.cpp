#include <climits>
#include <cstring>
#include <future>

#include "base/build_settings.h"
#include "base/text.h"
#include "tests/discovery/network.h"

using namespace ns_QrnSDK;
using namespace testing;

namespace {

using AddressChange = CLanesTest;

const tagVELORAKModifyDevAddrInfo kChange = {"a<&>b",         "ab",   "10.1.0.50", "10.1.0.254",
                                             "255.255.255.0", "SN-1", "ID-1"};

int change(const tagVELORAKModifyDevAddrInfo& stChange = kChange)
{
    return outcome(VELORAK_ModifyDeviceAddr(&stChange));
}

void answerWith(CLane& oLane, const std::string& strResult)
{
    oLane.onHeard([&oLane, strResult](const tagHeard& stHeard) {
        oLane.reply(stHeard, addressAnswer("another", "256"));
        oLane.reply(stHeard,
                    envelope("", "<d:SetDeviceAddrRsp><d:result>256</d:result></d:SetDeviceAddrRsp>"));
        oLane.reply(stHeard, addressAnswer(textIn(stHeard.strOutline, "d:DeviceSerialNo"), strResult));
    });
}

std::string codeOf(std::initializer_list<int> lstMixed)
{
    std::string strCode;
    for (const int dwMixed : lstMixed) {
        strCode += static_cast<char>(dwMixed / 16 * kAuthCodeFactor + kAuthCodeOffset);
        strCode += static_cast<char>(dwMixed % 16 * kAuthCodeFactor + kAuthCodeOffset);
    }
    return strCode;
}

TEST_F(AddressChange, AcceptedOnTheFirstNetworkGoesNoFurther)
{
    answerWith(*m_oLane1, "256");
    ASSERT_EQ(change(), 0);
    ASSERT_EQ(change(), 0);

    const std::vector<tagHeard> lstHeard = m_oLane1->take(2);
    ASSERT_EQ(routesOf(lstHeard), std::vector<std::string>(2, "10.1.0.1:3706 > 255.255.255.255"));
    EXPECT_THAT(lstHeard[1].messageID(), HasSubstr("-2-d68a-"));
    const int dwFirstSeq = std::stoi(textIn(lstHeard[0].strOutline, "d:MsgSeq"));
    EXPECT_GE(dwFirstSeq, 10000);
    EXPECT_EQ(lstHeard[1].strOutline,
              request(lstHeard[1].messageID(), "SetDeviceAddrReq",
                      "d:SetDeviceAddrReq(d:OpUserInfo(d:UserName(a<&>b)d:AuthCode(" +
                          codeOf({'a' ^ kAuthCodeKey, 'b' ^ kAuthCodeKey ^ 0xFF}) + ")d:UserId()d:MsgSeq(" +
                          std::to_string(dwFirstSeq + 1) +
                          "))d:DeviceInfo(d:DeviceSerialNo(SN-1)d:DeviceId(ID-1))"
                          "d:DeviceAddrInfo(d:DeviceIpaddr(10.1.0.50)d:DeviceIpMask(255.255.255.0)"
                          "d:DefaultGW(10.1.0.254)))"));
    EXPECT_THAT(m_oLane2->take(0), IsEmpty());
}

TEST_F(AddressChange, AnswerByBroadcastOnTheSecondNetworkCounts)
{
    m_oLane2->onHeard(
        [&](const tagHeard& stHeard) { m_oLane2->replyByBroadcast(stHeard, addressAnswer("SN-1", "256")); });
    EXPECT_EQ(change(), 0);
    EXPECT_EQ(m_oLane1->take(1).size(), 1U);
    EXPECT_THAT(routesOf(m_oLane2->take(1)), ElementsAre("10.2.0.1:3706 > 255.255.255.255"));
}

TEST_F(AddressChange, AnyOtherResultIsAFailure)
{
    const std::pair<std::string, int> astCases[] = {
        {"261", VELORAK_E_AUTH_FAILED}, {"262", VELORAK_E_MODIFY_ADDR_REFUSED},
        {"257", VELORAK_E_FAILED},      {"999", VELORAK_E_FAILED},
        {"0", VELORAK_E_FAILED},        {"", VELORAK_E_FAILED},
    };
    for (const auto& [strResult, dwExpected] : astCases) {
        answerWith(*m_oLane1, strResult);
        EXPECT_EQ(change(), dwExpected) << strResult;
    }
    EXPECT_THAT(m_oLane2->take(0), IsEmpty());
}

TEST_F(AddressChange, UnansweredTimesOutWhateverThePreviousCameTo)
{
    answerWith(*m_oLane1, "256");
    ASSERT_EQ(change(), 0);
    m_oLane1->take(1);

    ASSERT_EQ(Discovery_SendProbeByNIC("lane2", 2, 1), 0);
    EXPECT_EQ(change(), VELORAK_E_FAILED);
    EXPECT_TRUE(m_oLog.has("VELORAK_ModifyDeviceAddr. Discovery fail, retcode : 114"));
    EXPECT_EQ(m_oLane2->take(1).size(), 1U);
    EXPECT_THAT(m_oLane1->take(0), IsEmpty());
}

TEST_F(AddressChange, ChangeThatCannotBeSentFails)
{
    const tagDiscoveryDevAddrInfo stRecord = {};
    ASSERT_EQ(Discovery_SendProbeByNIC("none", 2, 1), 0);
    EXPECT_EQ(Discovery_ModifyDeviceAddr(&stRecord), -1);
    EXPECT_EQ(change(), VELORAK_E_FAILED);
    EXPECT_TRUE(m_oLog.has("VELORAK_ModifyDeviceAddr. Discovery fail, retcode : -1"));
}

// The listener alone receives the answer: on its own thread a change could but wait out its time.
TEST_F(AddressChange, ChangeOnTheThreadOfItsAnswerFailsAtOnce)
{
    answerWith(*m_oLane1, "256");
    static constexpr int kNone = INT_MIN; // until the second change has returned
    static std::atomic<int> s_dwSecond = kNone;
    // The listener writes this line as it takes the answer.
    CLogCapture::watch([](const char* pszMessage) {
        if (strstr(pszMessage, "SetDeviceAddrRspOp succeed") && s_dwSecond == kNone)
            s_dwSecond = change();
    });
    ASSERT_EQ(change(), 0);
    ASSERT_TRUE(eventually([] { return s_dwSecond != kNone; }));

    EXPECT_EQ(s_dwSecond, VELORAK_E_FAILED);
    EXPECT_EQ(m_oLane1->take(1).size(), 1U) << "the second is not sent";
    EXPECT_THAT(routesOf(m_oLane2->take(0)), IsEmpty());
}

TEST_F(AddressChange, SimultaneousChangesEachGetTheirOwnAnswer)
{
    m_oLane1->onHeard([&](const tagHeard& stHeard) {
        const std::string strSerial = textIn(stHeard.strOutline, "d:DeviceSerialNo");
        m_oLane1->reply(stHeard, addressAnswer(strSerial, strSerial));
    });
    std::map<int, std::future<int>> mapResults;
    for (int dwSerial = 300; dwSerial < 308; ++dwSerial) {
        mapResults[dwSerial] = std::async(std::launch::async, [dwSerial] {
            tagDiscoveryDevAddrInfo stRecord = {};
            copyText(stRecord.szDevSerailNum, std::to_string(dwSerial));
            return Discovery_ModifyDeviceAddr(&stRecord);
        });
    }
    for (auto& [dwSerial, oResult] : mapResults)
        EXPECT_EQ(oResult.get(), dwSerial);
}

TEST_F(AddressChange, EmptyAndUnterminatedFields)
{
    answerWith(*m_oLane1, "256");
    tagVELORAKModifyDevAddrInfo stChange = {};
    ASSERT_EQ(change(stChange), 0);
    EXPECT_THAT(
        m_oLane1->take(1).at(0).strOutline,
        AllOf(HasSubstr(std::string("d:AuthCode(") + kAuthCodeEmpty + ")"), HasSubstr("d:DefaultGW()")));

    memset(&stChange, 'x', sizeof stChange);
    ASSERT_EQ(change(stChange), 0);
    EXPECT_THAT(m_oLane1->take(1).at(0).strOutline,
                AllOf(HasSubstr("d:UserName(" + std::string(64, 'x') + ")d:AuthCode()"),
                      HasSubstr("d:DefaultGW(" + std::string(32, 'x') + ")")));
}

} // namespace
