#include "events/eventServer_LAPI.h"

namespace ns_QrnSDK {

void CAlarmReportThreadLAPI::deliver(tagReport& stReport)
{
    // The length is that of the user ID and the record together, although there is no buffer.
    constexpr int32_t kLength = sizeof(void*) + sizeof(tagVELORAKReportInfo);
    const auto [pfnCall, lpUserData] = stReport.stCallBack;
    pfnCall(stReport.pDevice.get(), copyForCallback(stReport.record).get(), nullptr, kLength, lpUserData);
}

void CExceptionThreadLAPI::deliver(tagReport& stReport)
{
    const auto [pfnCall, lpUserData] = stReport.stCallBack;
    pfnCall(stReport.pDevice.get(), stReport.record.dwType, nullptr, lpUserData, &stReport.record.stInfo);
}

} // namespace ns_QrnSDK
