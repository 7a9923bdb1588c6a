#include "api/api_call.h"

using namespace ns_QrnSDK;

namespace {

// The two below copy what the application's record and the device's have in common, in either direction.

template <typename From, typename To>
void copyExpandSettings(const From& stFrom, To& stTo)
{
    stTo.EnableSamePlateCar = stFrom.EnableSamePlateCar;
    stTo.SamePlateCarOutputTime = stFrom.SamePlateCarOutputTime;
    stTo.EnablePlateAntiFake = stFrom.EnablePlateAntiFake;
    stTo.NoCapFakePlate = stFrom.NoCapFakePlate;
    stTo.MinPlateWidth = stFrom.MinPlateWidth;
    stTo.MaxPlateWidth = stFrom.MaxPlateWidth;
    stTo.DrivingDirection = stFrom.DrivingDirection;
    stTo.EnableMOHKLprRec = stFrom.EnableMOHKLprRec;
    stTo.EnableTurnBackAlarm = stFrom.EnableTurnBackAlarm;
    stTo.EnableVehicleStay = stFrom.EnableVehicleStay;
    stTo.EnableNonMVStay = stFrom.EnableNonMVStay;
    stTo.EnableHumanStay = stFrom.EnableHumanStay;
    stTo.VehicleStayTimeLimit = stFrom.VehicleStayTimeLimit;
    stTo.NonMVHmStayTimeLimit = stFrom.NonMVHmStayTimeLimit;
}

template <typename From, typename To>
void copyGuideSettings(const From& stFrom, To& stTo)
{
    stTo.DetectMode = stFrom.DetectMode;
    stTo.CapDistance = stFrom.CapDistance;
    stTo.DefaultProvince = stFrom.DefaultProvince;
}

// What the application has no say in is fixed: these values, and three flags that are off.
tagVELORAKExpandCfgInner withFixedSettings(const tagVELORAKExpandCfg& stCfg)
{
    tagVELORAKExpandCfgInner stExpand = {};
    stExpand.CarDetectSensitivity = 5;
    stExpand.FilterNoiseChar = 1;
    stExpand.NoiseCharLprThresh = 20;
    stExpand.TrigerInterval = 50;
    stExpand.NoPlateIdentifyNum = 15;
    copyExpandSettings(stCfg, stExpand);
    return stExpand;
}

} // namespace

int VELORAK_GetRecogArea(void* lpUserID, tagVELORAKAreaInfo* pstAreaInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstAreaInfo", pstAreaInfo)
        .notFoundText("GetRecogArea. Not find the device userID : %p")
        .run([&](CVELORAKice& oDevice) {
            tagVELORAKAllAreaConfigInfo stArea = {};
            if (const int dwRet = oDevice.GetRecogArea(&stArea))
                return dwRet;
            std::copy_n(stArea.astPoint, VELORAK_AREA_POINT_NUM, pstAreaInfo->astPoint);
            return 0;
        });
}

int VELORAK_SetRecogArea(void* lpUserID, const tagVELORAKAreaInfo* pstAreaInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstAreaInfo", pstAreaInfo)
        .notFoundText("SetRecogArea. Not find the device userID : %p")
        .run([&](CVELORAKice& oDevice) -> CApiResult {
            tagVELORAKAllAreaConfigInfo stArea = {};
            if (const int dwRet = oDevice.GetRecogArea(&stArea))
                return CApiResult::failedAt("GetRecogArea", dwRet);
            stArea.udwAreaNum = 1;
            stArea.udwPointNum = VELORAK_AREA_POINT_NUM;
            std::copy_n(pstAreaInfo->astPoint, VELORAK_AREA_POINT_NUM, stArea.astPoint);
            if (const int dwRet = oDevice.SetRecogArea(&stArea))
                return CApiResult::failedAt("SetRecogArea", dwRet);

            // Written back unchanged, to refresh the identification for the new area.
            tagVELORAKPlateIdentifyInfo stIdentify = {};
            if (const int dwRet = oDevice.GetPlateIdentify(&stIdentify))
                return CApiResult::failedAt("GetPlateIdentify", dwRet);
            if (const int dwRet = oDevice.SetPlateIdentify(&stIdentify))
                return CApiResult::failedAt("SetPlateIdentify", dwRet);
            return 0;
        });
}

