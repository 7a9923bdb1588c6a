// The vehicle callbacks.
#include <cstddef>

#include "api/api_call.h"
#include "core/device_in_use.h"
#include "events/push_dispatch.h"

using namespace ns_QrnSDK;

namespace {

tagVELORAKStructImageInfo flattenPicture(uint32_t i, const tagVELORAKStructImageInfo& stPicture)
{
    for (const char* pszRecord : {"stVehicleInfoDataFx", "pstVehicleRecordInfo"})
        LOG_INFO("i:%d %s:Type:%d Size:%d Format:%d Width:%d Height:%d CaptureTime:%d Size:%d Data:%p.", i,
                 pszRecord, stPicture.udwType, stPicture.udwSize, stPicture.udwFormat, stPicture.udwWidth,
                 stPicture.udwHeight, stPicture.udwCaptureTime, stPicture.udwSize,
                 static_cast<void*>(stPicture.pcData));
    tagVELORAKStructImageInfo stFlat = stPicture;
    stFlat.udwIndex = stFlat.udwPlateType = 0;
    return stFlat;
}

tagVELORAKVehiclesInfoFx flatten(const tagVELORAKVehiclesInfo& stVehicle)
{
    tagVELORAKVehiclesInfoFx stFlat = {};
    copyText(stFlat.szIP, textOf(stVehicle.szIP));
    copyText(stFlat.szDeviceID, textOf(stVehicle.szDeviceID));
    copyText(stFlat.szPosition, textOf(stVehicle.szPosition));
    stFlat.udwNotificationType = stVehicle.udwNotificationType;
    stFlat.udwTimeStamp = stVehicle.udwTimeStamp;
    stFlat.stVehicleAttr = stVehicle.stVehicleAttr;
    stFlat.stPlateAttr = stVehicle.stPlateAttr;

    // Applications look for a third picture where a third slot would begin.
    constexpr uint32_t kSlots = std::size(stFlat.astImageInfo);
    constexpr size_t kThirdPictureSize = offsetof(tagVELORAKStructImageInfo, udwPlateType);
    static_assert(kThirdPictureSize <= sizeof stFlat.byReserved);
    stFlat.udwImageNum = std::min(stVehicle.udwImageNum, kSlots + 1);
    for (uint32_t i = 0; i < stFlat.udwImageNum; ++i) {
        const tagVELORAKStructImageInfo stPicture = flattenPicture(i, stVehicle.pstImageInfo[i]);
        if (i < kSlots)
            stFlat.astImageInfo[i] = stPicture;
        else
            memcpy(stFlat.byReserved, &stPicture, kThirdPictureSize);
    }
    return stFlat;
}

} // namespace

void ns_QrnSDK::JsVehicleAlarmMessCallBack(void* lpUserID, tagVELORAKVehiclesInfo* pstVehicleInfo,
                                           void* lpUserData)
{
    // Held through the call, so that none comes once VELORAK_Logout has returned.
    const CDeviceInUse oDevice(lpUserID, sdkContext().getDeviceRef(lpUserID));
    if (const VELORAK_VehicleInfoCallBackFx_PF pfnCall =
            oDevice ? oDevice->getVehicleInfoCBFuncFx() : nullptr) {
        tagVELORAKVehiclesInfoFx stFlat = flatten(*pstVehicleInfo);
        if (oDevice.stillWanted())
            pfnCall(lpUserID, &stFlat, lpUserData);
    }
}

int VELORAK_SetVehicleInfoCallBack(void* lpUserID, VELORAK_VehicleInfoCallBack_PF cbVehicleInfo,
                                   void* lpUserData)
{
    return CApiCall(__func__, lpUserID)
        .quiet()
        .notFoundText("VELORAK_SetVehicleInfoCallBack Not find the device userID : %p")
        .onSuccess([] { LOG_INFO("VELORAK_SetVehicleInfoCallBack succeed."); })
        .run([&](CVELORAKice& oDevice) {
            LOG_INFO("VELORAK_SetVehicleInfoCallBack start, CallBack:%p, lpUserID:%p",
                     addressOf(cbVehicleInfo), lpUserID);
            const int dwRet = openVehicleRoad("VELORAK_SetVehicleInfoCallBack");
            if (dwRet == 0)
                oDevice.setVehicleInfoCBFunc(VELORAK_DATA_TYPE_STRUCTURE, cbVehicleInfo, lpUserData);
            return CApiResult::unlogged(dwRet);
        });
}

int VELORAK_SetVehicleInfoCallBackByType(void* lpUserID, uint32_t dwRegType,
                                         VELORAK_VehicleInfoCallBack_PF cbVehicleInfo, void* lpUserData)
{
    return CApiCall(__func__, lpUserID)
        .invalidText("VELORAK_SetVehicleAlarmCallBack. Invalid param, lpUserID : %p")
        .onStart([&] {
            LOG_INFO("VELORAK_SetVehicleInfoCallBackByType start, RegType:%d, CallBack:%p, lpUserID:%p",
                     dwRegType, addressOf(cbVehicleInfo), lpUserID);
        })
        .onSuccess([] { LOG_INFO("VELORAK_SetVehicleInfoCallBackByType Success!"); })
        .precheck([&]() -> CApiResult {
            if (dwRegType <= VELORAK_DATA_TYPE_STRUCTURE)
                return 0;
            LOG_ERROR("VELORAK_SetVehicleInfoCallBackByType param error,dwDataType:%d", dwRegType);
            return CApiResult::withoutCode();
        })
        .notFoundText("Not find the device userID : %p")
        .notFoundCode(VELORAK_E_USERID_NOT_FOUND)
        .run([&](CVELORAKice& oDevice) -> CApiResult {
            if (openVehicleRoad("VELORAK_SetVehicleInfoCallBackByType") != 0)
                return CApiResult::withoutCode();
            oDevice.setVehicleInfoCBFunc(static_cast<int>(dwRegType), cbVehicleInfo, lpUserData);
            return 0;
        });
}

int VELORAK_SetVehicleInfoCallBackFx(void* lpUserID, VELORAK_VehicleInfoCallBackFx_PF cbVehicleInfo)
{
    LOG_INFO("VELORAK_SetVehicleInfoCallBackFx start, CallBack:%p, lpUserID:%p", addressOf(cbVehicleInfo),
             lpUserID);
    // Before the trampoline, which would drop a vehicle that came in between.
    const int bStored = CApiCall(__func__, lpUserID).quiet().withoutPeriod().run([&](CVELORAKice& oDevice) {
        oDevice.setVehicleInfoCBFuncFx(cbVehicleInfo);
        return 0;
    });
    return bStored ? VELORAK_SetVehicleInfoCallBack(lpUserID, JsVehicleAlarmMessCallBack, nullptr) : kFalse;
}
