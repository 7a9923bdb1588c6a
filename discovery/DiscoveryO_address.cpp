// The address change: the request on the caller's thread, and its answer on the listener's.
#include <forward_list>

#include "base/bp_log.h"
#include "base/build_settings.h"
#include "base/immortal.h"
#include "base/text.h"
#include "discovery/DiscoveryO.h"
#include "velorak/errors.h"

namespace ns_QrnSDK {
namespace {

constexpr int kDeviceAccepted = 256;
constexpr std::chrono::seconds kAnswerWait(1);
constexpr std::chrono::milliseconds kAnswerPoll(10);

constexpr bool isPrintable(int dwCharacter)
{
    return dwCharacter >= ' ' && dwCharacter <= '~';
}
static_assert(isPrintable(kAuthCodeOffset) && isPrintable(15 * kAuthCodeFactor + kAuthCodeOffset),
              "an authentication code is made of printable characters");

// The change whose answer is awaited. Nothing but the serial number ties the two together.
class CPendingChange
{
public:
    void arm(const std::string& strDevSerailNum)
    {
        const CWriteGuard oGuard(m_oLock);
        m_dwModifyIpRet = VELORAK_E_TIMEOUT;
        m_bModifyStateRet = false;
        m_strDevSerailNum = strDevSerailNum;
    }

    // Empty until the device has answered.
    std::optional<int> result() const
    {
        const CReadGuard oGuard(m_oLock);
        return m_bModifyStateRet ? std::optional(m_dwModifyIpRet) : std::nullopt;
    }

    int takeAnswer(const tns__SetDeviceAddrRspType& stAnswer)
    {
        const CWriteGuard oGuard(m_oLock);
        if (m_dwModifyIpRet != VELORAK_E_TIMEOUT || m_bModifyStateRet)
            return VELORAK_E_INVALID_PARAM;
        const char* pszSerial = stAnswer.DeviceInfo ? stAnswer.DeviceInfo->DeviceSerialNo : nullptr;
        if (!pszSerial || pszSerial != m_strDevSerailNum)
            return SOAP_OK;

        if (stAnswer.result == kDeviceAccepted) {
            LOG_INFO("SetDeviceAddrRspOp succeed. strDevSerailNum[%s]!", CPeerText(pszSerial).c_str());
            m_dwModifyIpRet = 0;
        } else {
            LOG_INFO("SetDeviceAddrRspOp error[%d]. strDevSerailNum[%s]!", stAnswer.result,
                     CPeerText(pszSerial).c_str());
            // A result of 0, which is also how a missing one reads, must not pass for our success.
            m_dwModifyIpRet = stAnswer.result != 0 ? stAnswer.result : VELORAK_E_FAILED;
        }
        m_bModifyStateRet = true;
        return SOAP_OK;
    }

private:
    mutable CRWLock m_oLock; // guards all below
    int m_dwModifyIpRet = VELORAK_E_INVALID_PARAM;
    bool m_bModifyStateRet = false;
    std::string m_strDevSerailNum;
};

struct tagChanges
{
    CPendingChange oPending;
    CRWLock oTurnLock; // held for the length of a change; guards m_dwMsgSeq
    uint32_t m_dwMsgSeq = 10000;
};

tagChanges& changes()
{
    static CImmortal<tagChanges> s_stChanges;
    return *s_stChanges;
}

// The body of a request, and the texts that it points to.
class CChangeRequest
{
public:
    CChangeRequest(const tagDiscoveryDevAddrInfo& stInfo, uint32_t udwMsgSeq)
    {
        const std::string strPassword = textOf(stInfo.szPassword);
        CDiscovery::Text2Cipher(strPassword.data(), strPassword.size(), sizeof m_szAuthCode, m_szAuthCode);
        m_stUser.UserName = keep(textOf(stInfo.szUserName));
        m_stUser.AuthCode = m_szAuthCode;
        m_stUser.UserId = keep("");
        m_stUser.MsgSeq = udwMsgSeq;
        m_stDevice.DeviceSerialNo = keep(textOf(stInfo.szDevSerailNum));
        m_stDevice.DeviceId = keep(textOf(stInfo.szDeviceID));
        m_stAddress.DeviceIpaddr = keep(textOf(stInfo.szIPAddr));
        m_stAddress.DeviceIpMask = keep(textOf(stInfo.szNetmask));
        m_stAddress.DefaultGW = keep(textOf(stInfo.szGateway));
        m_stBody.OpUserInfo = &m_stUser;
        m_stBody.DeviceInfo = &m_stDevice;
        m_stBody.DeviceAddrInfo = &m_stAddress;
    }
    CChangeRequest(const CChangeRequest&) = delete;
    CChangeRequest& operator=(const CChangeRequest&) = delete;

