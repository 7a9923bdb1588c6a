#include "events/wanAlarm.h"

#include "core/lapi_protocol.h"

namespace ns_QrnSDK {
namespace {

constexpr char kPermanentPath[] = "/LAPI/V1.0/System/Event/Subscription/Permanent";

} // namespace

struct CWanAlarm::tagOperation
{
    EHttpMethod eMethod;
    decltype(&CHttpProtocol::httpPost) pfnSend;
    CLapiRequest::CSendWording oSendFail;
    CLapiRequest::CParseWording oParseFail;
};

struct CWanAlarm::tagOutcome
{
    int dwRet = 0;
    bool bUnknownScheme = false;
    std::string strUrl;
    std::string strReply;
    CJson oRoot;
    const cJSON* pData = nullptr;
};

void alarmCallBack(std::string strMessage, void* lpUserData)
{
    const CLoginInfo oLogin = static_cast<CWanAlarm*>(lpUserData)->getLoginInfo();
    if (const auto pfnCall = CWanAlarm::m_pfEventfuncAlarmLAPICB.load())
        pfnCall(oLogin.m_strDevIP, strMessage.data());
    for (const auto pfnCall :
         {CWanAlarm::m_pfEventfuncAlarmCB.load(), CWanAlarm::m_pfEventfuncAlarmCB_30.load()})
        if (pfnCall)
            pfnCall(oLogin.m_strDevIP, oLogin.m_dwPort, strMessage.data());
}

void CWanAlarm::setLoginInfo(const CLoginInfo& oLogin)
{
    CLapiBase::setLoginInfo(oLogin);
    m_oProtocol.setAlarmCallBack(alarmCallBack, this);
}

int CWanAlarm::wanSubscribe(uint32_t udwType)
{
    const CLoginInfo oLogin = getLoginInfo();
    m_oProtocol.init(oLogin.m_strDevIP, static_cast<int16_t>(oLogin.m_dwPort));
    tagOutcome stOutcome = perform(
        {EHttpMethod::Post, &CHttpProtocol::httpPost, "Subscribe, Http Post wanSubscribe fail,url : %s",
         "wanSubscribe, Parse response fail, retcode : %d, url : %s, response : %s"},
        CJson::object().add("Type", udwType));
    if (stOutcome.dwRet == 0 && CJsonFunc::GetUINT32(stOutcome.pData, "ID", m_udwID) != 0) {
        stOutcome.dwRet = VELORAK_E_FAILED;
        LOG_ERROR("wanSubscribe, Parse response ID fail, retcode : %d, url : %s, response : %s",
                  stOutcome.dwRet, stOutcome.strUrl.c_str(), CPeerText(stOutcome.strReply).c_str());
    }

    if (stOutcome.dwRet == 0) {
        LOG_ERROR("wanSubscribe success, url : %s, m_udwID : %d, retCode : %d", stOutcome.strUrl.c_str(),
                  m_udwID, 0);
        m_bSubscribed = true;
    } else if (!stOutcome.bUnknownScheme) {
        m_oProtocol.disConnect(0);
    }
    return stOutcome.dwRet;
}

int CWanAlarm::wanReNew()
{
    if (!m_bSubscribed)
        return 0;
    const tagOutcome stOutcome = perform(
        {EHttpMethod::Put, &CHttpProtocol::httpPut, "HTTP PUT LAPI wanReNew fail, retcode: %d, url: %s",
         "wanReNew Parse responce fail, retcode : %d, url : %s, response : %s"},
        CJson::object().add("ID", m_udwID));
    if (stOutcome.dwRet == 0)
        LOG_ERROR("wanReNew success, url : %s", stOutcome.strUrl.c_str());
    return stOutcome.dwRet;
}

int CWanAlarm::wanUnSubscribe()
{
    const tagOutcome stOutcome =
        perform({EHttpMethod::Delete, &CHttpProtocol::httpDelete,
                 "HTTP DELETE LAPI wanUnSubscribe fail, retcode: %d, url: %s",
                 "wanUnSubscribe Parse responce fail, retcode : %d, url : %s, response : %s"},
                CJson::object().add("ID", m_udwID));
    if (stOutcome.dwRet == 0)
        LOG_ERROR("wanUnSubscribe success, url : %s", stOutcome.strUrl.c_str());
    if (!stOutcome.bUnknownScheme) {
        m_bSubscribed = false;
        m_oProtocol.disConnect(0);
    }
    return stOutcome.dwRet;
}

CWanAlarm::tagOutcome CWanAlarm::perform(const tagOperation& stOperation, const CJson& oBody)
{
    const CLoginInfo oLogin = getLoginInfo();
    const std::string strBody = oBody.formatted();
    tagOutcome stOutcome;
    stOutcome.strUrl = CLapiProtocol::urlOf(oLogin, kPermanentPath);
    const auto transport = [&](const std::string& strHeader, std::string& strReply) {
        return (m_oProtocol.*stOperation.pfnSend)(stOutcome.strUrl, strHeader, strBody, strReply);
    };

    CLapiRequest oRequest(stOperation.eMethod, kPermanentPath, strBody, oLogin, nonceCache());
    stOutcome.dwRet = oRequest.sendFailText(stOperation.oSendFail).exchange(transport, stOutcome.strReply);
    stOutcome.bUnknownScheme = oRequest.metUnansweredChallenge();
    if (stOutcome.dwRet != 0)
        return stOutcome;

    int dwCode = 0;
    stOutcome.dwRet = parseResponse(stOutcome.strReply.c_str(), dwCode, stOutcome.pData, stOutcome.oRoot);
    if (stOutcome.dwRet != 0)
        logWorded(tagLogSite::here(), stOperation.oParseFail, stOutcome.dwRet, nullptr,
                  stOutcome.strUrl.c_str(), CPeerText(stOutcome.strReply).c_str());
    return stOutcome;
}

int CWanAlarm::parseResponse(const char* pszReply, int& dwCode, const cJSON*& pData, CJson& oRoot)
{
    if (!pszReply) {
        LOG_ERROR("Parse Response. Invalid param. pszRetBuf : %p", static_cast<const void*>(pszReply));
        return VELORAK_E_FAILED;
    }
    CJson oTree = CLapiProtocol::jsonOfMessage(pszReply);
    if (!oTree) {
        LOG_ERROR("Parse response msg fail, return buf : %s", CPeerText(pszReply).c_str());
        return VELORAK_E_FAILED;
    }
    const cJSON* pResponse = memberOf(oTree.get(), "Response");
    if (!pResponse)
        return VELORAK_E_FAILED;

    uint32_t udwStatus = 0;
    const int dwRet = CJsonFunc::GetUINT32(pResponse, "StatusCode", udwStatus);
    const auto dwStatus = static_cast<int>(udwStatus);
    if (dwStatus != 0) {
        LOG_ERROR("Parse response msg status fail, return buf : %s, retcode : %d, dwRet : %d",
                  CPeerText(pszReply).c_str(), dwStatus, dwRet);
        if (dwStatus != VELORAK_DEVICE_CODE_3)
            return dwStatus;
    }
    dwCode = dwStatus;
    const cJSON* pFound = memberOf(pResponse, "Data");
    if (!pFound) {
        LOG_ERROR("Get Data fail, return buf : %s", CPeerText(pszReply).c_str());
        return VELORAK_E_FAILED;
    }
    pData = pFound;
    oRoot = std::move(oTree);
    return dwStatus;
}

int CWanAlarm::calcAuthInfo(const std::string& strChallenge, const std::string& strMethod,
                            const std::string& strPath, const std::string& strUrl,
                            std::string& strHeader) const
{
    return get(strPath).toUrl(strUrl).answerChallenge(strChallenge, strMethod, {}, strHeader) ? 1 : 0;
}

} // namespace ns_QrnSDK
