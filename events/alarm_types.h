// The names by which devices know their alarms.
#pragma once

#include <string_view>

#include "velorak/events.h"

namespace ns_QrnSDK {

struct tagAlarmName
{
    std::string_view svName;
    int dwCode;
};

inline constexpr tagAlarmName kAlarmTypes[] = {
    {"NetworkDisconnected", VELORAK_ALARM_NETWORK_DISCONNECTED},
    {"NetworkDisconnectedCleared", VELORAK_ALARM_NETWORK_DISCONNECTED_CLEARED},
    {"IPConflict", VELORAK_ALARM_IP_CONFLICT},
    {"DeviceOnline", VELORAK_ALARM_DEVICE_ONLINE},
    {"DeviceOffline", VELORAK_ALARM_DEVICE_OFFLINE},
    {"BandwithChange", VELORAK_ALARM_BANDWIDTH_CHANGE},
    {"VideoLossAlarmOn", VELORAK_ALARM_VIDEO_LOSS_ON},
    {"VideoLossAlarmOff", VELORAK_ALARM_VIDEO_LOSS_OFF},
    {"MotionAlarmOn", VELORAK_ALARM_MOTION_ON},
    {"MotionAlarmOff", VELORAK_ALARM_MOTION_OFF},
    {"MaskImageAlarmOn", VELORAK_ALARM_MASK_IMAGE_ON},
    {"MaskImageAlarmOff", VELORAK_ALARM_MASK_IMAGE_OFF},
    {"IPCOnline", VELORAK_ALARM_IPC_ONLINE},
    {"IPCOffline", VELORAK_ALARM_IPC_OFFLINE},
    {"ChannelDeleted", VELORAK_ALARM_CHANNEL_DELETED},
    {"InputAlarmOn", VELORAK_ALARM_INPUT_ON},
    {"InputAlarmOff", VELORAK_ALARM_INPUT_OFF},
    {"ParkInputIO", VELORAK_ALARM_PARK_INPUT_IO},
};

// VELORAK_ALARM_UNKNOWN for a name that is not in the table.
template <size_t N>
int codeOf(const tagAlarmName (&astTable)[N], std::string_view svName)
{
    for (const tagAlarmName& stRow : astTable)
        if (stRow.svName == svName)
            return stRow.dwCode;
    return VELORAK_ALARM_UNKNOWN;
}

} // namespace ns_QrnSDK
