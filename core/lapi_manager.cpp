#include "core/lapi_manager.h"

#include "events/alarmThread_LAPI.h"

namespace ns_QrnSDK {
namespace {

int readPublicKey(CLapiRequest& oRequest, int dwSource, CLoginInfo& oLogin)
{
    return oRequest.read([&](const CLapiReply& oReply) {
        CJsonFunc::GetStdString(oReply.data(), "RSAPublicKeyE", oLogin.m_strRSAPublicKeyE);
        CJsonFunc::GetStdString(oReply.data(), "RSAPublicKeyN", oLogin.m_strRSAPublicKeyN);
        oLogin.m_dwRSAKeySource = dwSource;
    });
}

} // namespace

void CLapiManager::setLoginInfo(const CLoginInfo& oLogin)
{
    const CWriteGuard oGuard(m_oLoginLock);
    m_oLogin = oLogin;
    for (CLapiBase* pModule : modules())
        pModule->setLoginInfo(oLogin);
}

CLoginInfo CLapiManager::getLoginInfo() const
{
    const CReadGuard oGuard(m_oLoginLock);
    return m_oLogin;
}

void CLapiManager::setLocalIP(const std::string& strAddress)
{
    const CWriteGuard oGuard(m_oLoginLock);
    m_oLogin.m_strLocalIP = strAddress;
}

void CLapiManager::setNonceInfo(CNonceCache* pNonceCache)
{
    for (CLapiBase* pModule : modules())
        pModule->setNonceInfo(pNonceCache);
}

int CLapiManager::convIPCChannelID(int dwChannel) const
{
    const int dwDevType = getLoginInfo().m_dwDevType;
    return dwDevType >= 1 && dwDevType <= 3 ? std::max(dwChannel, 1) - 1 : dwChannel;
}

int CLapiManager::subscribe()
{
    const int dwPort = CAlarmServerThreadLAPI_Old::m_iLapiAlarmReportPort;
    m_dwAnnouncedPort = dwPort;
    return m_oSystem.subscribe(dwPort);
}

// A listener that found no port at first may have one by now. The device would gladly go on pushing to none.
int CLapiManager::reNew()
{
    const int dwPort = CAlarmServerThreadLAPI_Old::m_iLapiAlarmReportPort;
    return dwPort == 0 || dwPort == m_dwAnnouncedPort ? m_oSystem.reNew() : VELORAK_E_FAILED;
}

int CLapiManager::getRSAPublicKeyEx(CLoginInfo& oLogin)
{
    CNonceCache oOwnCache;
    CLapiRequest oRequest(EHttpMethod::Get, "/LAPI/V1.1/System/Security/RSA", "", oLogin, oOwnCache);
    oRequest.sendFailText("Http Get RSA Public Key Ex, url : %s");
    return readPublicKey(oRequest, 2, oLogin);
}

int CLapiManager::getRSAPublicKey(CLoginInfo& oLogin, const tagDigestNonce& stNonce)
{
    CNonceCache oOwnCache;
    oOwnCache.store(stNonce);
    CLapiRequest oRequest(EHttpMethod::Get, "/LAPI/V1.0/System/Security/RSA", "", oLogin, oOwnCache);
    oRequest.sendFailText("HTTP getRSAPublicKey fail, retcode: %d, url : %s",
                          "Http Get RSA Public Key, url : %s");
    return readPublicKey(oRequest, 0, oLogin);
}

} // namespace ns_QrnSDK
