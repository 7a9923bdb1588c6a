// The event server and the alarm listener, which open no port, and the report threads that they would feed.
// Pushes come in through CAlarmServerThreadLAPI_Old instead.
#pragma once

#include "events/alarmThread_LAPI.h"
#include "events/owned_record.h"
#include "events/report_thread.h"

namespace ns_QrnSDK {

// Alarm listening

class CAlarmListenReportInfo
{
public:
    tagVELORAKAlarmListenInfo stListenInfo = {};
    tagVELORAKAlarmDeviceInfo stDeviceInfo = {};
    int dwReserved = 0;
};

// Queues the record with CAlarmListenReportThread.
void AlarmListenMessCallBack_PF(const CAlarmListenReportInfo& oInfo);

class CAlarmListenThread final : public JThread, public CSingleThread<CAlarmListenThread>
{
public:
    using CAlarmCallBack = void (*)(const CAlarmListenReportInfo& oInfo);

    static constexpr char kNotStarted[] = "AlarmListenThread not start";
    static constexpr char kNotClosed[] = "AlarmListenThread not close";

    ~CAlarmListenThread() override { Stop(); }
    // 0 without an instance.
    static int stopThread(bool) { return PeekInstance() ? ReleaseInstance() : 0; }

    // pszIP may be null.
    static int setPort(int dwPort, const char* pszIP);
    static void setAlarmEventCallBack(CAlarmCallBack pfnCall) { m_pListenfuncAlarmCB = pfnCall; }

    // Guarded by the context's alarm-listen lock.
    static inline CAlarmCallBack m_pListenfuncAlarmCB = nullptr;
    static inline char m_pszIP[16] = "";
    static inline int m_dwEventReportPort = 0;

private:
    void* Thread() override;
    static int bindPort() { return 0; }
    static void alarmListen() {}
};

class CAlarmListenReportThread final
    : public CReportThread<CAlarmListenReportThread, VELORAK_AlarmListenCallBack_PF, CAlarmListenReportInfo>
{
public:
    static constexpr char kNotStarted[] = "Alarm report Thread not start";
    static constexpr char kNotClosed[] = "Alarm report Thread not close";

    CAlarmListenReportThread() : CReportThread("AlarmLisReport") {}
    // 0 without an instance.
    static int stopThread(bool) { return PeekInstance() ? ReleaseInstance() : 0; }
    static void deliver(tagReport& stReport);

    // clang-format off
    int setAlarmListenCallBack(VELORAK_AlarmListenCallBack_PF pfnCall, void* lpUserData) { return setCallBack(pfnCall, lpUserData); }
    // clang-format on
    int reportAlarmEvent(const tagVELORAKAlarmDeviceInfo* pstDevice,
                         const tagVELORAKAlarmListenInfo* pstAlarm);
};

// The event server. Nothing starts it or its report thread.

inline void EventAlarmMessCallBack_PF(const std::string&, int, char*) {}

class CEventServerThread final : public JThread, public CSingleThread<CEventServerThread>
{
public:
    static constexpr char kNotStarted[] = "EventServerThread not start";
    static constexpr char kNotClosed[] = "EventServerThread not release";

    ~CEventServerThread() override { Stop(); }
    int Start();

    static void setAlarmEventCallBack(VELORAK_PushMsgCallBack_PF pfnCall) { m_pEventfuncAlarmCB = pfnCall; }
    static void setNatPort(int dwPort);
    static int setPort(int, int) { return 0; }
    // For a VELORAK_ALARM_SERVER_PORT_ type; 0 for anything else.
    static int GetEventReportPort(int dwPortType);

private:
    void* Thread() override;
    static int bindPort() { return 0; }
    static void eventServer() {}

    static inline std::atomic<VELORAK_PushMsgCallBack_PF> m_pEventfuncAlarmCB = nullptr;
    static inline std::atomic<bool> m_bSetNatPort = false;
    static inline std::atomic<int> m_dwEventReportNatPort = 0;
    static inline std::atomic<int> m_dwEventReportLocalPort = 0;
};

// An alarm in the form that came before tagVELORAKReportInfo.
struct tagVELORAKAlarmInfo
{
    int32_t dwAlarmType;
    const char* pszText; // may be null
};

// Holds one of the two forms; the other is zero.
struct tagQueuedAlarm
{
    int32_t dwLegacyType;
    std::string strLegacyText;
    CAlarmRecord oReport;
};

class CAlarmReportThread final
    : public CReportThread<CAlarmReportThread, VELORAK_LapiAlarmCallBack_PF_V30, tagQueuedAlarm>
{
public:
    static constexpr auto& kNotStarted = CAlarmListenReportThread::kNotStarted;
    static constexpr auto& kNotClosed = CAlarmListenReportThread::kNotClosed;

    CAlarmReportThread() : CReportThread("AlarmReport") {}
    static void deliver(tagReport& stReport);

    // clang-format off
    int setAlarmCallBack_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData) { return setCallBack(pfnCall, lpUserData); }
    int reportAlarmEvent_V30(CVELORAKice* pDevice, CAlarmRecord&& oRecord) { return reportFromAny(pDevice, {0, {}, std::move(oRecord)}); }
    // clang-format on
    // The callback gets a report that is all zero.
    int reportAlarmEvent(CVELORAKice* pDevice, const tagVELORAKAlarmInfo& stAlarm);
};

} // namespace ns_QrnSDK
