#include "pin.h"

PIN_SIZE(tagVELORAKAlarmDeviceInfo, 144);
PIN_OFFSET(tagVELORAKAlarmDeviceInfo, udwParam, 16);
PIN_SIZE(tagVELORAKAlarmListenInfo, 280);
PIN_OFFSET(tagVELORAKAlarmListenInfo, llTimeStamp, 8);
PIN_OFFSET(tagVELORAKAlarmListenInfo, dwAlarmSrcID, 16);
