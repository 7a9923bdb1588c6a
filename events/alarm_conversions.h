#pragma once

#include <string>

#include "VELORAKSDK.h"
#include "base/json.h"

namespace ns_QrnSDK {

struct tagVELORAKAlarmInfoEx
{
    int32_t dwAlarmType; // VELORAK_ALARM_..., 804 for a cleared address conflict, or 255
    int64_t llTimeStamp;
    int32_t dwChannelID;
    int32_t dwAlarmSrcType;
    int16_t wSubIndex; // for source type 9 only
};

// Alarm names and codes, and alarm messages in shapes that the listener does not route. CLapiManager inherits
// it; nothing calls it.
class CAlarmConversions
{
public:
    // By a numbering of its own, from 1. Returns 0, or 11 for an unknown name.
    static int convertToAlarmType(const std::string& strName, int& dwCode);
    // The code, or VELORAK_ALARM_UNKNOWN.
    static int convertToAlarmSubType(const std::string& strName);

    // Each returns 0, or VELORAK_ALARM_UNKNOWN with the name unchanged. A type is a VELORAK_ALARM_ code.
    static int convertAlarmTypeToString(const std::string& strCode, std::string& strName);
    static int convertAlarmSubTypeToString(const std::string& strCode, std::string& strName);
    static int convertPlanAlarmTypeToString(int dwCode, std::string& strName);
    static int convertPlanAlarmSubTypeToString(int dwCode, std::string& strName);

    // Each returns 0 and "AlarmInfo", which points into oRoot, or -1.
    static int parseAlarmResponse(const char* pszBuf, const cJSON*& pAlarmInfo, CJson& oRoot);
    static int parseLapiJson(const char* pszBuf, int dwSize, char* pszReference, const cJSON*& pAlarmInfo,
                             CJson& oRoot);

    // Unlike the others, 1 for success and 0 for failure.
    static int getAlarmListenInfo(const char* pszBuf, tagVELORAKAlarmListenInfo* pstAlarmInfo);
    // Each returns 0, VELORAK_E_INVALID_PARAM or -1.
    static int parseLapiAlarmData(const char* pszBuf, tagVELORAKAlarmInfoEx* pstLapiAlarmData);
    // The number between the first two slashes.
    static int parseChannelID(const char* pszBuf, int& dwChannelID);
};

} // namespace ns_QrnSDK
