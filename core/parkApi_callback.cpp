#include "core/parkApi_callback.h"

#include "base/bp_log.h"
#include "core/sigleObject.h"

namespace ns_QrnSDK {

void ParkApiCallBackEx_PF(void* lpUserID, const tagPARKAPIInfo* pstInfo)
{
    const CDeviceRef pDevice = sdkContext().getDeviceRef(lpUserID);
    if (!pDevice) {
        LOG_ERROR("ParkApiCallBackEx_PF failed ,lpUserID:%p find pDevice is null.", lpUserID);
        return;
    }

    const auto [udwApiType, pRecord] = *pstInfo;
    int dwRet = 0;
    if (udwApiType == tagPARKAPIInfo::kLedContent)
        dwRet = pDevice->setLEDContentInfo(static_cast<const tagVELORAKLedContentInfo*>(pRecord));
    else if (udwApiType == tagPARKAPIInfo::kLedVoiceBroadcast)
        dwRet = pDevice->setLEDVoiceBroadcast(static_cast<const tagVELORAKLedVoiceBroadcastInfo*>(pRecord));
    if (dwRet != 0)
        LOG_ERROR("ParkApiCallBackEx_PF failed, udwApiType: %d, retcode: %d", udwApiType, dwRet);
}

} // namespace ns_QrnSDK
