/*
 * Capturing on demand, and waiting for the picture.
 *
 * After the request, the calling thread waits up to 10 seconds for the device's next vehicle and takes its
 * scene picture. That vehicle does not reach the vehicle callback, even if it is one that happened to pass.
 * A vehicle without a usable scene picture does, and the call fails with VELORAK_E_FAILED.
 *
 * The result is 0 with VELORAK_E_TIMEOUT when nothing arrives in time, with the last error left alone when
 * another thread is waiting on the same device, and with VELORAK_E_THREAD_NOT_STARTED when there is no port
 * to listen on. The device must be subscribed. VELORAK_Cleanup ends the wait at once, and the call fails; so
 * does VELORAK_Logout of the device, after which its picture can no longer come. On the push listener's own
 * thread, as from a log callback there, the call fails at once with VELORAK_E_FAILED and sends nothing: the
 * picture could come to no other thread.
 */
#ifndef VELORAK_CAPTURE_H
#define VELORAK_CAPTURE_H

#include "common.h"
#include "vehicle.h"

/*
 * The device's two kinds of trigger, "IA_TRIGGER_FORMAL" and "IA_TRIGGER_SUBHTTP", each without and with
 * waiting for the picture. How the two differ, and which one a device answers, is the device's:
 * VELORAK_Trigger and VELORAK_TriggerSyncPic send the first, VELORAK_GetTriggerImage and
 * VELORAK_LoadTriggerImage the second.
 */
#define VELORAK_TRIGGER_FORMAL 0
#define VELORAK_TRIGGER_FORMAL_PIC 1
#define VELORAK_TRIGGER_SUBHTTP 2
#define VELORAK_TRIGGER_SUBHTTP_PIC 3

/*
 * ppstImageInfo may be null where no picture is awaited. The picture stays the library's, and is valid until
 * the next is taken from this device or the device is logged out. An unknown type gives FALSE and leaves the
 * last error alone.
 */
VELORAK_API int VELORAK_TriggerByCmd(void* lpUserID, uint32_t dwTriggerType,
                                     tagVELORAKStructImageInfo** ppstImageInfo);

/*
 * VELORAK_TRIGGER_SUBHTTP_PIC into the caller's buffer; 2 MiB always suffice. Returns the picture's size or
 * 0: VELORAK_E_BUFFER_TOO_SMALL, and VELORAK_E_USERID_NOT_FOUND for an unknown user ID.
 */
VELORAK_API int VELORAK_GetTriggerImage(void* lpUserID, char* pDataBuf, uint32_t uSizeBuf);

/*
 * VELORAK_TRIGGER_SUBHTTP_PIC into a file, whose name is pImagePathName with ".jpg" appended and may have 259
 * characters. Missing directories are created. dwImageFormat has no effect. It fails with
 * VELORAK_E_FILE_OPEN, VELORAK_E_FILE_WRITE, and VELORAK_E_USERID_NOT_FOUND for an unknown user ID.
 */
VELORAK_API int VELORAK_LoadTriggerImage(void* lpUserID, uint32_t dwImageFormat, const char* pImagePathName);

#ifdef __cplusplus
/* As VELORAK_TriggerByCmd with VELORAK_TRIGGER_FORMAL_PIC. */
VELORAK_CXX_API int VELORAK_TriggerSyncPic(void* lpUserID, tagVELORAKStructImageInfo** ppstImageInfo);

/*
 * Writes the bytes as VELORAK_LoadTriggerImage does; a failure can leave a partial file. Needs no
 * VELORAK_Init, and returns 0 or a code and not TRUE or FALSE.
 */
VELORAK_CXX_API int File_SaveJpeg(const char* pszPath, char* pcData, int dwLength);
#endif

#endif
