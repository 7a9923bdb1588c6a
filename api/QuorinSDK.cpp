// Starting and ending the library.
#include <curl/curl.h>

#include <atomic>

#include "api/api_call.h"
#include "base/guarded.h"
#include "base/immortal.h"
#include "base/jthread.h"
#include "base/version.h"
#include "core/device_reaper.h"
#include "core/local_ports.h"
#include "core/reconnection.h"
#include "events/alarmThread_LAPI.h"
#include "events/eventServer_thread.h"
#include "events/report_threads.h"
#include "events/resubscribe_thread.h"
#include "events/sync_picture.h"

using namespace ns_QrnSDK;

namespace {

// Lets one thread at a time start or end the library.
CRWLock& lifecycleLock()
{
    static CImmortal<CRWLock> s_oLock;
    return *s_oLock;
}

// libcurl counts its users, so a clean-up too many would take it from the host. Under the lock above.
bool s_bCurlStarted = false;
// The failure of the latest VELORAK_Init, for VELORAK_GetLastError until the next one; 0 for none.
std::atomic<int> s_dwStartFailure = 0;

// There VELORAK_Cleanup would wait for itself, and VELORAK_Init for a VELORAK_Cleanup that waits for it.
bool isInsideLibrary()
{
    return JThread::Current() || CContextLease::isHeldByThisThread();
}

// Whether a thread that listens on a port of its range started, or only found no free port, which is logged.
bool startedBarItsPort(int dwStart)
{
    return dwStart == 0 || dwStart == kErrNoFreePort;
}

// 0, or the code of the part that could not start for want of memory or threads: a library without it would
// fail later, and for good. An exhausted port range is only logged.
int startLibrary()
{
    SetLogName(kDefaultLogName);
    LOG_INFO("VELSDK-VERSION:%s", kSdkVersion);
    s_pSingleObj = new CSingleObject;
    if (sdkContext().startKeepAliveThread() != 0 || !startedBarItsPort(sdkContext().startTransChanelThread()))
        return VELORAK_E_ALLOC_FAILED;
    const CURLcode eCurl = curl_global_init(CURL_GLOBAL_ALL);
    s_bCurlStarted = eCurl == CURLE_OK;
    if (!s_bCurlStarted) {
        LOG_CRITICAL("VELORAK_Init, curl_global_init fail, retcode : %d", eCurl);
        return eCurl == CURLE_OUT_OF_MEMORY ? VELORAK_E_ALLOC_FAILED : VELORAK_E_FAILED;
    }
    if (Discovery_Init() != 0) // which fails only for want of memory, threads or descriptors
        return VELORAK_E_ALLOC_FAILED;
    if (!startedBarItsPort(CAlarmServerThreadLAPI_Old::StartInstance())) {
        LOG_CRITICAL("VELORAK_Init, push listener thread not start");
        return VELORAK_E_ALLOC_FAILED;
    }
    return 0;
}

template <typename Worker>
void release(const char* pszFailure)
{
    if (!Worker::ReleaseInstance())
        LOG_CRITICAL("VELORAKSDK clean up fail, %s", pszFailure);
}

// Also undoes a start that ran out of memory half-way. A thread goes before those that it feeds.
void stopLibrary(CSingleObject& oContext)
{
    CSingleObject::setReconnetDeviceCallBack(nullptr); // Every new attempt would be one more to wait for.
    release<CEventServerThread>("Alarm event server thread not release.");
    release<CAlarmReportThread>("Alarm report thread not release");
    oContext.stopAlarmListen();
    release<CAlarmServerThreadLAPI_Old>("AlarmServerLAPI_Old thread not release");
    release<CVehicleInfoReportThread>("VehicleInfo Report thread not release");
    release<CGateAlarmReportThread>("GateAlarm Report thread not release");
    CLapiAlarmReportThread::ReleaseInstance();
    CIOInputAlarmReportThread::ReleaseInstance();
    oContext.stopKeepAliveThread();
    oContext.stopTransChanelThread();
    release<CExceptionReportThread>("Exception thread not release");
    CParkDeviceReconnectThread::ReleaseInstance();
    setExceptionListener(nullptr, nullptr);
    release<CReSubScribeThread>("ReSubScribe thread thread not release.");

    oContext.releaseAllDevices();
    CDeviceReaper::ReleaseInstance(); // Its devices' renewals may still be sending.
    if (std::exchange(s_bCurlStarted, false))
        curl_global_cleanup();
    Discovery_Uninit();
    delete s_pSingleObj.exchange(nullptr);
}

int alreadyInitialised()
{
    LOG_INFO("VELORAKSDK init already exists.");
    return kTrue;
}

} // namespace

int VELORAK_Init()
{
    if (isInsideLibrary() && s_pSingleObj)
        return alreadyInitialised();
    const CWriteGuard oGuard(lifecycleLock());
    if (s_pSingleObj)
        return alreadyInitialised();

    s_dwStartFailure = guardedResult(__func__, [] { return startLibrary(); });
    if (s_dwStartFailure != 0) {
        if (s_pSingleObj)
            stopLibrary(sdkContext());
        return kFalse;
    }
    CContextLease::admit();
    LOG_INFO("VELORAKSDK init succeed.");
    return kTrue;
}

int VELORAK_Cleanup()
{
    if (isInsideLibrary()) {
        LOG_ERROR("VELORAK_Cleanup fail, it cannot be called from a callback.");
        setLastError(VELORAK_E_WAITS_FOR_ITSELF);
        return kFalse;
    }
    const CWriteGuard oGuard(lifecycleLock());
    if (!s_pSingleObj) {
        LOG_ERROR("The VELSDK Has not been initialized");
        return kFalse;
    }

    CContextLease::refuse(); // Before the first line, so that nothing starts once that is written.
    LOG_INFO("VELORAK_Cleanup start.");
    Discovery_Uninit(); // Cuts short a search, which may take minutes and would have to be drained.
    const CSyncPicture::CRefusal oNoWaits; // Likewise a trigger's wait for its picture.
    CContextLease::drain();
    stopLibrary(sdkContext());
    LOG_INFO("VELORAKSDK clean up succeed.");
    return kTrue;
}

int VELORAK_GetLastError()
{
    const CContextLease oContext;
    if (oContext)
        return oContext->getLastError();
    const int dwStartFailure = s_dwStartFailure;
    return dwStartFailure != 0 ? dwStartFailure : VELORAK_E_NOT_INITIALIZED;
}

int VELORAK_GetSDKVersion(char* pszVersion)
{
    static_assert(sizeof kSdkVersion == VELORAK_VERSION_SIZE);
    return CApiCall(__func__).require("pszVersion", pszVersion).runAnytime([&] {
        memcpy(pszVersion, kSdkVersion, sizeof kSdkVersion);
        return 0;
    });
}
