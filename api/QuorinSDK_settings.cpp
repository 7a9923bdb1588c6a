// The process-wide settings.
#include <optional>

#include "api/api_call.h"
#include "base/http.h"
#include "base/version.h"
#include "core/local_ports.h"

using namespace ns_QrnSDK;

namespace {

struct tagPortRange
{
    std::atomic<uint32_t>& dwBegin;
    std::atomic<uint32_t>& dwEnd;
};

std::optional<tagPortRange> portRangeOf(uint32_t dwPortType)
{
    if (dwPortType == VELORAK_LOCAL_PORT_SERIAL)
        return tagPortRange{gdwTransPortBegin, gdwTransPortEnd};
    if (dwPortType == VELORAK_LOCAL_PORT_ALARM)
        return tagPortRange{gdwAlarmPortBegin, gdwAlarmPortEnd};
    return std::nullopt;
}

} // namespace

int VELORAK_SDK_SetLocalPortCfg(uint32_t dwPortType, const tagVELORAKLocalPortBindCfg* pstLocalPortBindCfg)
{
    if (!pstLocalPortBindCfg)
        return VELORAK_E_INVALID_PARAM;
    const auto [dwMinPort, dwMaxPort] = *pstLocalPortBindCfg;
    LOG_INFO("VELORAK_SDK_SetLocalPortCfg start, dwPortType:%d, dwMinPort:%d, dwMaxPort:%d.", dwPortType,
             dwMinPort, dwMaxPort);

    if (s_pSingleObj) {
        LOG_ERROR("VELORAK_SDK_SetLocalPortCfg fail, sdk has been initialized");
        return VELORAK_E_ALREADY_INITIALIZED;
    }
    // A range without a port would have every device told port 0.
    if (dwMinPort == 0 || dwMaxPort == 0 || dwMaxPort < dwMinPort || dwMaxPort > UINT16_MAX) {
        LOG_ERROR("VELORAK_SDK_SetLocalPortCfg Invalid param, dwMinPort:%d, dwMaxPort:%d.", dwMinPort,
                  dwMaxPort);
        return VELORAK_E_INVALID_PARAM;
    }
    const std::optional<tagPortRange> range = portRangeOf(dwPortType);
    if (!range) {
        LOG_ERROR("VELORAK_SDK_SetLocalPortCfg Invalid param, dwPortType:%d.", dwPortType);
        return VELORAK_E_INVALID_PARAM;
    }

    range->dwBegin = dwMinPort;
    range->dwEnd = dwMaxPort + 1;
    LOG_INFO("VELORAK_SDK_SetLocalPortCfg succeed.");
    return 0;
}

int VELORAK_SDK_GetLocalPortCfg(uint32_t dwPortType, tagVELORAKLocalPortBindCfg* pstLocalPortBindCfg)
{
    return CApiCall(__func__)
        .withoutPeriod()
        .require("pstLocalPortBindCfg", pstLocalPortBindCfg)
        .runAnytime([&]() -> CApiResult {
            const std::optional<tagPortRange> range = portRangeOf(dwPortType);
            if (!range)
                return CApiResult::withoutCode();
            *pstLocalPortBindCfg = {range->dwBegin, range->dwEnd - 1};
            return 0;
        });
}

int VELORAK_SetLogPath(const char* pszLogPath)
{
    return CApiCall(__func__).require("pszLogPath", pszLogPath).runAnytime([&] {
        if (!GetWriteLogFlag())
            return VELORAK_E_LOG_DISABLED;
        SetLogName(kDefaultLogName);
        if (const int dwRet = SetLogPath(pszLogPath)) {
            LOG_ERROR("Set Log Path fail, retcode : %d , path : %s ", dwRet, pszLogPath);
            return dwRet;
        }
        LOG_INFO("VELORAK_SetLogPath start,LogPath:%s.", pszLogPath);
        LOG_INFO("VELSDK-VERSION:%s", kSdkVersion);
        return 0;
    });
}

