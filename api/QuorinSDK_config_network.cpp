#include "api/api_call.h"

using namespace ns_QrnSDK;

int VELORAK_GetNetworkConfig(void* lpUserID, tagVELORAKNetworkInterfaceInfo* pstInterface)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInterface", pstInterface)
        .failText("VELORAK_GetNetworkConfig fail, retcode : %d")
        .run([&](CVELORAKice& oDevice) { return oDevice.GetNetworkConfig(pstInterface); });
}

int VELORAK_ModifyNetworkConfig(void* lpUserID, const tagVELORAKNetworkInterfaceInfo* pstInterface)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInterface", pstInterface)
        .failText("VELORAK_ModifyNetworkConfig fail, retcode : %d")
        .run([&](CVELORAKice& oDevice) { return oDevice.ModifyNetworkConfig(pstInterface); });
}

int VELORAK_GetNetworkCfgInfo(void* lpUserID, tagVELORAKNetworkCfgInfo* pstNetworkInfo)
{
    return CApiCall(__func__)
        .require("pstNetworkInfo", pstNetworkInfo)
        .onStart([&] { LOG_INFO("VELORAK_GetNetworkCfgInfo start lpUserID:%p", lpUserID); })
        .onSuccess([&] { LOG_INFO("VELORAK_GetNetworkCfgInfo succeed lpUserID:%p", lpUserID); })
        .runInContext([&](CSingleObject&) {
            tagVELORAKNetworkInterfaceInfo stInterface = {};
            const int bRead = VELORAK_GetNetworkConfig(lpUserID, &stInterface);
            if (bRead)
                *pstNetworkInfo = stInterface.IPv4.AddressList[0];
            return CApiResult::of(bRead);
        });
}

int VELORAK_SetNetworkCfgInfo(void* lpUserID, const tagVELORAKNetworkCfgInfo* pstNetworkInfo)
{
    return CApiCall(__func__)
        .require("pstNetworkInfo", pstNetworkInfo)
        .onStart([&] { LOG_INFO("VELORAK_SetNetworkCfgInfo start lpUserID:%p", lpUserID); })
        .onSuccess([&] { LOG_INFO("VELORAK_SetNetworkCfgInfo succeed lpUserID:%p", lpUserID); })
        .runInContext([&](CSingleObject&) {
            tagVELORAKNetworkInterfaceInfo stInterface = {};
            if (!VELORAK_GetNetworkConfig(lpUserID, &stInterface))
                return CApiResult::withoutCode();
            stInterface.IPv4.AddressList[0] = *pstNetworkInfo;
            return CApiResult::of(VELORAK_ModifyNetworkConfig(lpUserID, &stInterface));
        });
}

int VELORAK_GetDevDNSInfo(void* lpUserID, tagVELORAKDNSInfo* pstdevieDNSinfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstdevieDNSinfo", pstdevieDNSinfo)
        .onSuccess([&] { LOG_INFO("VELORAK_GetDevDNSInfo end lpUserID:%p", lpUserID); })
        .run([&](CVELORAKice& oDevice) { return oDevice.getDevDNSInfo(pstdevieDNSinfo); });
}

int VELORAK_SetDevDNSInfo(void* lpUserID, const tagVELORAKDNSInfo* pstdevieDNSinfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstdevieDNSinfo", pstdevieDNSinfo)
        .run([&](CVELORAKice& oDevice) { return oDevice.setDevDNSInfo(pstdevieDNSinfo); });
}

int VELORAK_GetDeviceCloudInfo(void* lpUserID, tagVELORAKCloudInfo* pstDevCloudInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstDevCloudInfo", pstDevCloudInfo)
        .quiet()
        .invalidText("VELORAK_GetDeviceCloudInfo. Invalid param, %s: %p")
        .failText("VELORAK_GetDeviceCloudInfo fail, retcode: %d, userID: %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.getDeviceCloudInfo(pstDevCloudInfo); });
}
