/*
 * Holds the parts of a LAPI device that do more than pass a call on: creation, login, version
 * detection, updates of the login record and the map of open queries. login stores the login data,
 * completes it step by step from the device's answers and stores it again after each step, so that
 * the next request works with it. Changes to the record are made under m_oLoginLock, those to the
 * queries under m_oQueryLock.
 */
#include "core/NetLAPI.h"

namespace ns_QrnSDK {

CDeviceRef CVELORAKice::CreateDevice(int dwLoginProto, int)
{
    // Another protocol gives a CDeviceRef made from a null pointer, which the caller has to allow
    // for.
    return CDeviceRef(dwLoginProto == VELORAK_LOGIN_PROTO_LAPI ? new CNetLAPI : nullptr);
}

CNetLAPI::CNetLAPI()
{
    m_oLapi.setNonceInfo(&m_oNonceCache);
    m_oApiThread.addDeviceInfo(this);
}

int CNetLAPI::logged(int dwRet, CLogWording<1, true> oWording, tagLogSite stSite) const
{
    if (dwRet != 0)
        logWorded(stSite, oWording, dwRet, this, getLoginInfo().m_strDevIP.c_str());
    return dwRet;
}

void CNetLAPI::setLoginInfo(const CLoginInfo& oLogin)
{
    const CWriteGuard oGuard(m_oLoginLock);
    m_oLapi.setLoginInfo(oLogin);
}

int CNetLAPI::login(const CLoginInfo& oLogin, int, tagLockoutFacts* pstLockout)
{
    setLoginInfo(oLogin);

    CLoginInfo oCompleted = oLogin;
    uint32_t udwSession = 0;
    if (const int dwRet = m_oLapi.login(oCompleted, pstLockout, udwSession)) {
        LOG_ERROR("login failed, retcode: %d, IP : %s, port :%d, user : %s", dwRet, oLogin.m_strDevIP.c_str(),
                  oLogin.m_dwPort, oLogin.m_strUserName.c_str());
        return dwRet;
    }
    setSession(udwSession);
    // The next request needs the realm, or the device would count it as a wrong password.
    setLoginInfo(oCompleted);

    if (const int dwRet = readVersionType(oCompleted.m_dwVersionType)) {
        m_oLapi.logout(); // Every failed attempt would leave the device one session more.
        return dwRet;
    }
    // Needs the nonce in the cache, so it follows the requests above. The store after it is what
    // makes the header and version type visible to others.
    oCompleted.m_strAuthHeader = CLapiManager::CreateHeaderByNonce(m_oNonceCache.load().strNonce);
    setLoginInfo(oCompleted);
    return 0;
}

int CNetLAPI::readVersionType(int& dwVersionType)
{
    tagVELORAKDeviceBaseInfo stInfo = {};
    if (const int dwRet =
            logged(m_oLapi.getDeviceInfo(&stInfo), "getDeviceInfo failed, retcode: %d, IP : %s"))
        return dwRet;

    const std::string strAddress = m_oLapi.getServerIP();
    dwVersionType = CLapiManager::convertToVersionType(CPeerText(stInfo.szFirmwareVersion).c_str());
    // An unknown version is logged but is no failure: 0 is returned and the login goes on with
    // that type.
    if (dwVersionType == VELORAK_VERTYPE_UNKNOWN)
        LOG_ERROR("IP:%s, convert version failed, wareVersion:%s.", strAddress.c_str(),
                  CPeerText(stInfo.szFirmwareVersion).c_str());
    LOG_INFO("IP:%s, versionType:%d, wareVersion:%s.", strAddress.c_str(), dwVersionType,
             CPeerText(stInfo.szFirmwareVersion).c_str());
    return 0;
}

int CNetLAPI::getRSAPublicKey(CLoginInfo& oLogin)
{
    if (logged(CLapiManager::getRSAPublicKeyEx(oLogin), "getRSAPublicKeyEx failed ,retcode : %d") == 0)
        return 0;
    // Reached only when getRSAPublicKeyEx failed; the caller then gets this call's code, not the
    // first one.
    return CLapiManager::getRSAPublicKey(oLogin, m_oNonceCache.load());
}

int CNetLAPI::getDeviceInfo(tagVELORAKDeviceBaseInfo* pstInfo)
{
    if (const int dwRet = m_oLapi.getDeviceInfo(pstInfo))
        return dwRet;
    // Taken after the reply, so a slow device does not hold up setLoginInfo. Reading and storing
    // under one guard keeps a login stored meanwhile from being undone. The class's own
    // setLoginInfo takes this lock too, so m_oLapi is called directly.
    const CWriteGuard oGuard(m_oLoginLock);
    CLoginInfo oLogin = m_oLapi.getLoginInfo();
    oLogin.m_dwDevType = pstInfo->dwDeviceType;
    m_oLapi.setLoginInfo(oLogin);
    return 0;
}

int CNetLAPI::upgradeDevice(int32_t dwUpgradeType, std::string& strTaskNo)
{
    const tagVELORAKUpgradeDevice stUpgrade = {dwUpgradeType};
    return logged(m_oLapi.upgradeDevice(&stUpgrade, strTaskNo),
                  "Upgrade device fail, retcode : %d, IP : %s, userID : %p");
}

void CNetLAPI::insertQueryMap(void* lpHandle, std::unique_ptr<CBaseQuery> pQuery)
{
    const CWriteGuard oGuard(m_oQueryLock);
    // emplace keeps an existing entry: a second query under the same handle is destroyed on
    // return.
    m_mapQueries.emplace(lpHandle, std::move(pQuery));
}

void CNetLAPI::clearQueryMap()
{
    const CWriteGuard oGuard(m_oQueryLock);
    m_mapQueries.clear();
}

void CNetLAPI::eraseFindHandle(void* lpHandle)
{
    const CWriteGuard oGuard(m_oQueryLock);
    const auto it = m_mapQueries.find(lpHandle);
    if (it == m_mapQueries.end())
        return;
    if (it->second)
        m_mapQueries.erase(it);
    else
        LOG_ERROR("VELORAK_FindClose. Find handle not exist : %p", lpHandle);
}

CBaseQuery* CNetLAPI::getFindHandle(void* lpHandle) const
{
    const CReadGuard oGuard(m_oQueryLock);
    const auto it = m_mapQueries.find(lpHandle);
    return it != m_mapQueries.end() ? it->second.get() : nullptr;
}

} // namespace ns_QrnSDK