int VELORAK_GetPlateRecType(void* lpUserID, uint32_t* pudwPlateRecType)
{
    return CApiCall(__func__, lpUserID)
        .require("pudwPlateRecType", pudwPlateRecType)
        .run([&](CVELORAKice& oDevice) { return oDevice.getPlateRecType(*pudwPlateRecType); });
}

int VELORAK_SetPlateRecType(void* lpUserID, uint32_t udwPlateRecType)
{
    return CApiCall(__func__, lpUserID).run([&](CVELORAKice& oDevice) {
        return oDevice.setPlateRecType(udwPlateRecType);
    });
}

int VELORAK_GetParkExpandCfg(void* lpUserID, tagVELORAKExpandCfg* pstCfg)
{
    return CApiCall(__func__, lpUserID)
        .require("pstCfg", pstCfg)
        .run([&](CVELORAKice& oDevice) -> CApiResult {
            tagVELORAKExpandCfgInner stExpand = {};
            if (const int dwRet = oDevice.getParkExpandCfg(&stExpand))
                return CApiResult::failedAs("getParkExpandCfg", dwRet);
            tagVELORAKPlateIdentifyInfo stIdentify = {};
            if (const int dwRet = oDevice.GetPlateIdentify(&stIdentify))
                return CApiResult::failedAs("GetPlateIdentify", dwRet);
            tagVELORAKCaptureImgProcCfgInner stImgProc = {};
            if (const int dwRet = oDevice.getCaptureImgProcCfg(&stImgProc))
                return CApiResult::failedAs("getCaptureImgProcCfg", dwRet);

            pstCfg->SnapNoPlateVehicle = stImgProc.SnapNoPlateVehicle;
            pstCfg->VehicleFeature = stIdentify.bVehicleFeature;
            copyExpandSettings(stExpand, *pstCfg);
            return 0;
        });
}

int VELORAK_SetParkExpandCfg(void* lpUserID, const tagVELORAKExpandCfg* pstCfg)
{
    return CApiCall(__func__, lpUserID)
        .require("pstCfg", pstCfg)
        .run([&](CVELORAKice& oDevice) -> CApiResult {
            const tagVELORAKExpandCfgInner stExpand = withFixedSettings(*pstCfg);
            if (const int dwRet = oDevice.setParkExpandCfg(&stExpand))
                return CApiResult::failedAs("setParkExpandCfg", dwRet);

            tagVELORAKPlateIdentifyInfo stIdentify = {};
            if (const int dwRet = oDevice.GetPlateIdentify(&stIdentify))
                return CApiResult::failedAs("GetPlateIdentify", dwRet);
            stIdentify.bVehicleFeature = pstCfg->VehicleFeature;
            if (const int dwRet = oDevice.SetPlateIdentify(&stIdentify))
                return CApiResult::failedAs("SetPlateIdentify", dwRet);

            tagVELORAKCaptureImgProcCfgInner stImgProc = {};
            if (const int dwRet = oDevice.getCaptureImgProcCfg(&stImgProc))
                return CApiResult::failedAs("getCaptureImgProcCfg", dwRet);
            stImgProc.SnapNoPlateVehicle = pstCfg->SnapNoPlateVehicle;
            if (const int dwRet = oDevice.setCaptureImgProcCfg(&stImgProc))
                return CApiResult::failedAs("setCaptureImgProcCfg", dwRet);
            return 0;
        });
}

int VELORAK_GetParkIntelInstallGuideCfg(void* lpUserID, tagVELORAKIntelInstallGuideCfg* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        tagVELORAKIntelInstallGuideCfgInner stGuide = {};
        if (const int dwRet = oDevice.getParkIntelInstallGuideCfg(&stGuide))
            return dwRet;
        copyGuideSettings(stGuide, *pstCfg);
        return 0;
    });
}

int VELORAK_SetParkIntelInstallGuideCfg(void* lpUserID, const tagVELORAKIntelInstallGuideCfg* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        tagVELORAKIntelInstallGuideCfgInner stGuide = {};
        copyGuideSettings(*pstCfg, stGuide);
        return oDevice.setParkIntelInstallGuideCfg(&stGuide);
    });
}
