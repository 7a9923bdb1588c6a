#pragma once

#include <array>
#include <atomic>
#include <map>
#include <unordered_map>

#include "base/rwlock.h"
#include "config/TransChanel_thread.h"
#include "core/device.h"
#include "core/keepAlive_thread.h"
#include "core/logouts_under_way.h"
#include "core/parkReconnect_thread.h"
#include "core/shared_logins.h"
#include "events/owned_record.h"

namespace ns_QrnSDK {

class CAlarmListenReportInfo;

// The SDK context: all that exists between VELORAK_Init and VELORAK_Cleanup.
class CSingleObject
{
public:
    static constexpr int kDefaultKeepAliveWait = CKeepAliveThread::kDefaultInterval;
    static constexpr int kDefaultKeepAliveTries = CKeepAliveThread::kDefaultTries;

    int getLastError() const { return m_dwLastError; }
    void setLastError(int dwCode) { m_dwLastError = dwCode; }

    // The application's reconnection switch, as last set since this initialisation.
    int32_t getReconnect() const { return m_bReconnect; }
    void setReconnect(int32_t bEnable) { m_bReconnect = bEnable; }

    // Devices. A user ID is only ever compared, so the application may pass anything.
    CDeviceRef getDeviceRef(void* lpUserID) const;
    static void releaseDeviceRef(CDeviceRef pDevice) { pDevice.reset(); }
    CDeviceRef findLogin(const CLoginInfo& oLogin) const;
    CSharedLogins& logins() { return m_oLogins; }
    CLogoutsUnderWay& logouts() { return m_oLogouts; }
    // The earliest login to that address and, unless it is 0, that port.
    CDeviceRef findDeviceAt(const std::string& strAddress, int dwPort = 0) const;
    void addDevice(CVELORAKice& oDevice);
    // A device taken out of the maps, with the map's reference, which can go back without allocating. Empty
    // for an unknown user ID.
    struct tagTakenDevice
    {
        explicit operator bool() const { return !stDevice.empty(); }
        CVELORAKice& operator*() const { return *stDevice.mapped(); }
        CVELORAKice* operator->() const { return stDevice.mapped().get(); }

        std::unordered_map<void*, CDeviceRef>::node_type stDevice;
        std::multimap<std::string, CVELORAKice*>::node_type stAddress;
    };
    tagTakenDevice takeDevice(void* lpUserID);
    // For a logout that could not end what the device holds, so that another can.
    void putBack(tagTakenDevice stTaken);
    // Stops their renewals and frees them, without telling the devices.
    void releaseAllDevices();

    // Keep-alive. The devices are dealt out to the threads in turn.
    int startKeepAliveThread();
    void stopKeepAliveThread();
    void addKeepAliveDevice(void* lpUserID);
    // False once the keep-alive has given the device up, until it is handed back.
    bool isKeptAlive(void* lpUserID);
    int deleteKeepAliveDevice(void* lpUserID);
    void setKeepAliveParam(int dwWaitTime, int dwTrytimes);
    void getKeepAliveParam(int& dwWaitTime, int& dwTrytimes) const;

    // Serial channels
    CTransChanelMap& serialChanels() { return m_oSerialChanels; }
    int startTransChanelThread();
    void stopTransChanelThread() { m_pTransChanelThread.reset(); }

