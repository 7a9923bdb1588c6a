#include "api/api_call.h"

using namespace ns_QrnSDK;

namespace {

void logSwitch(const char* pszEvent, const tagVELORAKIOOutputInfo& stInfo, void* lpUserID)
{
    LOG_INFO("%s, ID:%u, name:%s, runMode:%u, duration:%d, relayMode:%u, lpUserID:%p", pszEvent, stInfo.udwID,
             CPeerText(textOf(stInfo.szName)).c_str(), stInfo.udwRunMode, stInfo.dwDuration,
             stInfo.udwRelayMode, lpUserID);
}

void logSwitch(const char* pszEvent, const tagVELORAKIOInputInfo& stInfo, void* lpUserID)
{
    LOG_INFO("%s, ID:%u, name:%s, runMode:%u, enabled:%d, lpUserID:%p", pszEvent, stInfo.udwID,
             CPeerText(textOf(stInfo.szName)).c_str(), stInfo.udwRunMode, stInfo.bEnabled, lpUserID);
}

void logSwitch(const char* pszEvent, const tagVELORAKIOOutputLockInfo& stInfo, void* lpUserID)
{
    LOG_INFO("%s, lockStatus:%u, ID:%u, lpUserID:%p", pszEvent, stInfo.udwLockStatus, stInfo.udwID, lpUserID);
}

} // namespace

int VELORAK_GetIOOutPutCfg(void* lpUserID, int32_t dwChannelID, tagVELORAKIOOutputInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID).require("pstInfo", pstInfo).run([&](CVELORAKice& oDevice) {
        return oDevice.getIOOutPutStatus(dwChannelID, pstInfo);
    });
}

int VELORAK_SetIOOutPutCfg(void* lpUserID, int32_t dwChannelID, const tagVELORAKIOOutputInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID).require("pstInfo", pstInfo).run([&](CVELORAKice& oDevice) {
        return oDevice.setIOOutPutStatus(dwChannelID, pstInfo);
    });
}

int VELORAK_GetIOOutPutCfgInfo(void* lpUserID, int32_t dwChannelID, tagVELORAKIOOutputInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInfo", pstInfo)
        .onSuccess([&] { logSwitch("VELORAK_GetIOOutPutCfgInfo succeed", *pstInfo, lpUserID); })
        .run([&](CVELORAKice& oDevice) { return oDevice.getIOOutPutStatus(dwChannelID, pstInfo); });
}

int VELORAK_SetIOOutPutCfgInfo(void* lpUserID, const tagVELORAKIOOutputInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInfo", pstInfo)
        .onStart([&] { logSwitch("VELORAK_SetIOOutPutCfgInfo start", *pstInfo, lpUserID); })
        .run([&](CVELORAKice& oDevice) { return oDevice.setIOOutPutStatus(pstInfo->udwID, pstInfo); });
}

int VELORAK_GetIOInPutCfg(void* lpUserID, int32_t dwChannelID, tagVELORAKIOInputInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID).require("pstInfo", pstInfo).run([&](CVELORAKice& oDevice) {
        return oDevice.getIOInPutStatus(dwChannelID, pstInfo);
    });
}

int VELORAK_SetIOInPutCfg(void* lpUserID, int32_t dwChannelID, const tagVELORAKIOInputInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID).require("pstInfo", pstInfo).run([&](CVELORAKice& oDevice) {
        return oDevice.setIOInPutStatus(dwChannelID, pstInfo);
    });
}

int VELORAK_GetIOInPutCfgInfo(void* lpUserID, int32_t dwChannelID, tagVELORAKIOInputInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInfo", pstInfo)
        .onSuccess([&] { logSwitch("VELORAK_GetIOInPutCfgInfo succeed", *pstInfo, lpUserID); })
        .run([&](CVELORAKice& oDevice) { return oDevice.getIOInPutStatus(dwChannelID, pstInfo); });
}

int VELORAK_SetIOInPutCfgInfo(void* lpUserID, const tagVELORAKIOInputInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInfo", pstInfo)
        .onStart([&] { logSwitch("VELORAK_SetIOInPutCfgInfo start", *pstInfo, lpUserID); })
        .run([&](CVELORAKice& oDevice) { return oDevice.setIOInPutStatus(pstInfo->udwID, pstInfo); });
}

int VELORAK_SetIOOutPutAuto(void* lpUserID, const tagVELORAKIOOutputAutoInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInfo", pstInfo)
        .onStart([&] {
            LOG_INFO("VELORAK_SetIOOutPutAuto start, ID:%u, duration:%u, lpUserID:%p", pstInfo->udwID,
                     pstInfo->udwDuration, lpUserID);
        })
        .run([&](CVELORAKice& oDevice) { return oDevice.setIOOutPutAuto(pstInfo); });
}

int VELORAK_GetIOOutPutLock(void* lpUserID, int32_t dwChannelID, tagVELORAKIOOutputLockInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInfo", pstInfo)
        .onSuccess([&] { logSwitch("VELORAK_GetIOOutPutLock succeed", *pstInfo, lpUserID); })
        .run([&](CVELORAKice& oDevice) { return oDevice.getIOOutPutLock(dwChannelID, pstInfo); });
}

int VELORAK_SetIOOutPutLock(void* lpUserID, const tagVELORAKIOOutputLockInfo* pstInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstInfo", pstInfo)
        .onStart([&] { logSwitch("VELORAK_SetIOOutPutLock start", *pstInfo, lpUserID); })
        .run([&](CVELORAKice& oDevice) { return oDevice.setIOOutPutLock(pstInfo); });
}

int VELORAK_GetIOInPutValue(void* lpUserID, int32_t dwChannelID, int32_t* pdwValue)
{
    return CApiCall(__func__, lpUserID)
        .require("pdwValue", pdwValue)
        .onSuccess([&] {
            LOG_INFO("VELORAK_GetIOInPutValue succeed, dwChannelID:%d, value:%d, lpUserID:%p", dwChannelID,
                     *pdwValue, lpUserID);
        })
        .run([&](CVELORAKice& oDevice) { return oDevice.getIOInPutValue(dwChannelID, *pdwValue); });
}