int VELORAK_ConfigLogFile(int32_t dwLogFileSize, int32_t dwLogFileNum)
{
    return CApiCall(__func__).runAnytime([&] {
        LOG_INFO("VELORAK_ConfigLogFile start, dwLogFileNum : %d, dwLogFileSize : %d. ", dwLogFileNum,
                 dwLogFileSize);
        if (!GetWriteLogFlag()) {
            LOG_ERROR("VELORAK_ConfigLogFile, WriteLogFlag has been stop.");
            return VELORAK_E_LOG_DISABLED;
        }
        if (dwLogFileSize < 0 || dwLogFileNum < 0) {
            LOG_ERROR("VELORAK_ConfigLogFile Invalid param, dwLogFileNum : %d, dwLogFileSize : %d. ",
                      dwLogFileNum, dwLogFileSize);
            return VELORAK_E_INVALID_PARAM;
        }
        SetMaxLogSize(dwLogFileSize);
        SetMaxLogNum(dwLogFileNum);
        return 0;
    });
}

int VELORAK_SetWriteLogFlag(int32_t bWriteLogFlag)
{
    LOG_INFO("VELORAK_SetWriteLogFlag start, WriteLogFlag : %d.", bWriteLogFlag);
    SetWriteLogFlag(bWriteLogFlag != 0);
    return kTrue;
}

int VELORAK_SetRevTimeOut(const tagVELORAKRevTimeout* pstRevTimeout)
{
    return CApiCall(__func__)
        .require("pstRevTimeout", pstRevTimeout)
        .failText("VELORAK_SetRevTimeOut fail, retcode : %d")
        .runInContext([&](CSingleObject&) {
            constexpr uint32_t kMinFileTimeOut = 30;
            const auto [dwRevTimeOut, dwFileTimeOut] = *pstRevTimeout;
            if (dwRevTimeOut == 0 || dwFileTimeOut == 0)
                LOG_ERROR("VELORAK_SetRevTimeOut Invalid param, dwFileReportTimeOut:%d, dwRevTimeOut:%d.",
                          dwFileTimeOut, dwRevTimeOut);
            LOG_INFO("VELORAK_SetRevTimeOut start, ReportTimeOut:%d, RevTimeOut:%d.", dwFileTimeOut,
                     dwRevTimeOut);
            if (dwRevTimeOut == 0 || dwFileTimeOut < kMinFileTimeOut)
                return VELORAK_E_INVALID_PARAM;
            CHttp::m_dwConnectTimeout = dwRevTimeOut;
            CHttp::m_dwFileUpdateTimeOut = dwFileTimeOut;
            return 0;
        });
}

int VELORAK_GetRevTimeOut(tagVELORAKRevTimeout* pstRevTimeout)
{
    return CApiCall(__func__).require("pstRevTimeout", pstRevTimeout).runInContext([&](CSingleObject&) {
        *pstRevTimeout = {CHttp::m_dwConnectTimeout, CHttp::m_dwFileUpdateTimeOut};
        return 0;
    });
}

int VELORAK_SetKeepAliveParam(int32_t dwWaitTime, int32_t dwTrytimes)
{
    return CApiCall(__func__).runInContext([&](CSingleObject& oContext) {
        if (dwWaitTime < 0 || dwTrytimes < 0) {
            LOG_ERROR("VELORAK_SetKeepAliveTime. Invalid param, dwTrytimes : %d, dwWaitTime : %d", dwTrytimes,
                      dwWaitTime);
            return VELORAK_E_INVALID_PARAM;
        }
        const int dwWait = dwWaitTime != 0 ? dwWaitTime : CSingleObject::kDefaultKeepAliveWait;
        const int dwTries = dwTrytimes != 0 ? dwTrytimes : CSingleObject::kDefaultKeepAliveTries;
        LOG_INFO("VELORAK_SetKeepAliveParam start, WaitTime:%d, Trytimes:%d.", dwWait, dwTries);
        oContext.setKeepAliveParam(dwWait, dwTries);
        return 0;
    });
}

int VELORAK_GetKeepAliveParam(int32_t* pdwWaitTime, int32_t* pdwTrytimes)
{
    return CApiCall(__func__)
        .require("pdwWaitTime", pdwWaitTime)
        .require("pdwTrytimes", pdwTrytimes)
        .runInContext([&](CSingleObject& oContext) {
            oContext.getKeepAliveParam(*pdwWaitTime, *pdwTrytimes);
            return 0;
        });
}

int VELORAK_SetClientID(const char*)
{
    return 0;
}
