#pragma once

#include "core/LapiBase.h"
#include "events/alarmThread_LAPI.h"
#include "events/httpProtocol.h"

namespace ns_QrnSDK {

// The protocol's push callback, whose user pointer is a CWanAlarm. It passes the message to the three slots.
void alarmCallBack(std::string strMessage, void* lpUserData);

// A permanent subscription: the device pushes on the connection that subscribed, and so need not be able to
// reach us. Nothing in the library creates one.
//
// It needs setLoginInfo and setNonceInfo first, and makes one request at a time. A result is 0, -1,
// VELORAK_E_AUTH_FAILED for a scheme we do not speak, or the envelope's status.
class CWanAlarm : public CLapiBase
{
public:
    using CLapiPushCallBack = void (*)(const std::string& strSender, char* pszText);

    // For the pushes of all subscriptions. See CHttpProtocol::CPushCallBack for what they may do.
    static inline std::atomic<CLapiPushCallBack> m_pfEventfuncAlarmLAPICB = nullptr;
    static inline std::atomic<VELORAK_PushMsgCallBack_PF> m_pfEventfuncAlarmCB = nullptr;
    static inline std::atomic<VELORAK_PushMsgCallBack_PF> m_pfEventfuncAlarmCB_30 = nullptr;

    void setLoginInfo(const CLoginInfo& oLogin);
    int setTimeout(int dwResponseWait, int dwUnused)
    {
        return m_oProtocol.setTimeout(dwResponseWait, dwUnused);
    }

    // Connects, unless it is connected. A failure disconnects, but for an unknown scheme.
    int wanSubscribe(uint32_t udwType);
    // Does nothing unless it is subscribed, and does not connect again.
    int wanReNew();
    // Ends the subscription and the connection whatever the device says, but for an unknown scheme.
    int wanUnSubscribe();

    // Returns "StatusCode", or -1. For 0 and 3 it sets dwCode, and hands out pData, which points into oRoot.
    static int parseResponse(const char* pszReply, int& dwCode, const cJSON*& pData, CJson& oRoot);
    // Answers a challenge without the cached nonce. 1, or 0 for an unknown scheme.
    int calcAuthInfo(const std::string& strChallenge, const std::string& strMethod,
                     const std::string& strPath, const std::string& strUrl, std::string& strHeader) const;

private:
    struct tagOperation;
    struct tagOutcome;

    tagOutcome perform(const tagOperation& stOperation, const CJson& oBody);

    bool m_bSubscribed = false;
    uint32_t m_udwID = 0;
    CHttpProtocol m_oProtocol; // last, so that its thread ends first
};

} // namespace ns_QrnSDK
