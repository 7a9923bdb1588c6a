#include "core/reconnection.h"

#include "base/bp_log.h"
#include "base/guarded.h"
#include "base/immortal.h"
#include "base/jcond.h"
#include "core/device_in_use.h"
#include "core/session_opening.h"
#include "core/sigleObject.h"

namespace ns_QrnSDK {
namespace {

CShared<tagCallBack<VELORAK_ExceptionCallBack_PF>>& gpcbExceptionCallBack()
{
    static CImmortal<CShared<tagCallBack<VELORAK_ExceptionCallBack_PF>>> s_oCallBack;
    return *s_oCallBack;
}

// The device whose loss the application is being told of, and the end of that.
class CLossReport
{
public:
    CLossReport()
    {
        m_oMutex.Init();
        m_oEnded.Init(&m_oMutex);
    }

    void begin(void* lpUserID)
    {
        const CMutexGuard oGuard(m_oMutex);
        m_lpUserID = lpUserID;
    }
    void end()
    {
        const CMutexGuard oGuard(m_oMutex);
        m_lpUserID = nullptr;
        m_oEnded.broadcast();
    }
    void awaitEnd(void* lpUserID)
    {
        const CMutexGuard oGuard(m_oMutex);
        while (m_lpUserID == lpUserID)
            m_oEnded.wait();
    }

private:
    JMutex m_oMutex; // guards m_lpUserID
    JCond m_oEnded;
    void* m_lpUserID = nullptr;
};

CLossReport& lossReport()
{
    static CImmortal<CLossReport> s_oReport;
    return *s_oReport;
}

// oDevice is empty for a notice that no device needs.
void reportLoss(void* lpUserID, const CDeviceInUse& oDevice, int32_t dwType, void* lpReserved,
                tagstVELORAKExceptionOutputInfo* pstInfo)
{
    const auto [pfnCall, lpUserData] = gpcbExceptionCallBack().load();
    if (!pfnCall)
        return;
    LOG_INFO("cbParkExceptionCallBack start lpUserID:%p, CallBack:%p, Report Type:%d.", lpUserID,
             addressOf(pfnCall), dwType);
    if (!oDevice || oDevice.stillWanted())
        pfnCall(lpUserID, dwType, lpReserved, lpUserData, pstInfo);
    LOG_INFO("cbParkExceptionCallBack end lpUserID:%p, Report Type:%d.", lpUserID, dwType);
}

void reportReturn(void* lpUserID)
{
    // A login can be quicker than the callback. Told in the wrong order, the application would count the
    // device as lost for good.
    lossReport().awaitEnd(lpUserID);

    // Meanwhile it may have been logged out, or lost again. Held through the call, as the loss is.
    const CDeviceInUse oDevice(sdkContext().getDeviceRef(lpUserID), EDeviceUse::Delivery);
    const auto [pfnCall, lpUserData] = gpcbExceptionCallBack().load();
    if (!pfnCall || !oDevice || !oDevice->getDevOnline())
        return;
    constexpr int32_t kType = VELORAK_EXCEPTION_RECONNECTED;
    tagstVELORAKExceptionOutputInfo stInfo = {};
    LOG_INFO("gpcbExceptionCallBack start lpUserID:%p, Report Type:%d.", lpUserID, kType);
    if (oDevice.stillWanted())
        pfnCall(lpUserID, kType, nullptr, lpUserData, &stInfo);
    LOG_INFO("gpcbExceptionCallBack end lpUserID:%p, Report Type:%d.", lpUserID, kType);
}

} // namespace

void setExceptionListener(VELORAK_ExceptionCallBack_PF pfnCall, void* lpUserData)
{
    gpcbExceptionCallBack().store({pfnCall, lpUserData});
}

void cbParkExceptionCallBack(void* lpUserID, int32_t dwType, void* lpReserved, void* lpUserData,
                             tagstVELORAKExceptionOutputInfo* pstInfo)
{
    LOG_INFO("cbParkExceptionCallBack recv. lpUserID:%p, Report Type(%d)", lpUserID, dwType);
    const bool bLost =
        dwType >= VELORAK_EXCEPTION_ALIVE_FAILED && dwType <= VELORAK_EXCEPTION_ALIVE_CODE_11213;
    // Held through the call, so that no notice of the device comes once VELORAK_Logout has returned.
    const CDeviceInUse oDevice(sdkContext().getDeviceRef(lpUserID), EDeviceUse::Delivery);
    if (bLost && !oDevice) {
        LOG_INFO("cbParkExceptionCallBack. Not find the device pDevice, lpUserID:%p", lpUserID);
        return;
    }

    lossReport().begin(lpUserID);
    runGuarded(__func__, [&] {
        if (bLost)
            CSingleObject::reportReconnetDeviceEvent(*oDevice, lpUserData);
        reportLoss(lpUserID, oDevice, dwType, lpReserved, pstInfo);
    });
    lossReport().end();
}

int DeviceReconnectMsgCallBack(void* lpUserID, void*)
{
    const int bDone = Reconnect_login(lpUserID);
    if (bDone)
        runGuarded(__func__, [&] { reportReturn(lpUserID); });
    return bDone;
}

int Reconnect_login(void* lpUserID)
{
    CSingleObject& oContext = sdkContext();
    const CDeviceRef pDevice = oContext.getDeviceRef(lpUserID);
    if (!pDevice) {
        LOG_ERROR("DeviceReconnectMsgCallBack. Not find the device userID : %p", lpUserID);
        return 1;
    }
    const int dwRet = reopenSession(oContext, *pDevice);
    return dwRet == 0 || dwRet == VELORAK_E_DEVICE_NOT_FOUND ? 1 : 0;
}

} // namespace ns_QrnSDK