    // The report and reconnect threads. VELORAK_E_NOT_PRESENT when the thread has not been started.
    static int setVehicleInfoCallBack(VELORAK_VehicleInfoCallBack_PF pfnCall, void* lpUserData);
    // A record may owe its delivery before a logout returns (see CDeliveryOwed).
    static int reportVehicleInfoInfo(CVELORAKice* pDevice, CVehicleRecord oRecord, CDeliveryOwed oOwed = {});
    static int setGateCallBack(VELORAK_GateAlarmCallBack_PF pfnCall, void* lpUserData);
    static int reportGateInfo(CVELORAKice* pDevice, const tagVELORAKGateAlarmInfo& stAlarm);
    static int setLapiAlarmCallBack_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData);
    static int reportLapiAlarmInfo_V30(CVELORAKice* pDevice, CAlarmRecord&& oRecord,
                                       CDeliveryOwed oOwed = {});
    static int setIOInputCallBack(VELORAK_IOInputAlarmCallBack_PF pfnCall, void* lpUserData);
    static int reportIOInputInfo(CVELORAKice* pDevice, const tagVELORAKIOInputInfo& stInput);
    static int setExceptionCallBack(VELORAK_ExceptionCallBack_PF pfnCall, void* lpUserData);
    static int reportExceptionEvent(CVELORAKice* pDevice, int32_t dwType,
                                    const tagstVELORAKExceptionOutputInfo& stInfo);
    static int setReconnetDeviceCallBack(VELORAK_DeviceReconnectCallBack_PF pfnAttempt);
    static int reportReconnetDeviceEvent(CVELORAKice& oDevice, void* lpUserData);
    static int deleteReconnetDeviceEvent(void* lpUserID);

    // The re-subscribe thread, if it has been started
    static void addSubScribeDevice(void* lpUserID);
    static void deleteSubScribeDevice(void* lpUserID);

    // Alarm listening and the event server, which receive nothing. The forwarders are like those above.
    bool startAlarmListen(const char* pszIP, int dwPort, VELORAK_AlarmListenCallBack_PF pfnCall,
                          void* lpUserData);
    // Whether it has ever been started.
    bool stopAlarmListen();
    static int setAlarmListenEventCallBack(VELORAK_AlarmListenCallBack_PF pfnCall, void* lpUserData);
    static int reportAlarmListenEvent(const CAlarmListenReportInfo& oInfo);
    static int setAlarmEventCallBack_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData);
    static int reportAlarmEvent_V30(CVELORAKice* pDevice, CAlarmRecord&& oRecord);
    void setEventReportPort(int dwPort) { m_oEventReportPort.store(dwPort); }

    // Which device a running query belongs to
    void insertDevQryHandle(void* lpHandle, CVELORAKice* pDevice);
    void eraseDevQryHandle(void* lpHandle);
    CDeviceRef getDeviceHandle(void* lpHandle) const;

private:
    CKeepAliveThread* keeperOf(void* lpUserID);

    std::atomic<int> m_dwLastError = 0;
    std::atomic<int32_t> m_bReconnect = 0;

    mutable CRWLock m_oDeviceLock; // guards the two maps; taken before any lock of a device
    std::unordered_map<void*, CDeviceRef> m_mapDevices;
    std::multimap<std::string, CVELORAKice*> m_mapByAddress; // the same devices, for every push to search
    CSharedLogins m_oLogins;
    CLogoutsUnderWay m_oLogouts;

    std::array<CKeepAliveThread, 4> m_aoKeepAlive;
    mutable CRWLock m_oKeepAliveLock; // guards the three below; taken before a keep-alive thread's lock
    size_t m_uKeepAliveTurn = 0;
    int m_dwKeepAliveWait = kDefaultKeepAliveWait;
    int m_dwKeepAliveTries = kDefaultKeepAliveTries;

    CTransChanelMap m_oSerialChanels;
    std::unique_ptr<CNetTransChanelRevThread> m_pTransChanelThread;

    CRWLock m_oAlarmListenLock; // guards m_bHasListened, and the starting and stopping of the two threads
    bool m_bHasListened = false;
    CShared<std::optional<int>> m_oEventReportPort;

    mutable CRWLock m_oQueryLock; // guards m_mapQueryDevices
    std::map<void*, CVELORAKice*> m_mapQueryDevices;
};

// Set before the first of our threads starts and cleared after the last has ended.
inline std::atomic<CSingleObject*> s_pSingleObj = nullptr;

// For our own threads. The application's hold a CContextLease.
inline CSingleObject& sdkContext()
{
    return *s_pSingleObj;
}

} // namespace ns_QrnSDK
