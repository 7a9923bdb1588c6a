// The context's keep-alive pool, and its forwarders to the other worker threads.
#include "core/sigleObject.h"
#include "events/report_threads.h"
#include "events/resubscribe_thread.h"

namespace ns_QrnSDK {

int CSingleObject::startKeepAliveThread()
{
    int dwFailed = 0; // also when a later thread started
    for (CKeepAliveThread& oThread : m_aoKeepAlive)
        if (const int dwRet = oThread.Start(); dwRet != 0) {
            LOG_CRITICAL("CKeepAliveThread not start");
            dwFailed = dwRet;
        }
    return dwFailed;
}

void CSingleObject::stopKeepAliveThread()
{
    // All are told first, so that their requests under way run out side by side.
    for (CKeepAliveThread& oThread : m_aoKeepAlive)
        oThread.Close();
    for (CKeepAliveThread& oThread : m_aoKeepAlive)
        oThread.Stop();
}

CKeepAliveThread* CSingleObject::keeperOf(void* lpUserID)
{
    for (CKeepAliveThread& oThread : m_aoKeepAlive)
        if (oThread.findDevice(lpUserID) == 0)
            return &oThread;
    return nullptr;
}

void CSingleObject::addKeepAliveDevice(void* lpUserID)
{
    const CWriteGuard oGuard(m_oKeepAliveLock);
    if (keeperOf(lpUserID))
        LOG_INFO("the device is exist");
    else
        m_aoKeepAlive[m_uKeepAliveTurn++ % m_aoKeepAlive.size()].addDevice(lpUserID);
}

bool CSingleObject::isKeptAlive(void* lpUserID)
{
    const CReadGuard oGuard(m_oKeepAliveLock);
    return keeperOf(lpUserID) != nullptr;
}

int CSingleObject::deleteKeepAliveDevice(void* lpUserID)
{
    CKeepAliveThread* pThread = keeperOf(lpUserID);
    return pThread ? pThread->deleteDevice(lpUserID) : VELORAK_E_FAILED;
}

void CSingleObject::setKeepAliveParam(int dwWaitTime, int dwTrytimes)
{
    const CWriteGuard oGuard(m_oKeepAliveLock);
    for (CKeepAliveThread& oThread : m_aoKeepAlive)
        oThread.setConnectTime(dwWaitTime, dwTrytimes);
    m_dwKeepAliveWait = dwWaitTime;
    m_dwKeepAliveTries = dwTrytimes;
}

void CSingleObject::getKeepAliveParam(int& dwWaitTime, int& dwTrytimes) const
{
    const CReadGuard oGuard(m_oKeepAliveLock);
    dwWaitTime = m_dwKeepAliveWait;
    dwTrytimes = m_dwKeepAliveTries;
}

int CSingleObject::setVehicleInfoCallBack(VELORAK_VehicleInfoCallBack_PF pfnCall, void* lpUserData)
{
    return forwardTo(&CVehicleInfoReportThread::setVehicleInfoCallBack, pfnCall, lpUserData);
}

int CSingleObject::reportVehicleInfoInfo(CVELORAKice* pDevice, CVehicleRecord oRecord, CDeliveryOwed oOwed)
{
    return forwardTo(&CVehicleInfoReportThread::reportVehicleInfo, pDevice, std::move(oRecord),
                     std::move(oOwed));
}

int CSingleObject::setGateCallBack(VELORAK_GateAlarmCallBack_PF pfnCall, void* lpUserData)
{
    return forwardTo(&CGateAlarmReportThread::setGateCallBack, pfnCall, lpUserData);
}

int CSingleObject::reportGateInfo(CVELORAKice* pDevice, const tagVELORAKGateAlarmInfo& stAlarm)
{
    return forwardTo(&CGateAlarmReportThread::reportGateInfo, pDevice, stAlarm);
}

int CSingleObject::setLapiAlarmCallBack_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData)
{
    return forwardTo(&CLapiAlarmReportThread::setLapiAlarmCallBack_V30, pfnCall, lpUserData);
}

int CSingleObject::reportLapiAlarmInfo_V30(CVELORAKice* pDevice, CAlarmRecord&& oRecord, CDeliveryOwed oOwed)
{
    return forwardTo(&CLapiAlarmReportThread::reportLapiAlarmInfo_V30, pDevice, std::move(oRecord),
                     std::move(oOwed));
}

int CSingleObject::setIOInputCallBack(VELORAK_IOInputAlarmCallBack_PF pfnCall, void* lpUserData)
{
    return forwardTo(&CIOInputAlarmReportThread::setIOInputCallBack, pfnCall, lpUserData);
}

int CSingleObject::reportIOInputInfo(CVELORAKice* pDevice, const tagVELORAKIOInputInfo& stInput)
{
    return forwardTo(&CIOInputAlarmReportThread::reportIOInputInfo, pDevice, stInput);
}

int CSingleObject::setExceptionCallBack(VELORAK_ExceptionCallBack_PF pfnCall, void* lpUserData)
{
    return forwardTo(&CExceptionReportThread::setExceptionCallBack, pfnCall, lpUserData);
}

int CSingleObject::reportExceptionEvent(CVELORAKice* pDevice, int32_t dwType,
                                        const tagstVELORAKExceptionOutputInfo& stInfo)
{
    return forwardTo(&CExceptionReportThread::reportExceptionEvent, pDevice, dwType, stInfo);
}

int CSingleObject::setReconnetDeviceCallBack(VELORAK_DeviceReconnectCallBack_PF pfnAttempt)
{
    return forwardTo(&CParkDeviceReconnectThread::setParkDeviceReconnectCallBack, pfnAttempt);
}

int CSingleObject::reportReconnetDeviceEvent(CVELORAKice& oDevice, void* lpUserData)
{
    return forwardTo(&CParkDeviceReconnectThread::reportDeviceReconnectEvent, oDevice, lpUserData);
}

int CSingleObject::deleteReconnetDeviceEvent(void* lpUserID)
{
    return forwardTo(&CParkDeviceReconnectThread::deleteDeviceReconnectEvent, lpUserID);
}

void CSingleObject::addSubScribeDevice(void* lpUserID)
{
    CReSubScribeThread* pThread = CReSubScribeThread::PeekInstance();
    if (pThread && pThread->addDevice(lpUserID) != 0)
        LOG_INFO("the device is exist");
}

void CSingleObject::deleteSubScribeDevice(void* lpUserID)
{
    CReSubScribeThread* pThread = CReSubScribeThread::PeekInstance();
    if (pThread && pThread->findDevice(lpUserID) == 0)
        pThread->deleteDevice(lpUserID);
}

} // namespace ns_QrnSDK
