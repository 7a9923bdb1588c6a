/* Starting and ending the library, the last error, and the process-wide settings. */
#ifndef VELORAK_SETUP_H
#define VELORAK_SETUP_H

#include "common.h"

/*
 * Starts the library's threads and opens its ports. It succeeds, with a log line, even when a port range is
 * exhausted. When memory or threads run short it fails with VELORAK_E_ALLOC_FAILED and undoes what it had
 * started, so that another call starts the whole library. A second call does nothing, and one
 * VELORAK_Cleanup undoes both.
 */
VELORAK_API int VELORAK_Init(void);

/*
 * Waits for calls, requests and callbacks under way, ends every thread and frees every device and channel.
 * It sends nothing: log out first to end the devices' sessions. No callback runs after it has returned.
 * Once it has begun, a call, login, reconnection, renewal or keep-alive under way ends with the request that
 * it is waiting for and starts no other (a login then fails with VELORAK_E_NOT_INITIALIZED), so that a slow
 * device holds it up for one request time-out at most.
 * From a callback, or from the log callback of a call under way, it would wait for itself, and fails with
 * VELORAK_E_WAITS_FOR_ITSELF. A process may exit without calling it.
 */
VELORAK_API int VELORAK_Cleanup(void);

/*
 * The reason of the latest failure. There is one for the whole process: another thread's failure overwrites
 * it, and success does not clear it. Without VELORAK_Init it is VELORAK_E_NOT_INITIALIZED, or the failure of
 * the latest VELORAK_Init.
 */
VELORAK_API int VELORAK_GetLastError(void);

#define VELORAK_VERSION_SIZE 18

/* pszVersion takes VELORAK_VERSION_SIZE bytes. Needs no VELORAK_Init. */
VELORAK_API int VELORAK_GetSDKVersion(char* pszVersion);

/*
 * The log is VELORAKSDK.log in the current directory until a directory is set; that is created, though not
 * its parents. The three log settings need no VELORAK_Init; while logging is off, the first two fail with
 * VELORAK_E_LOG_DISABLED. To take the log in place of the file, set a callback with Discovery_SetWriteLogCB
 * (velorak/discovery_service.h), which serves the whole library.
 *
 * Of what a device's pushes have the library log, 60 lines are written at once and 10 a second after that,
 * so that a device that fails again and again cannot turn the log over. The lines of one push are written
 * all or none, and the first written after some were left out says how many: "Log lines of 192.0.2.7 left
 * out, past its rate: 1234".
 */
VELORAK_API int VELORAK_SetLogPath(const char* pszLogPath);

/*
 * The size in bytes (5 MiB) at which the file is rotated, and how many copies (1) are kept. 0: no log. A file
 * that cannot be moved aside is appended to, and while no file can be opened each line tries again.
 */
VELORAK_API int VELORAK_ConfigLogFile(int32_t dwLogFileSize, int32_t dwLogFileNum);

/* Switches logging, to the file or the log callback, on (the default) or off. */
VELORAK_API int VELORAK_SetWriteLogFlag(int32_t bWriteLogFlag);

typedef struct tagVELORAKRevTimeout
{
    uint32_t dwRevTimeOut;        /* seconds for a request, connection included: at least 1, by default 10 */
    uint32_t dwFileReportTimeOut; /* seconds for an upload: at least 30, by default 300 */
} tagVELORAKRevTimeout;

/*
 * The time-outs hold for requests that start afterwards, and outlast VELORAK_Cleanup. A reply of more than
 * 4 MiB also ends its request, with VELORAK_E_FAILED; a download to a file or buffer is bound by those alone.
 */
VELORAK_API int VELORAK_SetRevTimeOut(const tagVELORAKRevTimeout* pstRevTimeout);
VELORAK_API int VELORAK_GetRevTimeOut(tagVELORAKRevTimeout* pstRevTimeout);

/*
 * The seconds between keep-alive requests, and how many may fail in a row before a device is given up.
 * 0 stands for the default: 15 seconds, 3 tries.
 */
VELORAK_API int VELORAK_SetKeepAliveParam(int32_t dwWaitTime, int32_t dwTrytimes);
VELORAK_API int VELORAK_GetKeepAliveParam(int32_t* pdwWaitTime, int32_t* pdwTrytimes);

#define VELORAK_LOCAL_PORT_SERIAL 0 /* UDP, for serial data: by default 57000 to 57998 */
#define VELORAK_LOCAL_PORT_ALARM 1  /* TCP, for vehicles and alarms: by default 55000 to 55998 */

/* The library takes the first free port from dwMinPort to dwMaxPort inclusive. */
typedef struct tagVELORAKLocalPortBindCfg
{
    uint32_t dwMinPort;
    uint32_t dwMaxPort;
} tagVELORAKLocalPortBindCfg;

/*
 * Only before VELORAK_Init. Returns a code and not TRUE or FALSE: 0, VELORAK_E_INVALID_PARAM (also for a
 * bound of 0, a dwMaxPort below dwMinPort, or one above 65535) or VELORAK_E_ALREADY_INITIALIZED.
 */
VELORAK_API int VELORAK_SDK_SetLocalPortCfg(uint32_t dwPortType,
                                            const tagVELORAKLocalPortBindCfg* pstLocalPortBindCfg);

/* Needs no VELORAK_Init. An unknown port type gives FALSE and leaves the last error alone. */
VELORAK_API int VELORAK_SDK_GetLocalPortCfg(uint32_t dwPortType,
                                            tagVELORAKLocalPortBindCfg* pstLocalPortBindCfg);

#ifdef __cplusplus
/* Has no effect and returns 0. */
VELORAK_CXX_API int VELORAK_SetClientID(const char* pszClientID);
#endif

#endif
