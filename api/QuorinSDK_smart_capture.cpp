// The triggers that wait for their picture.
#include "api/api_call.h"
#include "base/guarded.h"
#include "base/handles.h"
#include "base/qrnsdk_func.h"
#include "events/alarmThread_LAPI.h"
#include "events/push_dispatch.h"

using namespace ns_QrnSDK;

namespace {

using CPicture = tagVELORAKStructImageInfo;

constexpr std::chrono::seconds kPictureWait(10);

// How one function triggers, and how it words its failures: %d is the code, %p the user ID.
struct tagCapture
{
    int (CVELORAKice::*pfnTrigger)();
    const char* pszNoThread; // begins the line
    CApiCall::CUserWording oRefused;
    const char* pszClosing; // begins the last line, which the user ID ends
    std::optional<CApiCall::CUserWording> oTimeOut = std::nullopt;
};

constexpr tagCapture kSyncPic = {&CVELORAKice::setLapiTrigger, "VELORAK_TriggerSyncPic fail",
                                 "VELORAK_TriggerSyncPic fail, retcode : %d, userID : %p",
                                 "VELORAK_TriggerSyncPic fail, time out"};
constexpr tagCapture kFormalByCmd = {&CVELORAKice::setLapiTrigger, "VELORAK_TriggerByCmd fail",
                                     "VELORAK_TriggerByCmd fail, retcode : %d, userID : %p",
                                     "VELORAK_TriggerByCmd fail,"};
constexpr tagCapture kSubHttpByCmd = {
    &CVELORAKice::setLapiTriggerSubHttp, kFormalByCmd.pszNoThread, kFormalByCmd.oRefused,
    kFormalByCmd.pszClosing,
    CApiCall::CUserWording("VELORAK_TriggerByCmd fail, timeout : 2000ms, userID : %p")};
constexpr tagCapture kToBuffer = {&CVELORAKice::setLapiTriggerSubHttp, "GetTriggerImage fail",
                                  "setLapiTriggerSubHttp fail, retcode : %d, userID : %p",
                                  "GetTriggerImage end"};
constexpr tagCapture kToFile = {
    &CVELORAKice::setLapiTriggerSubHttp, "VELORAK_LoadTriggerImage fail",
    "VELORAK_LoadTriggerImage setLapiTriggerSubHttp fail, retcode : %d, userID : %p",
    "VELORAK_LoadTriggerImage fail,"};

CApiResult closeWith(CApiResult oFailure, CVELORAKice& oDevice, const tagCapture& stCapture)
{
    LOG_INFO("%s lpUserID:%p", stCapture.pszClosing, static_cast<void*>(&oDevice));
    return oFailure;
}

// 0 or the request's code, and then *ppstPicture, if there is one, is null.
int trigger(CVELORAKice& oDevice, const tagCapture& stCapture, CPicture** ppstPicture)
{
    const int dwRet = (oDevice.*stCapture.pfnTrigger)();
    if (dwRet != 0) {
        logWorded(tagLogSite::here(), stCapture.oRefused, dwRet, &oDevice);
        if (ppstPicture)
            *ppstPicture = nullptr;
    }
    return dwRet;
}

CApiResult triggerOnly(CVELORAKice& oDevice, const tagCapture& stCapture, CPicture** ppstPicture)
{
    const int dwRet = trigger(oDevice, stCapture, ppstPicture);
    return dwRet == 0 ? 0 : closeWith(CApiResult::unlogged(dwRet), oDevice, stCapture);
}

void freeSlot(CVELORAKice* pDevice)
{
    pDevice->setSyncPicFlag(0);
}

// No other trigger can change the picture while fnUse, which logs its own outcome, runs.
CApiResult takePicture(CVELORAKice& oDevice, const tagCapture& stCapture, CPicture** ppstPicture,
                       CFunctionRef<int(const CPicture&)> fnUse)
{
    // The listener alone receives the picture, so on its thread the wait could but run out.
    if (CAlarmServerThreadLAPI_Old::isCurrent()) {
        LOG_ERROR("%s, the listener's own thread cannot wait for the picture", stCapture.pszNoThread);
        return CApiResult::unlogged(VELORAK_E_FAILED);
    }
    if (const int dwRet = openVehicleRoad(stCapture.pszNoThread))
        return CApiResult::unlogged(dwRet);
    if (!oDevice.setSyncPicFlag(1))
        return closeWith(CApiResult::withoutCode(), oDevice, stCapture);
    const COwned<CVELORAKice, freeSlot> pSlot(&oDevice);

    if (const int dwRet = trigger(oDevice, stCapture, ppstPicture))
        return closeWith(CApiResult::unlogged(dwRet), oDevice, stCapture);
    const int dwRet = oDevice.waitSyncPic(kPictureWait);
    if (dwRet == VELORAK_E_TIMEOUT) {
        if (stCapture.oTimeOut)
            logWorded(tagLogSite::here(), *stCapture.oTimeOut, dwRet, &oDevice);
        return closeWith(CApiResult::unlogged(dwRet), oDevice, stCapture);
    }

    CPicture* pstPicture = nullptr;
    if (dwRet == 0)
        oDevice.getSyncPicData(&pstPicture);
    if (ppstPicture)
        *ppstPicture = pstPicture;
    return pstPicture ? CApiResult::unlogged(fnUse(*pstPicture))
                      : closeWith(CApiResult::unlogged(dwRet), oDevice, stCapture);
}

int logFormalPicture(const char* pszFunction, const CPicture& stPicture)
{
    LOG_INFO("%s  succeed, udwType:%d, udwFormat:%d, udwSize:%d, udwCaptureTime:%d", pszFunction,
             stPicture.udwType, stPicture.udwFormat, stPicture.udwSize, stPicture.udwCaptureTime);
    return 0;
}

void logPicture(const char* pszOutcome, const CPicture& stPicture)
{
    LOG_INFO("%s udwSize:%d, udwCaptureTime:%d", pszOutcome, stPicture.udwSize, stPicture.udwCaptureTime);
}

CApiResult triggerByCmd(CVELORAKice& oDevice, uint32_t dwTriggerType, CPicture** ppstPicture)
{
    switch (dwTriggerType) {
    case VELORAK_TRIGGER_FORMAL:
        return triggerOnly(oDevice, kFormalByCmd, ppstPicture);
    case VELORAK_TRIGGER_SUBHTTP:
        return triggerOnly(oDevice, kSubHttpByCmd, ppstPicture);
    case VELORAK_TRIGGER_FORMAL_PIC:
        return takePicture(oDevice, kFormalByCmd, ppstPicture, [](const CPicture& stPicture) {
            return logFormalPicture("VELORAK_TriggerByCmd", stPicture);
        });
    case VELORAK_TRIGGER_SUBHTTP_PIC:
        return takePicture(oDevice, kSubHttpByCmd, ppstPicture, [](const CPicture& stPicture) {
            logPicture("VELORAK_TriggerByCmd succeed,", stPicture);
            return 0;
        });
    default:
        LOG_INFO("VELORAK_TriggerByCmd fail. CMD No find:%d userID:%p", dwTriggerType,
                 static_cast<void*>(&oDevice));
        return closeWith(CApiResult::withoutCode(), oDevice, kFormalByCmd);
    }
}

int saveJpeg(const std::string& strFile, const char* pcData, size_t uLength)
{
    constexpr size_t kMaxPath = 259;
    CFile pFile;
    if (strFile.size() <= kMaxPath) {
        CCommonFunc::CreateDirectory(strFile.c_str());
        pFile = openFile(strFile.c_str(), "wbe");
    }
    if (!pFile) {
        LOG_ERROR("fopen file. Create file on disk fail, pszFile : %s", strFile.c_str());
        return VELORAK_E_FILE_OPEN;
    }
    if ((uLength != 0 && fwrite(pcData, 1, uLength, pFile.get()) != uLength) ||
        fclose(pFile.release()) != 0) {
        LOG_ERROR("file write fail, pszFile : %s", strFile.c_str());
        return VELORAK_E_FILE_WRITE;
    }
    return 0;
}

} // namespace

