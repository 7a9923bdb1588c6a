#include "events/alarm_conversions.h"

#include "base/bp_log.h"
#include "events/alarm_types.h"

namespace ns_QrnSDK {
namespace {

constexpr tagAlarmName kAlarmSubTypes[] = {
    {"AlarmSubTypeNotConfigured", 0},
    {"DeviceFailure", 100001},
    {"EmergencyAlarm", 100002},
};

constexpr tagAlarmName gastAlarmType[] = {
    {"StorageIsFull", 1},
    {"StorageWillFull", 2},
    {"StorageFailure", 3},
    {"StorageErrorCleared", 4},
    {"MotionAlarmOn", 5},
    {"MotionAlarmOff", 6},
    {"MaskImageAlarmOn", 7},
    {"MaskImageAlarmOff", 8},
    {"InputAlarmOn", 9},
    {"InputAlarmOff", 10},
    {"BandwidthChange", 11},
    {"ImageTooBlurryOn", 12},
    {"ImageTooBlurryOff", 13},
    {"GlobalSceneChange", 14},
    {"IllegalLogin", 15},
    {"DeviceOnline", 16},
    {"DeviceOffline", 17},
    {"VideoLossAlarmOn", 18},
    {"VideoLossAlarmOff", 19},
    {"CountAggregation", 20},
    {"HeatMap", 21},
    {"LineDetector", 22},
    {"CellMotionDetector", 23},
    {"LineDetectorCrossed", 24},
    {"IntrusionZone", 25},
    {"AccessZone", 26},
    {"LeaveZone", 27},
    {"HoverZone", 28},
    {"OverFence", 29},
    {"CareArticle", 30},
    {"RemainArticle", 31},
    {"FaceRecognitionDetector", 32},
    {"GatherOn", 33},
    {"GatherOff", 34},
    {"FastMove", 35},
    {"IllegalParked", 36},
    {"HumanShapeAlarmOn", 37},
    {"HumanShapeAlarmOff", 38},
};

template <size_t N>
int findName(const tagAlarmName (&astTable)[N], int64_t llCode, std::string& strName)
{
    for (const tagAlarmName& stRow : astTable) {
        if (stRow.dwCode == llCode) {
            strName = stRow.svName;
            return 0;
        }
    }
    return VELORAK_ALARM_UNKNOWN;
}

} // namespace

int CAlarmConversions::convertToAlarmType(const std::string& strName, int& dwCode)
{
    constexpr int kUnknownName = 11;
    const int dwFound = codeOf(gastAlarmType, strName);
    if (dwFound == VELORAK_ALARM_UNKNOWN) {
        LOG_ERROR("convertToAlarmType fail,the AlarmType is unknown, recode : %d, strDescribe:%s",
                  kUnknownName, CPeerText(strName).c_str());
        return kUnknownName;
    }
    dwCode = dwFound;
    return 0;
}

int CAlarmConversions::convertToAlarmSubType(const std::string& strName)
{
    return codeOf(kAlarmSubTypes, strName);
}

int CAlarmConversions::convertAlarmTypeToString(const std::string& strCode, std::string& strName)
{
    return findName(kAlarmTypes, strtoll(strCode.c_str(), nullptr, 10), strName);
}

int CAlarmConversions::convertAlarmSubTypeToString(const std::string& strCode, std::string& strName)
{
    return findName(kAlarmSubTypes, strtoll(strCode.c_str(), nullptr, 10), strName);
}

int CAlarmConversions::convertPlanAlarmTypeToString(int dwCode, std::string& strName)
{
    return findName(kAlarmTypes, dwCode, strName);
}

int CAlarmConversions::convertPlanAlarmSubTypeToString(int dwCode, std::string& strName)
{
    return findName(kAlarmSubTypes, dwCode, strName);
}

} // namespace ns_QrnSDK
