#include "core/session_opening.h"

#include "base/bp_log.h"
#include "base/guarded.h"
#include "core/context_lease.h"

namespace ns_QrnSDK {

CSessionUndo::~CSessionUndo()
{
    if (!m_bKept && std::uncaught_exceptions() > m_dwUncaught)
        undo();
}

void CSessionUndo::undo()
{
    m_bKept = true;
    // A login whose reply could not be read may have opened its session all the same.
    runGuarded("Login, closing the subscription", [&] { m_oDevice.unSubscribe(); });
    runGuarded("Login, closing the session", [&] { m_oDevice.logout(); });
}

int openSession(CVELORAKice& oDevice, const CLoginInfo& oLogin, tagSessionSteps& stSteps)
{
    stSteps.eFailed = ESessionStep::Login;
    if (const int dwRet = oDevice.login(oLogin, 0, &stSteps.stLockout))
        return dwRet;

    // Not every device has a key, and not every user may subscribe.
    CLoginInfo oKeyLogin = oLogin;
    oKeyLogin.m_strRealm = oDevice.getLoginInfo().m_strRealm;
    stSteps.eFailed = ESessionStep::PublicKey;
    int dwRet = oDevice.getRSAPublicKey(oKeyLogin);
    if (dwRet != VELORAK_E_TIMEOUT) {
        stSteps.eFailed = ESessionStep::Subscription;
        dwRet = oDevice.subscribe(CVELORAKice::kAllEvents);
        stSteps.dwSubscription = dwRet;
        // Once the clean-up or the device's logout has begun, a user is not left logged in without events
        // either.
        if (dwRet == 0 || (oLogin.m_strUserName != "admin" && requestsRefused() == 0))
            return 0;
    }
    oDevice.logout();
    return dwRet;
}

int reopenSession(CSingleObject& oContext, CVELORAKice& oDevice)
{
    void* lpUserID = &oDevice;
    // A logout waits for the end of this, and then undoes it; once it has begun, there is nothing to reopen.
    const CDeviceUse oUse(oDevice.uses());
    if (!oUse)
        return VELORAK_E_DEVICE_NOT_FOUND;
    // A login and the reconnect thread may set out at once; the second finds the device back.
    const CWriteGuard oGuard(oDevice.sessionLock());
    if (oContext.isKeptAlive(lpUserID))
        return 0;

    // The version type, the realm and our address stay until a login has found new ones: the application
    // goes on calling meanwhile.
    CLoginInfo oLogin = oDevice.getLoginInfo();
    oLogin.m_strAuthHeader.clear();
    // The device may still hold the session that was lost, and count it against its limit.
    oDevice.logout();
    const char* pszAddress = oLogin.m_strDevIP.c_str();
    tagSessionSteps stSteps;
    CSessionUndo oUndo(oDevice);
    if (const int dwRet = openSession(oDevice, oLogin, stSteps)) {
        if (stSteps.eFailed == ESessionStep::Login)
            LOG_ERROR("reconnet login fail, retcode : %d , IP : %s, port : %d", dwRet, pszAddress,
                      oLogin.m_dwPort);
        else if (stSteps.eFailed == ESessionStep::PublicKey)
            LOG_ERROR("reconnect getRSAPublicKey fail, retcode : %d, IP : %s", dwRet, pszAddress);
        else
            LOG_ERROR("reconnect subscribe fail, retcode : %d, IP : %s", dwRet, pszAddress);
        return dwRet;
    }
    oDevice.setDevOnline(true);
    oContext.addKeepAliveDevice(lpUserID);
    oUndo.keep();
    return 0;
}

} // namespace ns_QrnSDK
