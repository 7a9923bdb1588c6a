// The report thread of each kind of record.
#pragma once

#include "events/owned_record.h"
#include "events/report_thread.h"

namespace ns_QrnSDK {

inline constexpr char kReportThreadNotClosed[] = "LAPI Alarm Server thread not close";

class CVehicleInfoReportThread final
    : public CReportThread<CVehicleInfoReportThread, VELORAK_VehicleInfoCallBack_PF, CVehicleRecord>
{
public:
    static constexpr char kNotStarted[] = "CVehicleInfoReportThread not start";
    static constexpr auto& kNotClosed = kReportThreadNotClosed;

    CVehicleInfoReportThread() : CReportThread("CVehicleInfoReportThread") {}
    static void deliver(tagReport& stReport);

    // clang-format off
    int setVehicleInfoCallBack(VELORAK_VehicleInfoCallBack_PF pfnCall, void* lpUserData) { return setCallBack(pfnCall, lpUserData); }
    // clang-format on
    int reportVehicleInfo(CVELORAKice* pDevice, CVehicleRecord oRecord, CDeliveryOwed oOwed);
};

class CGateAlarmReportThread final
    : public CReportThread<CGateAlarmReportThread, VELORAK_GateAlarmCallBack_PF, tagVELORAKGateAlarmInfo>
{
public:
    static constexpr char kNotStarted[] = "CGateAlarmReportThread not start";
    static constexpr auto& kNotClosed = kReportThreadNotClosed;

    CGateAlarmReportThread() : CReportThread("CConflagrationAlarmReportThread") {}
    static void deliver(tagReport& stReport);

    // clang-format off
    int setGateCallBack(VELORAK_GateAlarmCallBack_PF pfnCall, void* lpUserData) { return setCallBack(pfnCall, lpUserData); }
    int reportGateInfo(CVELORAKice* pDevice, const tagVELORAKGateAlarmInfo& stAlarm) { return report(pDevice, stAlarm); }
    // clang-format on
};

class CLapiAlarmReportThread final
    : public CReportThread<CLapiAlarmReportThread, VELORAK_LapiAlarmCallBack_PF_V30, CAlarmRecord>
{
public:
    static constexpr char kNotStarted[] = "LapiAlarmReportThread not start";
    static constexpr auto& kNotClosed = kReportThreadNotClosed;

    CLapiAlarmReportThread() : CReportThread("AlarmrepLAPI") {}
    static void deliver(tagReport& stReport);

    // clang-format off
    int setLapiAlarmCallBack_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData) { return setCallBack(pfnCall, lpUserData); }
    int reportLapiAlarmInfo_V30(CVELORAKice* pDevice, CAlarmRecord&& oRecord, CDeliveryOwed oOwed) { return report(pDevice, std::move(oRecord), std::move(oOwed)); }
    // clang-format on
};

// Only a queue, which nothing starts: input alarms reach the application as device alarms.
class CIOInputAlarmReportThread final
    : public CReportThread<CIOInputAlarmReportThread, VELORAK_IOInputAlarmCallBack_PF, tagVELORAKIOInputInfo>
{
public:
    static constexpr char kNotStarted[] = "CIOInputAlarmReportThread not start";
    static constexpr auto& kNotClosed = kReportThreadNotClosed;

    CIOInputAlarmReportThread() : CReportThread(nullptr) {}
    static void deliver(tagReport&) {}

    // clang-format off
    int setIOInputCallBack(VELORAK_IOInputAlarmCallBack_PF pfnCall, void* lpUserData) { return setCallBack(pfnCall, lpUserData); }
    int reportIOInputInfo(CVELORAKice* pDevice, const tagVELORAKIOInputInfo& stInput) { return report(pDevice, stInput); }
    // clang-format on

private:
    void* Thread() override { return nullptr; }
};

struct tagExceptionNotice
{
    int32_t dwType;
    tagstVELORAKExceptionOutputInfo stInfo;
};

// Paced, so that the loss of a whole site does not flood the application.
class CExceptionReportThread final
    : public CReportThread<CExceptionReportThread, VELORAK_ExceptionCallBack_PF, tagExceptionNotice>
{
public:
    static constexpr char kNotStarted[] = "Exception report thread not start";
    static constexpr char kNotClosed[] = "Exception report thread not close";

    CExceptionReportThread() : CReportThread("ExceptionReport", std::chrono::milliseconds(5)) {}
    static int ReleaseInstance();
    static void deliver(tagReport& stReport);

    // clang-format off
    int setExceptionCallBack(VELORAK_ExceptionCallBack_PF pfnCall, void* lpUserData) { return setCallBack(pfnCall, lpUserData); }
    // clang-format on
    // 0, even without a device.
    int reportExceptionEvent(CVELORAKice* pDevice, int32_t dwType,
                             const tagstVELORAKExceptionOutputInfo& stInfo);
};

} // namespace ns_QrnSDK
