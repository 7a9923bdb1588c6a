/*
 * Restarting a device and upgrading its firmware.
 *
 * An upgrade is three steps that the application takes in turn: open a task, upload the file, and ask for the
 * status until it is done. The library remembers nothing between them.
 */
#ifndef VELORAK_FIRMWARE_H
#define VELORAK_FIRMWARE_H

#include "common.h"

/*
 * Restarts the device, and returns when it has agreed, not when it is back. VELORAK_E_REQUEST_FAILED when the
 * request does not get through, be it by a time-out.
 */
VELORAK_API int VELORAK_Reboot(void* lpUserID);

#define VELORAK_TASK_NO_SIZE 128

/*
 * Opens an upgrade task. The type goes to the device as "UpgradeType"; its values are the device's. pszTaskNo
 * is a zeroed buffer of VELORAK_TASK_NO_SIZE bytes for the task's number. It stays untouched when the device
 * names none, and when the number does not fit, which gives VELORAK_E_BUFFER_TOO_SMALL.
 */
VELORAK_API int VELORAK_UpgradeDevice(void* lpUserID, int32_t dwUpgradeType, char* pszTaskNo);

/*
 * Streams the file to the task, whose number may be empty. It blocks for the whole transfer, up to the file
 * time-out of VELORAK_SetRevTimeOut. A file that cannot be read gives VELORAK_E_FAILED; one that the device
 * refuses gives the device's code, or VELORAK_E_FAILED when it names none.
 */
VELORAK_API int VELORAK_UploadDeviceFirmware(void* lpUserID, const char* pszPath, const char* pszTaskNo);

/* How far the upgrade has come, in the device's own values ("UpdateStatus"), negative ones included. */
VELORAK_API int VELORAK_UpDateDevStatus(void* lpUserID, int32_t* piUploadDevStatus);

#endif
