// The context's share in alarm listening, and its forwarders to the threads that nothing feeds.
#include "core/sigleObject.h"
#include "events/eventServer_thread.h"

namespace ns_QrnSDK {

bool CSingleObject::startAlarmListen(const char* pszIP, int dwPort, VELORAK_AlarmListenCallBack_PF pfnCall,
                                     void* lpUserData)
{
    const CWriteGuard oGuard(m_oAlarmListenLock);
    CAlarmListenThread::setPort(dwPort, pszIP);
    if (!CAlarmListenThread::GetInstance()) {
        LOG_CRITICAL("GetInstance fail, Alarm listen thread not start.");
        return false;
    }
    m_bHasListened = true;
    if (!CAlarmListenReportThread::GetInstance()) {
        LOG_CRITICAL("GetInstance fail, Alarm listen report thread not start");
        return false;
    }
    CAlarmListenThread::setAlarmEventCallBack(AlarmListenMessCallBack_PF);
    return setAlarmListenEventCallBack(pfnCall, lpUserData) == 0;
}

bool CSingleObject::stopAlarmListen()
{
    const CWriteGuard oGuard(m_oAlarmListenLock);
    CAlarmListenThread::stopThread(true);
    CAlarmListenReportThread::stopThread(true);
    return m_bHasListened;
}

int CSingleObject::setAlarmListenEventCallBack(VELORAK_AlarmListenCallBack_PF pfnCall, void* lpUserData)
{
    return forwardTo(&CAlarmListenReportThread::setAlarmListenCallBack, pfnCall, lpUserData);
}

int CSingleObject::reportAlarmListenEvent(const CAlarmListenReportInfo& oInfo)
{
    return forwardTo(&CAlarmListenReportThread::reportAlarmEvent, &oInfo.stDeviceInfo, &oInfo.stListenInfo);
}

int CSingleObject::setAlarmEventCallBack_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData)
{
    return forwardTo(&CAlarmReportThread::setAlarmCallBack_V30, pfnCall, lpUserData);
}

int CSingleObject::reportAlarmEvent_V30(CVELORAKice* pDevice, CAlarmRecord&& oRecord)
{
    return forwardTo(&CAlarmReportThread::reportAlarmEvent_V30, pDevice, std::move(oRecord));
}

} // namespace ns_QrnSDK
