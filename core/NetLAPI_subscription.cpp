// When a device subscribes, renews and cancels, and whom its events are for.
#include "core/NetLAPI.h"
#include "core/context_lease.h"
#include "core/device_reaper.h"
#include "events/push_dispatch.h"

namespace ns_QrnSDK {

int CNetLAPI::startParkApiThread()
{
    if (m_oApiThread.Start() != kErrCannotStart)
        return 0;
    LOG_CRITICAL("CParkApiThread not start, userID : %p", static_cast<void*>(this));
    return VELORAK_E_THREAD_NOT_STARTED;
}

int CNetLAPI::stopParkApiThread()
{
    if (JThread::Current() != &m_oApiThread) {
        m_oApiThread.Stop();
        return 0;
    }
    // A logout from the thread's own log line: it cannot wait for itself, and the reference that it holds
    // may soon be the last.
    m_oApiThread.Close();
    CDeviceReaper::adopt(*this);
    return 0;
}

// Marked whatever the outcome, so that the renewal tries again.
int CNetLAPI::subscribe(int)
{
    m_bSubscribed = true;
    const int dwRet = m_oLapi.subscribe();
    if (dwRet == 0)
        m_bSubscribed = true; // A cancellation meanwhile did not know of this subscription.
    return dwRet;
}

// What the device granted is cancelled whatever the flag says: a cancellation that could not be made still
// holds the subscription, and the flag has stopped its renewal.
int CNetLAPI::unSubscribe()
{
    m_bSubscribed = false;
    return m_oLapi.unSubscribe();
}

int CNetLAPI::subscribe_V30()
{
    const int dwRet = m_oLapi.subscribe();
    if (dwRet == 0)
        m_bSubscribed = true;
    return logged(dwRet, "Subscribe LAPI Alarm info fail, retcode : %d, IP : %s, userID : %p");
}

int CNetLAPI::unSubscribe_V30()
{
    const int dwRet = m_bSubscribed ? m_oLapi.unSubscribe() : 0;
    if (dwRet == 0)
        m_bSubscribed = false;
    return logged(dwRet, "unSubscribe LAPI Alarm info fail, retcode : %d, IP : %s, userID : %p");
}

int CNetLAPI::reNew_V30()
{
    if (!m_bSubscribed || !m_bOnline) {
        LOG_INFO("Not Subscribe, IP: %s, userID: %p", getLoginInfo().m_strDevIP.c_str(),
                 static_cast<void*>(this));
        return 0;
    }
    if (m_oLapi.reNew() == 0)
        return 0;

    // Each request can take its whole time-out, and meanwhile the device can be given up or logged out, or
    // the application can cancel.
    const auto isStillWanted = [&] { return m_bOnline && m_bSubscribed && requestsRefused() == 0; };
    if (isStillWanted())
        logged(m_oLapi.unSubscribe(), "unSubscribe LAPI Alarm  failed, retcode: %d, IP: %s, userID: %p");
    if (isStillWanted()) {
        const int dwRet =
            logged(m_oLapi.subscribe(), "re Subscribe LAPI Alarm failed, retcode: %d, IP: %s, userID: %p");
        // A cancellation meanwhile, a logout's among them, could not know of this subscription.
        if (dwRet == 0 && !m_bSubscribed)
            m_oLapi.unSubscribe();
        return dwRet;
    }
    LOG_ERROR("Not Subscribe, device offline.");
    return VELORAK_E_FAILED;
}

int CNetLAPI::setAlarmCBFunc_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData)
{
    int dwRet = openAlarmRoad();
    if (dwRet != 0)
        return dwRet;
    if (pfnCall) {
        // A replacement: the mark stays, so that the renewal makes one again if this fails on the way.
        logged(m_oLapi.unSubscribe(),
               "setAlarmCBFunc_V30 UnSubscribe and Subscribe failed, retcode: %d, userID: %p");
        dwRet = logged(subscribe(kAllEvents), "setAlarmCBFunc_V30 Subscribe failed, retcode: %d, userID: %p");
    } else {
        dwRet = logged(unSubscribe(), "setAlarmCBFunc_V30 failed, retcode: %d, userID: %p");
    }
    if (dwRet == 0)
        m_oAlarmCallBack.store({pfnCall, lpUserData});
    return dwRet;
}

void CNetLAPI::setVehicleInfoCBFunc(int dwDataType, VELORAK_VehicleInfoCallBack_PF pfnCall, void* lpUserData)
{
    m_oVehicleCallBack.store({pfnCall, lpUserData});
    m_dwVehicleDataType = dwDataType;
}

} // namespace ns_QrnSDK
