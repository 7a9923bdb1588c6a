/* The device's identity and clock. */
#ifndef VELORAK_CONFIG_H
#define VELORAK_CONFIG_H

#include "common.h"

typedef struct tagVELORAKDeviceBaseInfo
{
    int32_t dwReserved1;
    int32_t dwDeviceType; /* 1 after every successful read */
    int32_t adwReserved2[2];
    int32_t dwBuildYear;
    int32_t dwBuildMonth;
    int32_t dwBuildDay;
    int32_t dwBuildHour;
    int32_t dwBuildMinute;
    uint8_t byReserved3[32];
    char szSerialNumber[32];
    char szMAC[64];
    uint8_t byReserved4[256];
    char szDeviceModel[256];
    uint8_t byReserved5[512];
    char szFirmwareVersion[256];
    char szHardwareID[256];
    char szUbootVersion[256];
    char szManufacturer[64];
    char szAddress[32];
    char szNetmask[32];
    char szGateway[32];
    uint8_t byReserved[416];
} tagVELORAKDeviceBaseInfo;

/*
 * The device's model, versions and addresses. VELORAK_E_REQUEST_FAILED when the request does not get through,
 * be it by a time-out.
 */
VELORAK_API int VELORAK_GetDeviceBaseInfo(void* lpUserID, tagVELORAKDeviceBaseInfo* pstDeviceInfo);

#define VELORAK_DEVICE_ID_SIZE 32

/* The ID that the device puts in its vehicle records, cut to fit a buffer of VELORAK_DEVICE_ID_SIZE bytes. */
VELORAK_API int VELORAK_GetDeviceID(void* lpUserID, char* CameraID);

/* VELORAK_E_INVALID_PARAM for an ID that, with its terminator, exceeds VELORAK_DEVICE_ID_SIZE bytes. */
VELORAK_API int VELORAK_SetDeviceID(void* lpUserID, const char* CameraID);

/*
 * The device's local time. Year, Month, MonthDay, Hour, Minute and Second are its "LocalTime" as it states
 * them, converted and checked by nothing: how the device counts the year and numbers the months is the
 * device's. TimeZone is an index, which stands for this offset from GMT:
 *
 *    0 -12:00    5 -07:00   10 -03:30   15 +01:00   20 +04:30   25 +06:30   30 +10:00
 *    1 -11:00    6 -06:00   11 -03:00   16 +02:00   21 +05:00   26 +07:00   31 +11:00
 *    2 -10:00    7 -05:00   12 -02:00   17 +03:00   22 +05:30   27 +08:00   32 +12:00
 *    3 -09:00    8 -04:30   13 -01:00   18 +03:30   23 +05:45   28 +09:00   33 +13:00
 *    4 -08:00    9 -04:00   14  00:00   19 +04:00   24 +06:00   29 +09:30
 */
typedef struct tagVELORAKSystemTimesInfo
{
    int32_t TimeZone;
    int32_t Year;
    int32_t Month;
    int32_t MonthDay;
    int32_t Hour;
    int32_t Minute;
    int32_t Second;
} tagVELORAKSystemTimesInfo;

/*
 * A device that names no zone counts as GMT. One in a zone without an index gives VELORAK_E_FAILED, and the
 * record stays as it was.
 */
VELORAK_API int VELORAK_GetSystemTimeCfg(void* lpUserID, tagVELORAKSystemTimesInfo* pstSystemTimeInfo);

/*
 * Sets the local time, and ALWAYS sets the device's zone to GMT+08:00. TimeZone is not read: applications
 * leave it at 0 without meaning GMT-12:00. It is for the device to refuse a date that does not exist.
 */
VELORAK_API int VELORAK_SetSystemTimeCfg(void* lpUserID, const tagVELORAKSystemTimesInfo* pstSystemTimeInfo);

#ifdef __cplusplus
/*
 * Notes the application's character set for plates, 0 for GBK or 1 for UTF-8. It has no effect: plates pass
 * through as they are. Any other value gives FALSE and leaves the last error alone.
 */
VELORAK_CXX_API int VELORAK_EnableCarplate(uint32_t udwUTF8);
#endif

#endif
