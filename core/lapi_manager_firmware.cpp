// Which product line a firmware version belongs to, and what each line can do.
#include "core/lapi_manager.h"

namespace ns_QrnSDK {
namespace {

// In search order.
constexpr struct
{
    const char* pszBaseline;
    int dwVersionType;
} gastBaselines[] = {
    {"QMTR-G3301", VELORAK_VERTYPE_QMTR_G3301}, {"QMTR-G3302", VELORAK_VERTYPE_QMTR_G3302},
    {"QMTP_4401", VELORAK_VERTYPE_QMTP_4401},   {"QMTP_4402", VELORAK_VERTYPE_QMTP_4402},
    {"QMTP_4403", VELORAK_VERTYPE_QMTP_4403},   {"QMTP-G4404", VELORAK_VERTYPE_QMTP_G4404},
    {"QMTP-G4405", VELORAK_VERTYPE_QMTP_G4405}, {"QMTP-G4406", VELORAK_VERTYPE_QMTP_G4406},
    {"QMTR-G3303", VELORAK_VERTYPE_QMTR_G3303},
};

// Sets of version types: bit n stands for type n.
constexpr uint32_t kTypes1To8 = 0b1'1111'1110;
constexpr uint32_t kNot4402 = kTypes1To8 & ~(1U << VELORAK_VERTYPE_QMTP_4402);

constexpr struct
{
    const char* pszFunction;
    uint32_t udwVersionTypes;
} gastFuncInfo[] = {
    {"VELORAK_SetExceptionCallBack", kTypes1To8},
    {"VELORAK_SetVehicleInfoCallBack", kTypes1To8},
    {"VELORAK_SetPlayDataCallBack", kTypes1To8},
    {"VELORAK_SetPlayParseCB", kTypes1To8},
    {"VELORAK_SetPlayDecodeVideoCB", kTypes1To8},
    {"VELORAK_SetPlayDisplayCB", kTypes1To8},
    {"VELORAK_RealPlay", kTypes1To8},
    {"VELORAK_StopRealPlay", kTypes1To8},
    {"VELORAK_SaveRealData", kTypes1To8},
    {"VELORAK_StopSaveRealData", kTypes1To8},
    {"VELORAK_GetResolution", kTypes1To8},
    {"VELORAK_CapturePicture", kTypes1To8},
    {"VELORAK_StartVoiceCom", kNot4402},
    {"VELORAK_StopVoiceCom", kNot4402},
    {"VELORAK_OpenMic", kNot4402},
    {"VELORAK_CloseMic", kNot4402},
    {"VELORAK_MicVolumeControl", kNot4402},
    {"VELORAK_GetMicVolume", kNot4402},
    {"VELORAK_GetMuteStatus", kNot4402},
    {"VELORAK_SetMuteStatus", kNot4402},
    {"VELORAK_OpenSound", kNot4402},
    {"VELORAK_SoundVolumeControl", kNot4402},
    {"VELORAK_GetSoundVolume", kNot4402},
    {"VELORAK_CloseSound", kNot4402},
    {"VELORAK_StartInputVoiceSrv", kNot4402},
    {"VELORAK_StopInputVoiceSrv", kNot4402},
    {"VELORAK_InputVoiceData", kNot4402},
    {"VELORAK_SetParseVoiceDataCB", kNot4402},
    {"VELORAK_GetDeviceID", kTypes1To8},
    {"VELORAK_SetDeviceID", kTypes1To8},
    {"VELORAK_GetDeviceBaseInfo", kTypes1To8},
    {"VELORAK_GetNetworkCfgInfo", kTypes1To8},
    {"VELORAK_SetNetworkCfgInfo", kTypes1To8},
    {"VELORAK_GetDevDNSInfo", kTypes1To8},
    {"VELORAK_SetDevDNSInfo", kTypes1To8},
    {"VELORAK_GetSystemTimeCfg", kTypes1To8},
    {"VELORAK_SetSystemTimeCfg", kTypes1To8},
    {"VELORAK_GetRecogArea", kTypes1To8},
    {"VELORAK_SetRecogArea", kTypes1To8},
    {"VELORAK_CtrlZoomFocus", kNot4402},
    {"VELORAK_UpgradeDevice", kTypes1To8},
    {"VELORAK_UploadDeviceFirmware", kTypes1To8},
    {"VELORAK_UpDateDevStatus", kTypes1To8},
    {"VELORAK_Reboot", kTypes1To8},
    {"VELORAK_SetSerialPortCfgInfo", kTypes1To8},
    {"VELORAK_GetSerialPortCfgInfo", kTypes1To8},
    {"VELORAK_SetSerialTransCfgInfo", kTypes1To8},
    {"VELORAK_GetSerialTransCfgInfo", kTypes1To8},
    {"VELORAK_SerialStart", kTypes1To8},
    {"VELORAK_Trigger", kTypes1To8},
    {"VELORAK_TriggerByCmd", kTypes1To8},
    {"VELORAK_SetGateOpen", kTypes1To8},
    {"VELORAK_ImportBlockAllowListFile", kNot4402},
    {"VELORAK_ExportBlockAllowListFile", kNot4402},
    {"VELORAK_AddVehicleBlockAllowInfo", kNot4402},
    {"VELORAK_AddBlockAllowInfoList", kNot4402},
    {"VELORAK_ModifyBlockAllowListByID", kNot4402},
    {"VELORAK_ModifyBlockAllowListByPlate", kNot4402},
    {"VELORAK_DeleteBlockAllowListByID", kNot4402},
    {"VELORAK_BatchDelBlockAllowListByIDList", kNot4402},
    {"VELORAK_DeleteBlockAllowListByPlate", kNot4402},
    {"VELORAK_BatchDelBlockAllowListByPlateList", kNot4402},
    {"VELORAK_QueryBlockAllowInfoByID", kNot4402},
    {"VELORAK_QueryBlockAllowInfoByPlate", kNot4402},
    {"VELORAK_BatchQueryVehicleInfoList", kNot4402},
    {"VELORAK_SetInfoWhiteList", kNot4402},
    {"VELORAK_EmptyBlockAllowList", kNot4402},
    {"VELORAK_GateControl", kTypes1To8},
    {"VELORAK_GetIOOutPutCfgInfo", kTypes1To8},
    {"VELORAK_SetIOOutPutCfgInfo", kTypes1To8},
    {"VELORAK_GetIOInPutCfgInfo", kTypes1To8},
    {"VELORAK_SetIOInPutCfgInfo", kTypes1To8},
    {"VELORAK_SetIOInputAlarmCallBack", kTypes1To8},
    {"VELORAK_SetIOOutPutLock", kTypes1To8},
    {"VELORAK_GetIOOutPutLock", kTypes1To8},
    {"VELORAK_SetIOOutPutAuto", kTypes1To8},
    {"VELORAK_GetIOInPutValue", kTypes1To8},
    {"VELORAK_SetLEDVoiceBroadcast", kTypes1To8},
    {"VELORAK_SetLEDContentInfo", kTypes1To8},
    {"VELORAK_GetLEDAudioLevel", kTypes1To8},
    {"VELORAK_SetLEDAudioLevel", kTypes1To8},
    {"VELORAK_ClearDevOSDInfo", kTypes1To8},
    {"VELORAK_GetDevOSDInfo", kTypes1To8},
    {"VELORAK_SetDevOSDInfo", kTypes1To8},
    {"VELORAK_LampCtrl", kTypes1To8},
    {"VELORAK_PlateCaptureTest", kTypes1To8},
};

} // namespace

int CLapiManager::convertToVersionType(const std::string& strFirmwareVersion)
{
    for (const auto& stRow : gastBaselines)
        if (contains(strFirmwareVersion, stRow.pszBaseline))
            return stRow.dwVersionType;
    return VELORAK_VERTYPE_UNKNOWN;
}

int CLapiManager::checkSupportFunc(const std::string& strFunction, int dwVersionType)
{
    const uint32_t udwType = dwVersionType >= 0 && dwVersionType < 32 ? 1U << dwVersionType : 0;
    for (const auto& stRow : gastFuncInfo)
        if (strFunction == stRow.pszFunction && (stRow.udwVersionTypes & udwType))
            return 0;
    LOG_ERROR("Not find Fuc[%s], dwVersionType: %d", strFunction.c_str(), dwVersionType);
    return VELORAK_E_NOT_SUPPORTED;
}

} // namespace ns_QrnSDK
