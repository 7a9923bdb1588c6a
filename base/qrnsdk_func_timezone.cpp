// Reading POSIX time-zone texts. Nothing in the library calls these.
#include <algorithm>
#include <cstdio>

#include "base/bp_log.h"
#include "base/qrnsdk_func.h"

namespace ns_QrnSDK {
namespace {

constexpr char kCapitals[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct tagZone
{
    int dwMinutesWest;
    int dwIndex;
};
constexpr tagZone gaVELSDKWestTimeZone[] = {
    {720, 0}, {660, 1}, {600, 2}, {570, 34}, {540, 3},  {480, 4},  {420, 5}, {360, 6},
    {300, 7}, {270, 8}, {240, 9}, {210, 10}, {180, 11}, {120, 12}, {60, 13}, {0, 14},
};
constexpr tagZone gaVELSDKEastTimeZone[] = {
    {-60, 15},  {-120, 16}, {-180, 17}, {-210, 18}, {-240, 19}, {-270, 20}, {-300, 21}, {-330, 22},
    {-345, 23}, {-360, 24}, {-390, 25}, {-420, 26}, {-480, 27}, {-510, 35}, {-525, 36}, {-540, 28},
    {-570, 29}, {-600, 30}, {-630, 37}, {-660, 31}, {-720, 32}, {-765, 38}, {-780, 33}, {-840, 39},
};

template <size_t N>
void findIndex(const tagZone (&astZones)[N], int dwMinutesWest, int& dwIndex)
{
    for (const tagZone& stZone : astZones)
        if (stZone.dwMinutesWest == dwMinutesWest)
            dwIndex = stZone.dwIndex;
}

// Bounded, so that no text overflows the sum of hours and minutes.
int numberAt(const std::string& strText, size_t uAt)
{
    return static_cast<int>(std::clamp(CCommonFunc::StrToLong(strText.c_str() + uAt), 0L, 9999L));
}

int failure(const char* pszLine, tagLogSite stSite = tagLogSite::here())
{
    LOG_AT(kLogError, stSite, "%s", pszLine);
    return -1;
}

} // namespace

int CCommonFunc::DevideTimeZoneInfo(const std::string& strZone, std::string& strStandard,
                                    std::string& strDSTName, std::string& strRule)
{
    const size_t uDSTName = strZone.find_first_of(kCapitals, strZone.find_first_not_of(kCapitals));
    if (uDSTName == std::string::npos)
        return failure("Devide time zone info. Find end. Wrong time zone Info");
    const size_t uComma = strZone.find(",M", uDSTName);
    if (uComma == std::string::npos)
        return failure("Devide time zone info. Find end. Wrong DST Info");

    strStandard = strZone.substr(0, uDSTName);
    strDSTName = strZone.substr(uDSTName, uComma - uDSTName);
    strRule = strZone.substr(uComma + 1);
    return 0;
}

int CCommonFunc::GetTimeZoneInfo(const std::string& strStandard, int& dwIndex, int& dwMinutes)
{
    if (strStandard.empty())
        return failure("Get time zone info. Time Zone Info is Null.");
    const size_t uOffset = strStandard.find_first_not_of(kCapitals);
    if (uOffset == std::string::npos)
        return failure("Get time zone info. strTimeInfo is empty.");

    const std::string strOffset = strStandard.substr(uOffset);
    const bool bEast = strOffset[0] == '-';
    const size_t uColon = strOffset.find(':');
    const bool bHasMinutes = uColon != std::string::npos;
    const size_t uShortest = (bHasMinutes ? 3 : 1) + bEast;
    if (strOffset.size() < uShortest) {
        LOG_ERROR("Get time zone info. Time Info size < %zu.", uShortest);
        return -1;
    }

    const int dwDistance =
        numberAt(strOffset, bEast) * 60 + (bHasMinutes ? numberAt(strOffset, uColon + 1) : 0);
    dwMinutes = bEast ? -dwDistance : dwDistance;
    findIndex(gaVELSDKWestTimeZone, dwMinutes, dwIndex);
    findIndex(gaVELSDKEastTimeZone, dwMinutes, dwIndex);
    return 0;
}

int CCommonFunc::GetDSTInfo(const std::string& strRule, tagVELORAKSystemTimeDSTCfg* pstCfg)
{
    if (strRule.empty() || !pstCfg)
        return failure("Get DST info. DST Info is Null.");

    // Each half by itself, since minutes and seconds may follow its hour.
    const auto readHalf = [&](size_t uAt, int& dwMonth, int& dwWeek, int& dwWeekday, int& dwHour) {
        return sscanf(strRule.c_str() + uAt, "M%4d.%4d.%4d/%4d", &dwMonth, &dwWeek, &dwWeekday, &dwHour) == 4;
    };
    const size_t uComma = strRule.find(',');
    tagVELORAKSystemTimeDSTCfg stCfg = {};
    if (uComma == std::string::npos ||
        !readHalf(0, stCfg.dwStartMonth, stCfg.dwStartWeek, stCfg.dwStartWeekday, stCfg.dwStartHour) ||
        !readHalf(uComma + 1, stCfg.dwEndMonth, stCfg.dwEndWeek, stCfg.dwEndWeekday, stCfg.dwEndHour))
        return failure("Get DST info. Find end. Wrong DST Info");
    *pstCfg = stCfg;
    return 0;
}

} // namespace ns_QrnSDK
