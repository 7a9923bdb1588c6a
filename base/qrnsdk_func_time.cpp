// What depends on the time. Nothing in the library calls these.
#include <sys/sysinfo.h>

#include <ctime>

#include "base/bp_log.h"
#include "base/bp_md5.h"
#include "base/qrnsdk_func.h"

namespace ns_QrnSDK {
namespace {

tm localNow()
{
    tzset(); // localtime_r need not notice a change of zone.
    const time_t tNow = time(nullptr);
    tm stLocal = {};
    localtime_r(&tNow, &stLocal);
    return stLocal;
}

} // namespace

int CCommonFunc::GetCurrentTimeString(char* pszTime)
{
    if (!pszTime) {
        LOG_ERROR("Get current time string, pszTime : %p", static_cast<void*>(pszTime));
        return -1;
    }
    const tm stNow = localNow();
    return strftime(pszTime, kBuildTimeSize, "(Built on %Y%m%d%H%M%S)", &stNow) != 0 ? 0 : -1;
}

int CCommonFunc::GetRunTime(long long& llMilliseconds)
{
    struct sysinfo stSystem = {};
    if (sysinfo(&stSystem) != 0 || stSystem.uptime <= 0) {
        LOG_ERROR("Get run time fail");
        return -1;
    }
    llMilliseconds = stSystem.uptime * 1000LL;
    return 0;
}

int CCommonFunc::GetTimeWithZone(int dwDSTBias, int& dwMinutes)
{
    const tm stNow = localNow();
    dwMinutes = static_cast<int>(-stNow.tm_gmtoff / 60 + (stNow.tm_isdst > 0 ? dwDSTBias : 0));
    return 0;
}

int CCommonFunc::CalcDynamicPasswd(int dwMode, const std::string& strKey, const std::string& strTime,
                                   const std::string& strSerial, std::string& strPassword)
{
    if (dwMode < kStepDay || dwMode > kStepMinute || strKey.empty() || strTime.empty() || strSerial.empty()) {
        LOG_ERROR("CalcDynamicPasswd. Invalid param, dwMode : %d, or an empty key, time or serial number",
                  dwMode);
        return -1;
    }
    constexpr size_t kDigitsOfStep[] = {8, 10, 12};
    strPassword = md5Hex(strSerial + ":" + strTime.substr(0, kDigitsOfStep[dwMode]) + ":" + strKey);
    return 0;
}

} // namespace ns_QrnSDK
