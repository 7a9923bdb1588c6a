/*
 * Reads and sets the clock of a device. On a read, the device's zone value is looked up in a table
 * and the record gets the row's index, followed by the local time. On a write, the record's time
 * goes out with a fixed zone and the table is not used.
 */
#include "config/system_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kTimePath[] = "/LAPI/V1.0/System/TimePrivate";

struct tagTimeZoneRow
{
    int32_t dwIndex;
    const char* pszName;
    int32_t dwLapiValue; // in hours, or in hundredths of an hour where the hours are not whole
};

// dwIndex equals the row's position. A lookup goes by dwLapiValue, which must stay unique, as the
// first match wins. Half and quarter hours are scaled by 100: 5 hours 45 minutes is 5.75 hours,
// hence 575, and minus 4 hours 30 minutes is -450.
constexpr tagTimeZoneRow gaVELSDKConvertTimeZoneLPAI[] = {
    {0, "GMT-12:00", -12},  {1, "GMT-11:00", -11},  {2, "GMT-10:00", -10},   {3, "GMT-09:00", -9},
    {4, "GMT-08:00", -8},   {5, "GMT-07:00", -7},   {6, "GMT-06:00", -6},    {7, "GMT-05:00", -5},
    {8, "GMT-04:30", -450}, {9, "GMT-04:00", -4},   {10, "GMT-03:30", -350}, {11, "GMT-03:00", -3},
    {12, "GMT-02:00", -2},  {13, "GMT-01:00", -1},  {14, "GMT-00:00", 0},    {15, "GMT+01:00", 1},
    {16, "GMT+02:00", 2},   {17, "GMT+03:00", 3},   {18, "GMT+03:30", 350},  {19, "GMT+04:00", 4},
    {20, "GMT+04:30", 450}, {21, "GMT+05:00", 5},   {22, "GMT+05:30", 550},  {23, "GMT+05:45", 575},
    {24, "GMT+06:00", 6},   {25, "GMT+06:30", 650}, {26, "GMT+07:00", 7},    {27, "GMT+08:00", 8},
    {28, "GMT+09:00", 9},   {29, "GMT+09:30", 950}, {30, "GMT+10:00", 10},   {31, "GMT+11:00", 11},
    {32, "GMT+12:00", 12},  {33, "GMT+13:00", 13},
};

constexpr auto kLocalTimeMembers = [](auto& oMember, auto& stTime) {
    oMember("Year", stTime.Year);
    oMember("Month", stTime.Month);
    oMember("MonthDay", stTime.MonthDay);
    oMember("Hour", stTime.Hour);
    oMember("Minute", stTime.Minute);
    oMember("Second", stTime.Second);
};

// A zone value of 8 gives TimeZone 27, the row of GMT+08:00. The local time is read only once the
// zone is known, so an unknown value, say 14, fails with the record untouched.
int readTime(const CLapiReply& oReply, tagVELORAKSystemTimesInfo& stTime)
{
    int32_t dwLapiValue = 0;
    CJsonFunc::GetINT32(oReply.data(), "TimeZone", dwLapiValue);
    for (const tagTimeZoneRow& stRow : gaVELSDKConvertTimeZoneLPAI) {
        if (stRow.dwLapiValue == dwLapiValue) {
            stTime.TimeZone = stRow.dwIndex;
            CMemberReader(oReply.data()).object("LocalTime", stTime, kLocalTimeMembers);
            return 0;
        }
    }
    LOG_ERROR("Unknown time zone : %d, url : %s", dwLapiValue, oReply.url());
    return VELORAK_E_FAILED;
}

} // namespace

int CSystemLAPI::getSystemTimeCfg(tagVELORAKSystemTimesInfo* pstTime)
{
    return get(kTimePath)
        .sendFailText("Http Get getSystemTimeCfg fail, retcode: %d, url: %s")
        .read([&](const CLapiReply& oReply) { return readTime(oReply, *pstTime); });
}

int CSystemLAPI::setSyncTime(const tagVELORAKSystemTimesInfo* pstTime)
{
    // Not the record's zone: applications leave that at 0, which would move their devices to GMT-12:00.
    constexpr int kZoneHours = 8;
    // WeekDay and Milliseconds have no counterpart in the member list that reading shares, so they
    // are added here as 0.
    CJson oLocalTime = writeMembers(*pstTime, kLocalTimeMembers).add("WeekDay", 0).add("Milliseconds", 0);
    // The record's hour is not converted: Hour 10 is sent as 10 in zone 8, whatever TimeZone the
    // record holds. Callers must therefore pass GMT+08:00 time.
    const CJson oBody = CJson::object().add("TimeZone", kZoneHours).add("LocalTime", std::move(oLocalTime));
    return put(kTimePath, oBody.formatted())
        .sendFailText("HTTP PUT system time fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
