// Logging in and out, and the subscription.
#include "api/QuorinSDK_serial_channel.h"
#include "api/api_call.h"
#include "base/guarded.h"
#include "core/session_opening.h"
#include "events/alarmThread_LAPI.h"

using namespace ns_QrnSDK;

namespace {

// The device of an earlier login with the same record. One that the keep-alive has given up receives no
// events, so its session is opened again first. False when there is none, or it has been logged out
// meanwhile, so that a login of its own is due; otherwise the outcome is settled: the device, or the code of
// its return.
bool takeKnown(CSingleObject& oContext, const CLoginInfo& oLogin, const char* pszPrefix,
               tagLoginOutcome& stOutcome)
{
    CDeviceRef pKnown = oContext.findLogin(oLogin);
    if (!pKnown)
        return false;
    LOG_INFO("%sThe device is exist, userID : %p", pszPrefix, static_cast<void*>(pKnown.get()));
    stOutcome.dwError = reopenSession(oContext, *pKnown);
    if (stOutcome.dwError == VELORAK_E_DEVICE_NOT_FOUND)
        return false;
    if (stOutcome.dwError == 0)
        stOutcome.pDevice = std::move(pKnown);
    return true;
}

// The road of VELORAK_Login. The outcome's device, or its code when the login fails.
void _login_(CSingleObject& oContext, const CLoginInfo& oLogin, tagLoginOutcome& stOutcome)
{
    int& dwError = stOutcome.dwError;
    const char* pszAddress = oLogin.m_strDevIP.c_str();
    if (takeKnown(oContext, oLogin, "", stOutcome))
        return;

    CDeviceRef pDevice = CVELORAKice::CreateDevice(oLogin.m_dwLoginProto, 0);
    if (!pDevice) {
        LOG_ERROR("creatdevice fail, IP : %s, port : %d", pszAddress, oLogin.m_dwPort);
        dwError = VELORAK_E_CREATE_DEVICE_FAILED;
        return;
    }

    tagSessionSteps stSteps;
    CSessionUndo oUndo(*pDevice);
    dwError = openSession(*pDevice, oLogin, stSteps);
    stOutcome.dwSubscription = stSteps.dwSubscription;
    stOutcome.stLockout = stSteps.stLockout;
    if (dwError != 0) {
        if (stSteps.eFailed == ESessionStep::Login)
            LOG_ERROR("_login_ fail, retcode : %d , IP : %s, port : %d", dwError, pszAddress,
                      oLogin.m_dwPort);
        else if (stSteps.eFailed == ESessionStep::Subscription)
            LOG_ERROR("Login subscribe fail, retcode : %d, IP : %s", dwError, pszAddress);
        return;
    }

    // Without renewal the vehicles would stop coming after a minute.
    dwError = pDevice->startParkApiThread();
    if (dwError != 0) {
        oUndo.undo();
        return;
    }
    pDevice->setDevOnline(true);
    oContext.addKeepAliveDevice(pDevice.get());
    oContext.addDevice(*pDevice);
    oUndo.keep();
    stOutcome.pDevice = std::move(pDevice);
}

// The road of VELORAK_Login_V30, as _login_.
void loginV30(CSingleObject& oContext, const CLoginInfo& oLogin, tagLoginOutcome& stOutcome)
{
    int& dwError = stOutcome.dwError;
    const char* pszAddress = oLogin.m_strDevIP.c_str();
    if (takeKnown(oContext, oLogin, "VELORAK_Login_V30. ", stOutcome))
        return;

    CDeviceRef pDevice = CVELORAKice::CreateDevice(oLogin.m_dwLoginProto, oLogin.m_dwDevType);
    if (!pDevice) {
        dwError = VELORAK_E_CREATE_DEVICE_FAILED;
        return;
    }
    CSessionUndo oUndo(*pDevice);
    if ((dwError = pDevice->login(oLogin, 1, &stOutcome.stLockout))) {
        LOG_ERROR("VELORAK_Login_V30 fail, retcode : %d, IP : %s, port : %d", dwError, pszAddress,
                  oLogin.m_dwPort);
        return;
    }
    // Subscribed before any other login can find it, so that none returns a device that is about to fail.
    stOutcome.dwSubscription = pDevice->subscribe(CVELORAKice::kAllEvents);
    if ((dwError = stOutcome.dwSubscription)) {
        LOG_ERROR("VELORAK_Subscribe fail, retcode : %d, IP : %s, port : %d", dwError, pszAddress,
                  oLogin.m_dwPort);
        pDevice->unSubscribe();
        pDevice->logout();
        return;
    }
    oContext.addKeepAliveDevice(pDevice.get());
    oContext.addDevice(*pDevice);
    oUndo.keep();
    LOG_ERROR("VELORAK_Login_V30 succeed, IP : %s, port : %d, userID : %p", pszAddress, oLogin.m_dwPort,
              static_cast<void*>(pDevice.get()));
    stOutcome.pDevice = std::move(pDevice);
}

void withdrawFromThreads(CSingleObject& oContext, void* lpUserID)
{
    oContext.deleteKeepAliveDevice(lpUserID);
    CSingleObject::deleteSubScribeDevice(lpUserID);
    CSingleObject::deleteReconnetDeviceEvent(lpUserID);
}

// Each step of a logout, whatever the earlier ones met: what talks to the device is tried even when memory
// ran short before it. Keeps the first failure.
class CLogoutSteps
{
public:
    void operator()(const char* pszStep, CFunctionRef<void()> fnStep)
    {
        const int dwRet = runGuarded(pszStep, fnStep);
        m_dwFailed = m_dwFailed != 0 ? m_dwFailed : dwRet;
    }
    int failed() const { return m_dwFailed; }

private:
    int m_dwFailed = 0;
};

// What a logout waits for once no earlier logout of the user ID is under way, each recorded before it
// changes anything, so that one that would wait for itself is refused whole, and each forgotten once it has
// been waited for: a wait that has ended leads to none of its holders, though the logout goes on.
class CLogoutWaits
{
public:
    CLogoutWaits(CSingleObject& oContext, CDeviceRef pKnown)
        : m_pKnown(std::move(pKnown)), m_oUses([this](std::thread::id idWaiter, CHolders& lstHolders) {
              if (m_pKnown)
                  m_pKnown->uses().holders(idWaiter, lstHolders);
          }),
          m_oRenewal([this](std::thread::id idWaiter, CHolders& lstHolders) {
              const std::thread::id idRenewal = m_pKnown ? m_pKnown->parkApiThread() : std::thread::id();
              if (idRenewal != std::thread::id() && idRenewal != idWaiter)
                  lstHolders.push_back(idRenewal);
          }),
          m_oSerial([this, &oContext](std::thread::id idWaiter, CHolders& lstHolders) {
              if (m_pKnown)
                  oContext.serialChanels().callbackHolders(*m_pKnown, idWaiter, lstHolders);
          })
    {}

