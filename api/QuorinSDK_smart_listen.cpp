// Alarm listening and the event server's ports, neither of which receives anything.
#include "api/api_call.h"
#include "events/eventServer_thread.h"

using namespace ns_QrnSDK;

namespace {

int setPortWithoutServer(CSingleObject& oContext, int dwPortType, int dwPort)
{
    switch (dwPortType) {
    case VELORAK_ALARM_SERVER_PORT_NAT:
        CEventServerThread::setNatPort(dwPort);
        return 0;
    case VELORAK_ALARM_SERVER_PORT_LOCAL:
        oContext.setEventReportPort(dwPort);
        LOG_ERROR("m_pAlarmServerThread is NULL, Set alarm listen Tmp local port success, port : %d", dwPort);
        return VELORAK_E_INVALID_PARAM;
    default:
        LOG_ERROR("Set alarm listen port fail, m_pAlarmServerThread is NULL, PortType : %d，port : %d",
                  dwPortType, dwPort);
        return VELORAK_E_INVALID_PARAM;
    }
}

} // namespace

int VELORAK_StartAlarmListen(char* pszIP, int dwPort, VELORAK_AlarmListenCallBack_PF cbAlarmMessCallBack,
                             void* lpUserData)
{
    return CApiCall(__func__).runInContext([&](CSingleObject& oContext) {
        // A stop waits for the callback, which therefore must not wait for a stop.
        if (CAlarmListenReportThread::isCurrent())
            return CApiResult::withoutCode();
        if (!cbAlarmMessCallBack)
            return CApiResult::of(oContext.stopAlarmListen());
        if ((pszIP && pszIP[0] == '\0') || dwPort < 0)
            return CApiResult::withoutCode();
        return CApiResult::of(oContext.startAlarmListen(pszIP, dwPort, cbAlarmMessCallBack, lpUserData));
    });
}

int VELORAK_SetAlarmServerParam(int dwPortType, int dwPort)
{
    return CApiCall(__func__).runInContext([&](CSingleObject& oContext) {
        if (dwPort < 0) {
            LOG_ERROR("VELORAK_SetAlarmServerParam. Invalid param, dwPort : %d < 0", dwPort);
            return VELORAK_E_INVALID_PARAM;
        }
        return CEventServerThread::PeekInstance() ? CEventServerThread::setPort(dwPortType, dwPort)
                                                  : setPortWithoutServer(oContext, dwPortType, dwPort);
    });
}
