/* Losing a device, and getting it back. */
#ifndef VELORAK_RECONNECT_H
#define VELORAK_RECONNECT_H

#include "common.h"

/* With each of the first three the device is offline, and gets no keep-alive until it is reconnected. */
#define VELORAK_EXCEPTION_ALIVE_FAILED 0x8000     /* it is silent, has restarted or has lost the user */
#define VELORAK_EXCEPTION_NOT_VALID_PERIOD 0x8003 /* it answered VELORAK_DEVICE_CODE_NOT_VALID_PERIOD */
#define VELORAK_EXCEPTION_ALIVE_CODE_11213 0x8004 /* it answered VELORAK_DEVICE_CODE_11213 */
#define VELORAK_EXCEPTION_RECONNECTED 0x8005      /* logged in again, with the same user ID and callbacks */

/* Always zero. */
typedef struct tagstVELORAKExceptionOutputInfo
{
    uint32_t udwReserved;
    int64_t llReserved;
    char byReserved[128];
} tagstVELORAKExceptionOutputInfo;

/*
 * VELORAK_EXCEPTION_RECONNECTED comes on the reconnect thread and the others on the exception thread, so it
 * can run twice at once; for one device, the loss comes first and has returned. Notices of a device that has
 * been logged out are dropped, and so is the return of one that has been lost again by then. lpReserved is
 * null; pstInfo lives until the callback returns.
 */
typedef void (*VELORAK_ExceptionCallBack_PF)(void* lpUserID, int32_t dwType, void* lpReserved,
                                             void* lpUserData, tagstVELORAKExceptionOutputInfo* pstInfo);

/*
 * One callback for all devices, until VELORAK_Cleanup. Null removes it. Like VELORAK_SetReconnect, it fails
 * with VELORAK_E_THREAD_NOT_STARTED when there is no thread to be had.
 */
VELORAK_API int VELORAK_SetExceptionCallBack(VELORAK_ExceptionCallBack_PF cbExceptionCallBack,
                                             void* lpUserData);

/*
 * With bEnable 1, each device that is lost from now on is logged in again, until that succeeds or it is
 * logged out. Lost devices take turns; each attempt comes after dwInterval - 15 seconds, and at least one
 * second after a failed one. An attempt follows the steps of VELORAK_Login: only "admin" needs the
 * subscription, and an attempt that fails closes the session it opened.
 *
 * Any other bEnable ends this and forgets the lost devices; an attempt under way is finished, and not waited
 * for. VELORAK_Cleanup ends it too, so call this again after VELORAK_Init.
 */
VELORAK_API int VELORAK_SetReconnect(int32_t bEnable, int32_t dwInterval);

/*
 * The switch as last set since VELORAK_Init, so 0 until it is set again after a VELORAK_Cleanup; the interval
 * as last set, even before a VELORAK_Cleanup. An interval below 15 reads as 15.
 */
VELORAK_API int VELORAK_GetReconnect(int32_t* pbEnable, int32_t* pdwInterval);

#endif