    explicit operator bool() const { return m_oUses && m_oRenewal && m_oSerial; }
    void drained() { m_oUses.end(); }
    void joined() { m_oRenewal.end(); }

private:
    const CDeviceRef m_pKnown;
    CRecordedWait m_oUses;    // the device's uses
    CRecordedWait m_oRenewal; // the end of its renewal thread
    CRecordedWait m_oSerial;  // a callback of its serial channels, until the logout returns
};

// All of the logout that sends. Null when the user ID is not logged in. When a step fails, the device goes
// back in the map, so that the user ID is there for another logout, which repeats them all; dwFailed is then
// the step's code.
CDeviceRef signOff(CSingleObject& oContext, void* lpUserID, CLogoutWaits& oWaits, int& dwFailed)
{
    CSingleObject::tagTakenDevice stTaken = oContext.takeDevice(lpUserID);
    if (!stTaken)
        return nullptr;
    CVELORAKice& oDevice = *stTaken;
    CLogoutSteps fnStep;
    // Its pushes under way are cut off now, however long what follows waits for the device; so a trigger's
    // picture can no longer come.
    fnStep("VELORAK_Logout, pushes",
           [&] { CAlarmServerThreadLAPI_Old::forgetSender(oDevice.getLoginInfo().m_strDevIP); });
    oDevice.refuseSyncPic();
    // All that sends for the device ends with the request it is in, so that nothing it makes outlives the
    // cancellation below.
    if (const size_t uUnderWay = oDevice.uses().close())
        LOG_INFO("VELORAK_Logout. waiting for %zu requests under way, userID : %p", uUnderWay, lpUserID);
    oDevice.uses().drain();
    oWaits.drained();
    oDevice.stopParkApiThread(); // Before anything that can throw, or it could end up freeing itself.
    oWaits.joined();
    fnStep("VELORAK_Logout, threads", [&] { withdrawFromThreads(oContext, lpUserID); });
    oDevice.setDevOnline(false);
    fnStep("VELORAK_Logout, cancellation", [&] { oDevice.unSubscribe(); });
    VELORAK_StopRealPlay(lpUserID);
    VELORAK_StopVoiceCom(lpUserID);
    fnStep("VELORAK_Logout, serial channels", [&] { stopSerialChannels(oContext, oDevice); });
    fnStep("VELORAK_Logout, queries", [&] { oDevice.clearQueryMap(); });
    fnStep("VELORAK_Logout, session", [&] { oDevice.logout(); });
    CDeviceRef pDevice = shareRef(oDevice);
    if ((dwFailed = fnStep.failed()) != 0)
        oContext.putBack(std::move(stTaken));
    return pDevice;
}

const CDeviceUses* usesOf(const CDeviceRef& pDevice)
{
    return pDevice ? &pDevice->uses() : nullptr;
}

CApiResult notFound(CSingleObject& oContext, void* lpUserID)
{
    withdrawFromThreads(oContext, lpUserID);
    LOG_ERROR("VELORAK_Logout. Not find the device userID : %p", lpUserID);
    return CApiResult::unlogged(VELORAK_E_USERID_NOT_FOUND);
}

CApiResult refused(void* lpUserID)
{
    LOG_ERROR("VELORAK_Logout. It would wait for a thread that waits for it, userID : %p", lpUserID);
    return CApiResult::unlogged(VELORAK_E_WAITS_FOR_ITSELF);
}

CApiResult logout(CSingleObject& oContext, void* lpUserID)
{
    // Held for as long as the entry below names its uses.
    CDeviceRef pKnown = oContext.getDeviceRef(lpUserID);
    // Under way from before its first wait until it returns, so that a later logout that waits for it
    // either finds what this one waits for or is found by it.
    CLogoutsUnderWay::CLogout oUnderWay(oContext.logouts(), lpUserID, usesOf(pKnown));
    if (oUnderWay.followsAnother()) {
        if (oUnderWay.followsAnotherInCall())
            return notFound(oContext, lpUserID); // the user ID is as good as logged out
        {
            const CRecordedWait oEarlier(
                [&](std::thread::id, CHolders& lstHolders) { oUnderWay.holders(lstHolders); });
            if (!oEarlier)
                return refused(lpUserID);
            oUnderWay.awaitEarlier();
        }
        // An earlier one that failed, or was refused, left the user ID to this one.
        CDeviceRef pLeft = oContext.getDeviceRef(lpUserID);
        oUnderWay.found(usesOf(pLeft));
        pKnown = std::move(pLeft);
    }
    CLogoutWaits oWaits(oContext, pKnown ? shareRef(*pKnown) : nullptr);
    if (!oWaits)
        return refused(lpUserID);
    int dwFailed = 0;
    const CDeviceRef pDevice = signOff(oContext, lpUserID, oWaits, dwFailed);
    if (!pDevice)
        return notFound(oContext, lpUserID);
    // Last, once the session has ended, so that a serial callback that runs on meanwhile delays no request
    // and finds the device logged out.
    oContext.serialChanels().awaitCallbacksOf(*pDevice);
    return dwFailed;
}

} // namespace

