/*
 * What a device reports by itself: vehicles, gate events and alarms.
 *
 * A device pushes to the TCP port that VELORAK_Init opened, and is recognised by its address alone: log in
 * with the IPv4 address that it sends from, and not with a name. Of several logins to one address, the
 * earliest gets the events. What arrives before its callback is set is dropped. All pushes are read side by
 * side, those of one device too: each is answered as soon as it is whole and its record queued, and records
 * reach the callbacks in the order in which they became whole, which for one device need not be the order in
 * which it sent them. A push that is cut short, exceeds 4 MiB, pauses for 5 seconds or takes more than 30
 * is neither delivered nor answered, so that the device sends it again; so is one whose device's logout
 * began before it was answered, and one that comes while its device has 100 connections open, and a vehicle
 * or gate event whose record could not be made for want of memory. One that is answered is queued for its
 * callback first, and delivered even if the answer cannot be sent.
 *
 * VELORAK_Logout closes its device's connections at once, unanswered, unless another login has the same
 * address. The listener holds at most a quarter of the process's soft limit of open files (RLIMIT_NOFILE,
 * as it stands when a connection comes) in descriptors, its own included. Once that share is taken, a new
 * connection takes the place of the one silent longest of the device that holds the most, or is closed
 * unread if that device is its own; so a device that holds few is served whatever the others hold, and the
 * rest of the process keeps three quarters of its descriptors. A connection's buffer grows with what has
 * arrived and is freed with its push: one that has sent a few bytes costs a few KiB, the largest push 4 MiB.
 * The pushes of one device hold at most 8 MiB together. A connection whose push would take its device past
 * that is not read further until the device's other pushes have let go of enough, and gets no answer if that
 * takes 5 seconds, as any push that pauses; so a few devices cannot take the host's memory, and the pushes
 * of the others go on.
 *
 * A push is read as HTTP. Its body begins after the blank line that ends its headers, so that braces and
 * quotes in the request line or a header count for nothing. A body sent with "Transfer-Encoding: chunked"
 * ends with its last chunk, and the callback gets it with its chunks joined; one that cannot be joined (a
 * size that is not hexadecimal, data longer than its size, another transfer coding) or that does not end gets
 * no answer and is not delivered. Any other body ends with the brace that closes its JSON object, whatever
 * Content-Length says. The 4 MiB bound counts the whole request as it is sent, request line, headers and
 * chunk lines included: a push of 4,194,304 bytes is within it, and one of a byte more is not.
 *
 * Each kind of callback has one thread for all devices, with the stack that the process gives any new thread;
 * VELORAKSDK.h states what they may call and what still comes after VELORAK_Logout. A slow callback loses
 * nothing: records wait for it, without a limit on their number. A record that is already waiting is still
 * delivered after a change of callback, with the user pointer it was queued with. A record, with its pictures
 * and arrays, lives until the callback returns. The callback may change it: the library frees what it
 * allocated, not what the record points to by then.
 *
 * A setter replaces the device's earlier callback of its kind, and a null callback removes it. It fails with
 * VELORAK_E_THREAD_NOT_STARTED when there is no port to listen on, or no thread to be had. It tries
 * both anew; a port that it finds reaches the devices with their next renewal or VELORAK_Subscribe.
 */
#ifndef VELORAK_EVENTS_H
#define VELORAK_EVENTS_H

#include "common.h"
#include "vehicle.h"

/* Vehicles */

#define VELORAK_DATA_TYPE_ALL 0
#define VELORAK_DATA_TYPE_STRUCTURE 1      /* vehicle passes */
#define VELORAK_DATA_TYPE_PARK_VEH_ALARM 2 /* parking alarms, in the same record; cannot be chosen alone */

typedef void (*VELORAK_VehicleInfoCallBack_PF)(void* lpUserID, tagVELORAKVehiclesInfo* pstVehicleInfo,
                                               void* lpUserData);
typedef void (*VELORAK_VehicleInfoCallBackFx_PF)(void* lpUserID, tagVELORAKVehiclesInfoFx* pstVehicleInfo,
                                                 void* lpUserData);

/* For VELORAK_DATA_TYPE_STRUCTURE. Like the two below, it sends nothing. */
VELORAK_API int VELORAK_SetVehicleInfoCallBack(void* lpUserID, VELORAK_VehicleInfoCallBack_PF cbVehicleInfo,
                                               void* lpUserData);

/*
 * For VELORAK_DATA_TYPE_ALL or VELORAK_DATA_TYPE_STRUCTURE. Another type, or a missing port or thread, gives
 * FALSE and leaves the last error alone. An unknown user ID gives VELORAK_E_USERID_NOT_FOUND.
 */
VELORAK_API int VELORAK_SetVehicleInfoCallBackByType(void* lpUserID, uint32_t dwRegType,
                                                     VELORAK_VehicleInfoCallBack_PF cbVehicleInfo,
                                                     void* lpUserData);

/* In place of VELORAK_SetVehicleInfoCallBack. The user pointer is null; nothing comes after a logout. */
VELORAK_API int VELORAK_SetVehicleInfoCallBackFx(void* lpUserID,
                                                 VELORAK_VehicleInfoCallBackFx_PF cbVehicleInfo);

/* The gate */

typedef struct tagVELORAKGateAlarmInfo
{
    char szCameraID[32];
    char szCurrentTime[18];
    uint32_t udwEventType; /* the device's value */
    char byReserved[128];
} tagVELORAKGateAlarmInfo;