    tns__SetDeviceAddrReqType* body() { return &m_stBody; }

private:
    char* keep(std::string strText) { return m_lstTexts.emplace_front(std::move(strText)).data(); }

    std::forward_list<std::string> m_lstTexts;
    char m_szAuthCode[128] = "";
    tns__OpUserInfo m_stUser;
    tns__DeviceInfo m_stDevice;
    tns__DeviceAddrInfo m_stAddress;
    tns__SetDeviceAddrReqType m_stBody;
};

} // namespace

int CDiscovery::Text2Cipher(const char* pszPlain, size_t uLength, size_t uCapacity, char* pszCipher)
{
    if (!pszPlain || !pszCipher || 2 * uLength >= uCapacity)
        return -1;
    if (uLength == 0) {
        if (uCapacity >= sizeof kAuthCodeEmpty)
            memcpy(pszCipher, kAuthCodeEmpty, sizeof kAuthCodeEmpty);
        return -1;
    }

    unsigned char byKey = kAuthCodeKey;
    for (const unsigned char byPlain : std::string_view(pszPlain, uLength)) {
        const int dwMixed = byPlain ^ byKey;
        byKey = ~byKey;
        for (const int dwNibble : {dwMixed >> 4, dwMixed & 0xF})
            *pszCipher++ = static_cast<char>(dwNibble * kAuthCodeFactor + kAuthCodeOffset);
    }
    *pszCipher = '\0';
    return 0;
}

int CDiscovery::SetDeviceIPAddr(const tagDiscoveryDevAddrInfo& stInfo)
{
    if (Current() == this) {
        LOG_ERROR("The address change cannot wait on the thread that receives its answer");
        return -1;
    }
    const CWriteGuard oTurn(changes().oTurnLock);
    tagSendingContext stContext;
    if (!IsRunning())
        return -1;
    SetMessageID(GenUuid(kModeAddressChange));
    CChangeRequest oRequest(stInfo, changes().m_dwMsgSeq++);

    // Once, and before anything is sent: an answer may come at once, or between two waits.
    CPendingChange& oPending = changes().oPending;
    oPending.arm(textOf(stInfo.szDevSerailNum));

    const auto sendFrom = [&](in_addr stLocal) {
        if (InitBcastSoap(stLocal, stContext) != 0)
            return false;
        PrepareSoapHeader("SetDeviceAddrReq", stContext.oSoap);
        return SendSoapPacket(stContext, INADDR_BROADCAST, kSetDeviceAddrReq, oRequest.body()) == SOAP_OK;
    };
    for (const in_addr stLocal : GetLocalIpAddr()) {
        if (!IsRunning())
            return -1;
        if (!sendFrom(stLocal)) {
            LOG_ERROR("Send soap packet fail!");
            continue; // Nothing was asked there, so no answer is awaited.
        }

        const CClock::time_point tDeadline = CClock::now() + kAnswerWait;
        while (!oPending.result() && CClock::now() < tDeadline && Sleep(kAnswerPoll)) {
        }
        if (oPending.result() || !IsRunning())
            return oPending.result().value_or(-1);
    }
    return stContext.uSent > 0 ? VELORAK_E_TIMEOUT : -1;
}

} // namespace ns_QrnSDK

int __tns__SetDeviceAddrRspOp(soap* pstSoap, tns__SetDeviceAddrRspType* tns__SetDeviceAddrRsp)
{
    if (!pstSoap) {
        LOG_ERROR("invalid param");
        return SOAP_OK;
    }
    return tns__SetDeviceAddrRsp ? ns_QrnSDK::changes().oPending.takeAnswer(*tns__SetDeviceAddrRsp) : -1;
}