void* VELORAK_Login(const char* pszDevIP, int16_t wDevPort, const char* pszUserName, const char* pszPassword,
                    tagVELORAKDeviceInfo* pstDevInfo)
{
    void* lpUserID = nullptr;
    CApiCall(__func__)
        .require("pszDevIP", pszDevIP)
        .require("pszUserName", pszUserName)
        .require("pszPassword", pszPassword)
        .require("pstDevInfo", pstDevInfo)
        .onSuccess(
            [&] { LOG_INFO("VELORAK_Login. Login succeed, IP : %s, userID : %p", pszDevIP, lpUserID); })
        .runInContext([&](CSingleObject& oContext) {
            if (!*pszUserName) {
                LOG_ERROR("VELORAK_Login. Invalid param, pszUserName : %s", pszUserName);
                return VELORAK_E_INVALID_PARAM;
            }
            const auto wPort = static_cast<uint16_t>(wDevPort);
            LOG_INFO("VELORAK_Login. Login start, IP : %s, Port:%d", pszDevIP, wPort);

            const CLoginInfo oLogin(pszDevIP, wPort, pszUserName, pszPassword, VELORAK_LOGIN_PROTO_LAPI);
            const auto fnLogin = [&](tagLoginOutcome& stOutcome) { _login_(oContext, oLogin, stOutcome); };
            tagLoginOutcome stOutcome = oContext.logins().share(oLogin, fnLogin);
            // A V30 login that it shared failed for want of events, and closed the session that this user
            // may keep without them. It ends at the latest with a login of its own.
            while (stOutcome.bShared && !stOutcome.pDevice && stOutcome.dwSubscription != 0 &&
                   oLogin.m_strUserName != "admin")
                stOutcome = oContext.logins().share(oLogin, fnLogin);
            lpUserID = stOutcome.pDevice.get();
            if (lpUserID)
                return 0;
            LOG_ERROR("VELORAK_Login. Login fail,IP : %s", pszDevIP);
            return stOutcome.dwError;
        });
    return lpUserID;
}