typedef void (*VELORAK_GateAlarmCallBack_PF)(void* lpUserID, tagVELORAKGateAlarmInfo* pstAlarmInfo,
                                             void* lpUserData);

/* Sends nothing. */
VELORAK_API int VELORAK_SetGateAlarmCallBack(void* lpUserID, VELORAK_GateAlarmCallBack_PF cbAlarmMessCallBack,
                                             void* lpUserData);

/* Device alarms */

#define VELORAK_ALARM_MOTION_ON 1
#define VELORAK_ALARM_MOTION_OFF 2
#define VELORAK_ALARM_VIDEO_LOSS_ON 3
#define VELORAK_ALARM_VIDEO_LOSS_OFF 4
#define VELORAK_ALARM_MASK_IMAGE_ON 5
#define VELORAK_ALARM_MASK_IMAGE_OFF 6
#define VELORAK_ALARM_INPUT_ON 7
#define VELORAK_ALARM_INPUT_OFF 8
#define VELORAK_ALARM_PARK_INPUT_IO 9
#define VELORAK_ALARM_DEVICE_ONLINE 201
#define VELORAK_ALARM_DEVICE_OFFLINE 202
#define VELORAK_ALARM_IPC_ONLINE 205
#define VELORAK_ALARM_IPC_OFFLINE 206
#define VELORAK_ALARM_CHANNEL_DELETED 207
#define VELORAK_ALARM_BANDWIDTH_CHANGE 801
#define VELORAK_ALARM_IP_CONFLICT 803
#define VELORAK_ALARM_NETWORK_DISCONNECTED 805
#define VELORAK_ALARM_NETWORK_DISCONNECTED_CLEARED 806
#define VELORAK_ALARM_UNKNOWN 0xFFFF

#define VELORAK_REPORT_TYPE_ALARM 0
#define VELORAK_REPORT_TYPE_RESOURCES 1

#define VELORAK_INLINE_RES_INFO_NUM 1024

typedef struct tagVELORAKResInfo
{
    int32_t dwResType;
    int32_t dwResID;
    int32_t dwFirstSubResID;
    int32_t dwSecondSubResID;
    char byReserved[16];
} tagVELORAKResInfo;

typedef struct tagVELORAKReportInfo
{
    uint32_t udwInfoType; /* which of the two groups below is filled */
    uint32_t udwReserved;

    /* VELORAK_REPORT_TYPE_ALARM */
    int32_t dwAlarmType; /* VELORAK_ALARM_... */
    int32_t dwChannelID; /* dwAlarmSrcID, but 0 for source 9 */
    int32_t dwAlarmSeq;
    int32_t dwAlarmSrcID;
    int32_t dwAlarmSrcType; /* 9 for source 9, else 0 */
    int64_t llTimeStamp;
    char szAlarmSrcName[68];
    int32_t dwAlarmLevel;
    char byReserved1[480];

    /* VELORAK_REPORT_TYPE_RESOURCES */
    uint32_t udwResInfoNum; /* in astResInfo and pstResInfoEx together */
    tagVELORAKResInfo astResInfo[VELORAK_INLINE_RES_INFO_NUM];
    int32_t dwAction;
    tagVELORAKResInfo* pstResInfoEx; /* those that did not fit, or null */
    char byReserved[32];
} tagVELORAKReportInfo;

/* lpBuffer is null and dwLength 0. */
typedef void (*VELORAK_LapiAlarmCallBack_PF_V30)(void* lpUserID, tagVELORAKReportInfo* pstReportInfo,
                                                 void* lpBuffer, int32_t dwLength, void* lpUserData);

/*
 * Cancels the device's subscription and subscribes afresh. A null callback only cancels, and so ends the
 * vehicles and gate events too. When the request fails, so does the call, and the earlier callback stays;
 * with a callback, the device keeps the subscription it had, or the renewal makes one again.
 */
VELORAK_API int VELORAK_SetAlarmCallBack(void* lpUserID, VELORAK_LapiAlarmCallBack_PF_V30 cbAlarmMessCallBack,
                                         void* lpUserData);

/* The inputs */

typedef struct tagVELORAKIOInPutAlarmInfo
{
    uint32_t dwChannelID; /* the input */
    char szName[64];
    int64_t llTimeStamp;
    uint32_t dwValue; /* 2 for on and 3 for off; for VELORAK_ALARM_PARK_INPUT_IO, the alarm's level */
    char byReserved[100];
} tagVELORAKIOInPutAlarmInfo;

typedef void (*VELORAK_IOInputAlarmCallBack_PF)(void* lpUserID, tagVELORAKIOInPutAlarmInfo* pstAlarmInfo,
                                                void* lpUserData);

/*
 * Input alarms are device alarms: this calls VELORAK_SetAlarmCallBack, shares its thread, and whichever of
 * the two was called last holds. Nothing comes after a logout. An unknown user ID gives
 * VELORAK_E_USERID_NOT_FOUND.
 */
VELORAK_API int VELORAK_SetIOInputAlarmCallBack(void* lpUserID,
                                                VELORAK_IOInputAlarmCallBack_PF cbIOInputAlarm,
                                                void* lpUserData);

#ifdef __cplusplus
/* The device alarm callback that VELORAK_SetIOInputAlarmCallBack sets: it passes input alarms on. */
VELORAK_CXX_API void VELORAK_AlarmMessCallBack(void* lpUserID, tagVELORAKReportInfo* pstReportInfo,
                                               void* lpBuffer, int32_t dwLength, void* lpUserData);
#endif

#endif
