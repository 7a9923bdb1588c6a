#include "events/push_dispatch.h"

#include "core/lapi_manager.h"
#include "core/sigleObject.h"
#include "events/alarmThread_LAPI.h"
#include "events/report_threads.h"
#include "events/resubscribe_thread.h"

namespace ns_QrnSDK {
namespace {

template <typename Worker>
bool start(const char* pszFailure, const char* pszCaller = "")
{
    if (Worker::GetInstance())
        return true;
    LOG_CRITICAL("%s%s", pszCaller, pszFailure);
    return false;
}

// False when no trigger waits, or no longer: the vehicle is then the callback's.
thread_local CPushSender* s_pSender = nullptr;

bool offerToTrigger(CVELORAKice& oDevice, const char* pszBuf)
{
    const int dwRet = oDevice.parseVehiclePicInfoData(pszBuf);
    if (dwRet == VELORAK_E_NOT_PRESENT)
        return false;
    if (dwRet != 0)
        LOG_ERROR("parseVehiclePicInfoData fail,pszBuf:%s,,UserID:%p", CPeerText(pszBuf).c_str(),
                  static_cast<void*>(&oDevice));
    return true;
}

} // namespace

int openVehicleRoad(const char* pszCaller)
{
    CAlarmServerThreadLAPI_Old::setVehicleInfoCallBack(VehicleInfo_MsgCallBack_PF);
    const bool bOpen =
        start<CAlarmServerThreadLAPI_Old>(", vehicleInfo server thread not start", pszCaller) &&
        start<CVehicleInfoReportThread>(", vehicleInfo report thread not start", pszCaller);
    return bOpen ? 0 : VELORAK_E_THREAD_NOT_STARTED;
}

int openGateRoad()
{
    CAlarmServerThreadLAPI_Old::setGateAlarmCallBack(Gate_AlarmMsgCallBack_PF);
    const bool bOpen = start<CAlarmServerThreadLAPI_Old>("Gate alarm server thread not start") &&
                       start<CGateAlarmReportThread>("Gate Alarm report thread not start");
    return bOpen ? 0 : VELORAK_E_THREAD_NOT_STARTED;
}

int openAlarmRoad()
{
    CAlarmServerThreadLAPI_Old::setLapiAlarmMsgCallBack_V30(AlarmMsgCallBack_PF_LAPI_V30);
    const bool bOpen =
        start<CAlarmServerThreadLAPI_Old>("setAlarmCBFunc_V30, thread not start") &&
        start<CLapiAlarmReportThread>("setAlarmCBFunc_V30, LAPI Alarm report thread not start") &&
        start<CReSubScribeThread>("setAlarmCBFunc_V30, ReSubScribe thread thread not start.");
    return bOpen ? 0 : VELORAK_E_THREAD_NOT_STARTED;
}

CPushSender::CPushSender(const std::string& strAddress)
    : m_strAddress(strAddress), m_oDevice(sdkContext().findDeviceAt(strAddress), EDeviceUse::Delivery),
      m_pOuter(std::exchange(s_pSender, this))
{}

CPushSender::~CPushSender()
{
    s_pSender = m_pOuter;
}

bool CPushSender::loggingOut() const
{
    return m_oDevice->uses().isClosed();
}

CDeviceRef CPushSender::find(const std::string& strAddress, int dwPort)
{
    const CPushSender* pSender = s_pSender;
    if (!pSender || !*pSender || pSender->m_strAddress != strAddress)
        return sdkContext().findDeviceAt(strAddress, dwPort);
    CVELORAKice& oDevice = **pSender;
    return dwPort == 0 || oDevice.getLoginInfo().m_dwPort == dwPort ? shareRef(oDevice) : nullptr;
}

CDeliveryOwed CPushSender::oweDelivery()
{
    return s_pSender ? s_pSender->m_oDevice.oweDelivery() : CDeliveryOwed();
}

CDeviceRef CheckDeviceHandle(const std::string& strAddress, int dwPort)
{
    return CPushSender::find(strAddress, dwPort);
}

// Only the listener's thread comes here, so no other device's callback gets between setting and reporting.
void VehicleInfo_MsgCallBack_PF(int dwDataType, const std::string& strSender, int, char* pszBuf)
{
    const CDeviceRef pDevice = CPushSender::find(strSender);
    if (!pDevice)
        return;
    void* lpUserID = pDevice.get();

    const int dwWanted = pDevice->getVehicleInfoDataType();
    if (dwWanted != VELORAK_DATA_TYPE_ALL && dwWanted != dwDataType) {
        LOG_ERROR("DataType Check error, recv DataType : %d, user DataType:%d", dwDataType, dwWanted);
        return;
    }
    if (offerToTrigger(*pDevice, pszBuf))
        return;
    const auto [pfnCall, lpUserData] = pDevice->getVehicleInfoCBFunc();
    if (!pfnCall) {
        LOG_ERROR("Parse Vehicle Info data error, msg buffer : %s,UserID:%p", CPeerText(pszBuf).c_str(),
                  lpUserID);
        return;
    }
    CVehicleRecord oRecord;
    if (CLapiManager::parseVehicleInfoData(pszBuf, oRecord.get()) != 0) {
        LOG_ERROR("parseVehicleInfoData fail,pszBuf:%s,,UserID:%p", CPeerText(pszBuf).c_str(), lpUserID);
        return;
    }
    CSingleObject::setVehicleInfoCallBack(pfnCall, lpUserData);
    CSingleObject::reportVehicleInfoInfo(pDevice.get(), std::move(oRecord),
                                         pfnCall == JsVehicleAlarmMessCallBack ? CPushSender::oweDelivery()
                                                                               : CDeliveryOwed());
}

void Gate_AlarmMsgCallBack_PF(const std::string& strSender, int, char* pszBuf)
{
    const CDeviceRef pDevice = CPushSender::find(strSender);
    if (!pDevice)
        return;
    void* lpUserID = pDevice.get();

    const auto [pfnCall, lpUserData] = pDevice->getGateAlarmCBFunc();
    if (!pfnCall) {
        LOG_ERROR("Parse Gate Alarm data error, msg buffer : %s,UserID:%p", CPeerText(pszBuf).c_str(),
                  lpUserID);
        return;
    }
    tagVELORAKGateAlarmInfo stAlarm = {};
    if (CLapiManager::parseGateAlarmInfo(pszBuf, &stAlarm) != 0) {
        LOG_ERROR("parseGateAlarmData fail,pszBuf:%s,UserID:%p", CPeerText(pszBuf).c_str(), lpUserID);
        return;
    }
    CSingleObject::setGateCallBack(pfnCall, lpUserData);
    CSingleObject::reportGateInfo(pDevice.get(), stAlarm);
}

void AlarmMsgCallBack_PF_LAPI_V30(const std::string& strSender, int dwPort, char* pszBuf)
{
    if (!pszBuf)
        LOG_ERROR("Report alarm msg. Alarm Msg invalid, pszBuf : %p", static_cast<void*>(nullptr));
    else if (const CDeviceRef pDevice = CheckDeviceHandle(strSender, dwPort))
        HandleLAPIEvent(pDevice.get(), pszBuf);
}

void HandleLAPIEvent(CVELORAKice* pDevice, char* pszBuf)
{
    void* lpUserID = pDevice;
    CAlarmRecord oRecord;
    if (CLapiManager::parseLAPIEventMsg(pszBuf, oRecord.get()) != 0) {
        LOG_ERROR("Parse alarm event msg fail, msg buffer : %s", CPeerText(pszBuf).c_str());
        return;
    }
    if (oRecord->udwInfoType == VELORAK_REPORT_TYPE_ALARM)
        LOG_ERROR("Report info, userID : %p, AlarmType : %d", lpUserID, oRecord->dwAlarmType);
    else
        LOG_ERROR("Report info, userID : %p, EventType : %d", lpUserID, oRecord->dwAction);

    const auto [pfnCall, lpUserData] = pDevice->getAlarmCBFunc_V30();
    if (!pfnCall) {
        LOG_ERROR("Alarm Event CallBack is NULL, userID : %p", lpUserID);
        return;
    }
    CSingleObject::setLapiAlarmCallBack_V30(pfnCall, lpUserData);
    CSingleObject::reportLapiAlarmInfo_V30(pDevice, std::move(oRecord),
                                           pfnCall == VELORAK_AlarmMessCallBack ? CPushSender::oweDelivery()
                                                                                : CDeliveryOwed());
}

} // namespace ns_QrnSDK