int VELORAK_TriggerSyncPic(void* lpUserID, tagVELORAKStructImageInfo** ppstImageInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("ppstImageInfo", ppstImageInfo)
        .quiet()
        .onStart([&] { LOG_INFO("VELORAK_TriggerSyncPic start userID:%p", lpUserID); })
        .run([&](CVELORAKice& oDevice) {
            return takePicture(oDevice, kSyncPic, ppstImageInfo, [](const CPicture& stPicture) {
                return logFormalPicture("VELORAK_TriggerSyncPic", stPicture);
            });
        });
}

int VELORAK_TriggerByCmd(void* lpUserID, uint32_t dwTriggerType, tagVELORAKStructImageInfo** ppstImageInfo)
{
    const bool bWaits =
        dwTriggerType == VELORAK_TRIGGER_FORMAL_PIC || dwTriggerType == VELORAK_TRIGGER_SUBHTTP_PIC;
    return CApiCall(__func__, lpUserID)
        .require("ppstImageInfo", bWaits ? ppstImageInfo : lpUserID)
        .quiet()
        .onStart([&] {
            LOG_INFO("VELORAK_TriggerByCmd start, dwTriggerType:%d userID:%p", dwTriggerType, lpUserID);
        })
        .run([&](CVELORAKice& oDevice) { return triggerByCmd(oDevice, dwTriggerType, ppstImageInfo); });
}

