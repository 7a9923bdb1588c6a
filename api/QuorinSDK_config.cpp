// The device's identity and clock.
#include "api/api_call.h"

using namespace ns_QrnSDK;

namespace {

std::atomic<int> gbCarplateUTF8 = 1;

static_assert(sizeof(tagVELORAKVehiclesInfo::szDeviceID) == VELORAK_DEVICE_ID_SIZE);

} // namespace

int VELORAK_GetDeviceBaseInfo(void* lpUserID, tagVELORAKDeviceBaseInfo* pstDeviceInfo)
{
    return CApiCall("VELORAK_GetVMSDeviceInfo", lpUserID)
        .require("pstDeviceInfo", pstDeviceInfo)
        .quiet()
        .invalidText("VELORAK_GetVMSDeviceInfo. Invalid param, %s: %p")
        .failText("VELORAK_GetVMSDeviceInfo fail, retcode: %d, userID: %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.getDeviceInfo(pstDeviceInfo); });
}

int VELORAK_GetDeviceID(void* lpUserID, char* CameraID)
{
    return CApiCall(__func__, lpUserID)
        .require("CameraID", CameraID)
        .onSuccess([&] {
            LOG_INFO("VELORAK_GetDeviceID succeed CameraID:%s, lpUserID:%p", CPeerText(CameraID).c_str(),
                     lpUserID);
        })
        .run([&](CVELORAKice& oDevice) {
            tagVELORAKVehiclesInfo stInfo = {};
            if (const int dwRet = oDevice.getDeviceIDInfo(&stInfo))
                return dwRet;
            memcpy(CameraID, stInfo.szDeviceID, strlen(stInfo.szDeviceID) + 1);
            return 0;
        });
}

int VELORAK_SetDeviceID(void* lpUserID, const char* CameraID)
{
    return CApiCall(__func__, lpUserID)
        .require("CameraID", CameraID)
        .onStart([&] { LOG_INFO("VELORAK_SetDeviceID start CameraID:%s, lpUserID:%p", CameraID, lpUserID); })
        .run([&](CVELORAKice& oDevice) {
            if (strlen(CameraID) >= VELORAK_DEVICE_ID_SIZE)
                return VELORAK_E_INVALID_PARAM;
            tagVELORAKVehiclesInfo stInfo = {};
            copyText(stInfo.szDeviceID, CameraID);
            return oDevice.setDeviceIDInfo(&stInfo);
        });
}

int VELORAK_GetSystemTimeCfg(void* lpUserID, tagVELORAKSystemTimesInfo* pstSystemTimeInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstSystemTimeInfo", pstSystemTimeInfo)
        .quiet()
        .run([&](CVELORAKice& oDevice) { return oDevice.getSystemTimeCfg(pstSystemTimeInfo); });
}

int VELORAK_SetSystemTimeCfg(void* lpUserID, const tagVELORAKSystemTimesInfo* pstSystemTimeInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstSystemTimeInfo", pstSystemTimeInfo)
        .quiet()
        .run([&](CVELORAKice& oDevice) { return oDevice.setSystemTimeCfg(pstSystemTimeInfo); });
}

int VELORAK_EnableCarplate(uint32_t udwUTF8)
{
    return CApiCall(__func__).runInContext([&](CSingleObject&) -> CApiResult {
        if (udwUTF8 > 1)
            return CApiResult::withoutCode();
        gbCarplateUTF8 = static_cast<int>(udwUTF8);
        LOG_INFO("EnableCarplate %s succeed", udwUTF8 ? "UTF-8" : "GBK");
        return 0;
    });
}
