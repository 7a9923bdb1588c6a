/*
 * Alarm listening and the event server's ports. The calls are accepted, but no port is opened and no alarm
 * ever arrives this way: alarms come through VELORAK_SetAlarmCallBack, on the port that
 * VELORAK_SDK_SetLocalPortCfg chooses.
 */
#ifndef VELORAK_ALARM_LISTEN_H
#define VELORAK_ALARM_LISTEN_H

#include "common.h"

typedef struct tagVELORAKAlarmDeviceInfo
{
    char szIP[16];
    uint32_t udwParam;
    char byReserved[124];
} tagVELORAKAlarmDeviceInfo;

typedef struct tagVELORAKAlarmListenInfo
{
    int32_t dwAlarmType; /* VELORAK_ALARM_MOTION_ON to VELORAK_ALARM_INPUT_OFF, or VELORAK_ALARM_UNKNOWN */
    int32_t dwAlarmSrcType;
    int64_t llTimeStamp;
    int32_t dwAlarmSrcID;
    char byReserved[260];
} tagVELORAKAlarmListenInfo;

/*
 * Has a thread of its own, and may call any function but VELORAK_Cleanup and VELORAK_StartAlarmListen.
 * lpBuffer is null and dwLength 0.
 */
typedef void (*VELORAK_AlarmListenCallBack_PF)(tagVELORAKAlarmDeviceInfo* pstDeviceInfo,
                                               tagVELORAKAlarmListenInfo* pstAlarmInfo, void* lpBuffer,
                                               int32_t dwLength, void* lpUserData);

#define VELORAK_ALARM_SERVER_PORT_LOCAL 0
#define VELORAK_ALARM_SERVER_PORT_NAT 1

#ifdef __cplusplus
/*
 * Starts listening, or replaces the callback. pszIP may be null but not empty, and dwPort not negative. A
 * null callback stops listening, and succeeds if it has ever been started since VELORAK_Init. A failure
 * leaves the last error alone.
 */
VELORAK_CXX_API int VELORAK_StartAlarmListen(char* pszIP, int dwPort,
                                             VELORAK_AlarmListenCallBack_PF cbAlarmMessCallBack,
                                             void* lpUserData);

/*
 * Succeeds for VELORAK_ALARM_SERVER_PORT_NAT. Any other type, VELORAK_ALARM_SERVER_PORT_LOCAL included, and a
 * negative port give VELORAK_E_INVALID_PARAM.
 */
VELORAK_CXX_API int VELORAK_SetAlarmServerParam(int dwPortType, int dwPort);
#endif

#endif
