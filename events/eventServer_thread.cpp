#include "events/eventServer_thread.h"

#include "base/text.h"
#include "core/sigleObject.h"

namespace ns_QrnSDK {
namespace {

std::string_view atMost(size_t uLength, const char* pszText)
{
    return pszText ? std::string_view(pszText, strnlen(pszText, uLength)) : "";
}

bool changesChannels(int32_t dwAlarmType)
{
    return dwAlarmType == VELORAK_ALARM_DEVICE_ONLINE || dwAlarmType == VELORAK_ALARM_DEVICE_OFFLINE ||
           dwAlarmType == VELORAK_ALARM_CHANNEL_DELETED;
}

} // namespace

void AlarmListenMessCallBack_PF(const CAlarmListenReportInfo& oInfo)
{
    CSingleObject::reportAlarmListenEvent(oInfo);
}

int CAlarmListenThread::setPort(int dwPort, const char* pszIP)
{
    m_dwEventReportPort = dwPort;
    copyText(m_pszIP, atMost(sizeof m_pszIP, pszIP));
    return 0;
}

void* CAlarmListenThread::Thread()
{
    if (const int dwRet = bindPort()) {
        LOG_ERROR("Bind port in AlarmListen fail, retcode : %d", dwRet);
        return nullptr;
    }
    SetName("AlarmListen");
    alarmListen();
    return nullptr;
}

int CAlarmListenReportThread::reportAlarmEvent(const tagVELORAKAlarmDeviceInfo* pstDevice,
                                               const tagVELORAKAlarmListenInfo* pstAlarm)
{
    CAlarmListenReportInfo oInfo;
    oInfo.stListenInfo = {
        pstAlarm->dwAlarmType, pstAlarm->dwAlarmSrcType, pstAlarm->llTimeStamp, pstAlarm->dwAlarmSrcID, {}};
    copyText(oInfo.stDeviceInfo.szIP, textOf(pstDevice->szIP));
    oInfo.stDeviceInfo.udwParam = pstDevice->udwParam;
    return enqueue(nullptr, oInfo);
}

void CAlarmListenReportThread::deliver(tagReport& stReport)
{
    const auto [pfnCall, lpUserData] = stReport.stCallBack;
    pfnCall(&stReport.record.stDeviceInfo, &stReport.record.stListenInfo, nullptr, 0, lpUserData);
}

int CEventServerThread::Start()
{
    const int dwRet = bindPort();
    if (dwRet == 0)
        return JThread::Start();
    LOG_ERROR("Bind port in eventServer fail, retcode : %d", dwRet);
    return dwRet;
}

void CEventServerThread::setNatPort(int dwPort)
{
    m_dwEventReportNatPort = dwPort;
    m_bSetNatPort = true;
}

int CEventServerThread::GetEventReportPort(int dwPortType)
{
    if (dwPortType == VELORAK_ALARM_SERVER_PORT_LOCAL)
        return m_dwEventReportLocalPort;
    return dwPortType == VELORAK_ALARM_SERVER_PORT_NAT ? m_dwEventReportNatPort.load() : 0;
}

void* CEventServerThread::Thread()
{
    SetName("EventServer");
    eventServer();
    return nullptr;
}

int CAlarmReportThread::reportAlarmEvent(CVELORAKice* pDevice, const tagVELORAKAlarmInfo& stAlarm)
{
    constexpr size_t kMaxText = 1023;
    return report(pDevice, {stAlarm.dwAlarmType, std::string(atMost(kMaxText, stAlarm.pszText)), {}});
}

void CAlarmReportThread::deliver(tagReport& stReport)
{
    void* lpUserID = stReport.pDevice.get();
    if (changesChannels(stReport.record.dwLegacyType))
        if (const CDeviceRef pLoggedIn = sdkContext().getDeviceRef(lpUserID))
            pLoggedIn->updateChnInfo();
    const auto [pfnCall, lpUserData] = stReport.stCallBack;
    pfnCall(lpUserID, copyForCallback(stReport.record.oReport).get(), nullptr, 0, lpUserData);
}

} // namespace ns_QrnSDK