int VELORAK_GetTriggerImage(void* lpUserID, char* pDataBuf, uint32_t uSizeBuf)
{
    int dwCopied = 0;
    const auto copy = [&](const CPicture& stPicture) {
        logPicture("GetTriggerImage", stPicture);
        if (stPicture.udwSize > uSizeBuf)
            return VELORAK_E_BUFFER_TOO_SMALL;
        memcpy(pDataBuf, stPicture.pcData, stPicture.udwSize);
        dwCopied = static_cast<int>(stPicture.udwSize);
        return 0;
    };
    CApiCall(__func__, lpUserID)
        .require("pDataBuf", pDataBuf)
        .quiet()
        .onStart([&] { LOG_INFO("GetTriggerImage start, uSizeBuf:%d userID:%p", uSizeBuf, lpUserID); })
        .notFoundCode(VELORAK_E_USERID_NOT_FOUND)
        .run([&](CVELORAKice& oDevice) { return takePicture(oDevice, kToBuffer, nullptr, copy); });
    return dwCopied;
}

int VELORAK_LoadTriggerImage(void* lpUserID, uint32_t dwImageFormat, const char* pImagePathName)
{
    const auto save = [&](const CPicture& stPicture) {
        const int dwRet =
            File_SaveJpeg(pImagePathName, stPicture.pcData, static_cast<int>(stPicture.udwSize));
        logPicture(dwRet == 0 ? "VELORAK_LoadTriggerImage succeed," : "VELORAK_LoadTriggerImage fail, pic",
                   stPicture);
        return dwRet;
    };
    return CApiCall(__func__, lpUserID)
        .require("pImagePathName", pImagePathName)
        .quiet()
        .onStart([&] {
            LOG_INFO("VELORAK_LoadTriggerImage start, dwImageFormat:%d pImagePathName:%s.", dwImageFormat,
                     pImagePathName);
        })
        .notFoundCode(VELORAK_E_USERID_NOT_FOUND)
        .run([&](CVELORAKice& oDevice) { return takePicture(oDevice, kToFile, nullptr, save); });
}

int File_SaveJpeg(const char* pszPath, char* pcData, int dwLength)
{
    if (!pszPath || dwLength < 0 || (!pcData && dwLength > 0))
        return VELORAK_E_INVALID_PARAM;
    return guardedResult(__func__, [&] { return saveJpeg(std::string(pszPath) + ".jpg", pcData, dwLength); });
}
