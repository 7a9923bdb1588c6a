// Two report threads that deliver in bursts. Nothing starts them.
#pragma once

#include "events/report_threads.h"

namespace ns_QrnSDK {

inline constexpr size_t kReportBurst = 10;
inline constexpr std::chrono::milliseconds kPauseAfterBurst(5);

class CAlarmReportThreadLAPI final
    : public CReportThread<CAlarmReportThreadLAPI, VELORAK_LapiAlarmCallBack_PF_V30, CAlarmRecord>
{
public:
    static constexpr char kNotStarted[] = "Alarm report Thread not start";
    static constexpr char kNotClosed[] = "LAPI Alarm report Thread not close";

    CAlarmReportThreadLAPI() : CReportThread(nullptr, kPauseAfterBurst, kReportBurst) {}
    static void deliver(tagReport& stReport);

    // clang-format off
    int setAlarmCallBack_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData) { return setCallBack(pfnCall, lpUserData); }
    int reportAlarmEvent(CVELORAKice* pDevice, CAlarmRecord&& oRecord) { return reportFromAny(pDevice, std::move(oRecord)); }
    // clang-format on
};

class CExceptionThreadLAPI final
    : public CReportThread<CExceptionThreadLAPI, VELORAK_ExceptionCallBack_PF, tagExceptionNotice>
{
public:
    static constexpr char kNotStarted[] = "Exception Thread not start";
    static constexpr char kNotClosed[] = "LAPI Exception report thread not close";

    CExceptionThreadLAPI() : CReportThread(nullptr, kPauseAfterBurst, kReportBurst) {}
    static void deliver(tagReport& stReport);

    // clang-format off
    int setExceptionCallBack(VELORAK_ExceptionCallBack_PF pfnCall, void* lpUserData) { return setCallBack(pfnCall, lpUserData); }
    int reportExceptionEvent(CVELORAKice* pDevice, int32_t dwType) { return report(pDevice, {dwType, {}}); }
    // clang-format on
};

} // namespace ns_QrnSDK
