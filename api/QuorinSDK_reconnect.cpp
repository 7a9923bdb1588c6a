// The exception callback, and reconnection.
#include "api/api_call.h"
#include "core/parkReconnect_thread.h"
#include "core/reconnection.h"
#include "events/report_threads.h"

using namespace ns_QrnSDK;

namespace {

// The part of the application's interval that is put down to noticing the loss.
constexpr int32_t kSecondsToNotice = 15;

// Makes one step of changing the switch, the wait and the thread's callback.
CRWLock& reconnectLock()
{
    static CImmortal<CRWLock> s_oLock;
    return *s_oLock;
}

int startExceptionReports(const char* pszCaller)
{
    if (CExceptionReportThread::GetInstance())
        return CSingleObject::setExceptionCallBack(cbParkExceptionCallBack, nullptr);
    LOG_CRITICAL("%s, Exception thread not start", pszCaller);
    return VELORAK_E_THREAD_NOT_STARTED;
}

int startReconnection()
{
    if (CParkDeviceReconnectThread::GetInstance())
        return startExceptionReports("VELORAK_SetReconnect");
    LOG_CRITICAL("VELORAK_SetReconnect device reconnect thread not start.");
    return VELORAK_E_THREAD_NOT_STARTED;
}

} // namespace

int VELORAK_SetExceptionCallBack(VELORAK_ExceptionCallBack_PF cbExceptionCallBack, void* lpUserData)
{
    return CApiCall(__func__)
        .onStart([&] {
            LOG_INFO("VELORAK_SetExceptionCallBack start, cbExceptionCallBack:%p.",
                     addressOf(cbExceptionCallBack));
        })
        .onSuccess([] { LOG_INFO("VELORAK_SetExceptionCallBack succeed."); })
        .runInContext([&](CSingleObject&) {
            const int dwRet = startExceptionReports("VELORAK_SetExceptionCallBack");
            if (dwRet == 0)
                setExceptionListener(cbExceptionCallBack, lpUserData);
            return dwRet;
        });
}

int VELORAK_SetReconnect(int32_t bEnable, int32_t dwInterval)
{
    const CContextLease oContext;
    if (!oContext) {
        LOG_ERROR("VELORAK_SetReconnect. Invalid param, s_pSingleObj : %p", static_cast<void*>(nullptr));
        return kFalse;
    }
    LOG_INFO("VELORAK_SetReconnect start, bEnable:%d, dwInterval:%d.", bEnable, dwInterval);
    return CApiCall(__func__).runAnytime([&] {
        if (const int dwRet = bEnable == 1 ? startReconnection() : 0)
            return dwRet;
        const CWriteGuard oGuard(reconnectLock());
        oContext->setReconnect(bEnable);
        CParkDeviceReconnectThread::m_udwRecWaitTime =
            std::max(dwInterval, kSecondsToNotice) - kSecondsToNotice;
        CSingleObject::setReconnetDeviceCallBack(bEnable == 1 ? DeviceReconnectMsgCallBack : nullptr);
        return 0;
    });
}

int VELORAK_GetReconnect(int32_t* pbEnable, int32_t* pdwInterval)
{
    return CApiCall(__func__)
        .require("pdwWaitTime", pbEnable)
        .require("pdwTrytimes", pdwInterval)
        .runInContext([&](CSingleObject& oContext) {
            const CReadGuard oGuard(reconnectLock());
            *pbEnable = oContext.getReconnect();
            *pdwInterval =
                static_cast<int32_t>(CParkDeviceReconnectThread::m_udwRecWaitTime) + kSecondsToNotice;
            return 0;
        });
}
