#include "api/api_call.h"

using namespace ns_QrnSDK;

int VELORAK_SetLEDVoiceBroadcast(void* lpUserID, const tagVELORAKLedVoiceBroadcastInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInfo", pstInfo)
        .onStart([&] {
            LOG_INFO("VELORAK_SetLEDVoiceBroadcast start, voiceLevel:%u, ContentText:%s, lpUserID:%p",
                     pstInfo->voiceLevel, textOf(pstInfo->ContentText).c_str(), lpUserID);
        })
        .run([&](CVELORAKice& oDevice) { return oDevice.setLEDVoiceBroadcast(pstInfo); });
}

int VELORAK_SetLEDContentInfo(void* lpUserID, const tagVELORAKLedContentInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInfo", pstInfo)
        .onStart([&] {
            LOG_INFO("VELORAK_SetLEDContentInfo start, voiceLevel:%u, showTime:%u, msgType:%u, lpUserID:%p",
                     pstInfo->voiceLevel, pstInfo->showTime, pstInfo->msgType, lpUserID);
        })
        .run([&](CVELORAKice& oDevice) { return oDevice.setLEDContentInfo(pstInfo); });
}

int VELORAK_GetLEDAudioLevel(void* lpUserID, uint32_t* pudwLevel)
{
    return CApiCall(__func__, lpUserID)
        .require("pudwLevel", pudwLevel)
        .onSuccess([&] {
            LOG_INFO("VELORAK_GetLEDAudioLevel succeed, level:%u, lpUserID:%p", *pudwLevel, lpUserID);
        })
        .run([&](CVELORAKice& oDevice) { return oDevice.GetLEDAudioLevel(*pudwLevel); });
}

int VELORAK_SetLEDAudioLevel(void* lpUserID, uint32_t udwLevel)
{
    return CApiCall(__func__, lpUserID).run([&](CVELORAKice& oDevice) {
        return oDevice.SetLEDAudioLevel(udwLevel);
    });
}

int VELORAK_SetFishAudiobroadcast(void* lpUserID, const char* pcFilePath)
{
    return CApiCall(__func__, lpUserID).require("pcFilePath", pcFilePath).run([&](CVELORAKice& oDevice) {
        return oDevice.setFishAudiobroadcast(pcFilePath);
    });
}