void* VELORAK_Login_V30(tagstVELORAKDeviceLoginInfo* pstLoginInfo, tagstVELORAKSELogInfo* pstSELogInfo)
{
    void* lpUserID = nullptr;
    CApiCall(__func__)
        .require("pstLoginInfo", pstLoginInfo)
        .require("pstSELogInfo", pstSELogInfo)
        .invalidText("VELORAK_Login_V30. Invalid param, pszUserName : %p")
        .runInContext([&](CSingleObject& oContext) {
            CLoginInfo oLogin(textOf(pstLoginInfo->szIPAddr), pstLoginInfo->dwPort,
                              textOf(pstLoginInfo->szUserName), textOf(pstLoginInfo->szPassword),
                              pstLoginInfo->dwLoginProto);
            oLogin.m_dwDevType = pstLoginInfo->dwDeviceType;
            const tagLoginOutcome stOutcome = oContext.logins().share(
                oLogin, [&](tagLoginOutcome& stOwn) { loginV30(oContext, oLogin, stOwn); });
            stOutcome.stLockout.writeTo(*pstSELogInfo);
            // A plain login that it shared may have gone on without the events that this kind requires.
            if (stOutcome.dwSubscription != 0)
                return stOutcome.dwSubscription;
            lpUserID = stOutcome.pDevice.get();
            return stOutcome.dwError;
        });
    return lpUserID;
}

int VELORAK_Logout(void* lpUserID)
{
    return CApiCall(__func__, lpUserID)
        .onStart([&] { LOG_INFO("VELORAK_Logout. start logout device userID : %p", lpUserID); })
        .onSuccess([&] { LOG_INFO("Login out succeed, userID : %p", lpUserID); })
        .runInContext([&](CSingleObject& oContext) { return logout(oContext, lpUserID); });
}

int VELORAK_CheckIsOnline(void* lpUserID, int32_t* pdwOnline)
{
    return CApiCall(__func__, lpUserID)
        .require("pdwOnline", pdwOnline)
        .quiet()
        .notFoundText("VELORAK_CheckIsOnline Not find the device userID : %p")
        .run([&](CVELORAKice& oDevice) {
            *pdwOnline = oDevice.getDevOnline();
            return 0;
        });
}

int VELORAK_Subscribe(void* lpUserID, int32_t dwType)
{
    return CApiCall(__func__, lpUserID)
        .quiet()
        .onSuccess([&] { LOG_ERROR("VELORAK_Subscribe success, userID : %p", lpUserID); })
        .run([&](CVELORAKice& oDevice) { return oDevice.subscribe(dwType); });
}

int VELORAK_Unsubscribe(void* lpUserID)
{
    return CApiCall(__func__, lpUserID)
        .quiet()
        .onSuccess([&] { LOG_ERROR("VELORAK_Unsubscribe success, userID : %p", lpUserID); })
        .run([](CVELORAKice& oDevice) { return oDevice.unSubscribe(); });
}
