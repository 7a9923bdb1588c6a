/* What every header of the interface needs. */
#ifndef VELORAK_COMMON_H
#define VELORAK_COMMON_H

#include <stdint.h>

/* VELORAK_API marks a function with C linkage, VELORAK_CXX_API one with C++ linkage. */
#ifdef __cplusplus
#define VELORAK_API extern "C" __attribute__((visibility("default")))
#define VELORAK_CXX_API __attribute__((visibility("default")))
#else
#define VELORAK_API __attribute__((visibility("default")))
#endif

/*
 * Takes the log in place of the file, once Discovery_SetWriteLogCB (velorak/discovery_service.h) has set it.
 * It runs on whichever thread logs, on several at once, but never while that thread holds one of the
 * library's locks: the lines written meanwhile follow, in their order, once the thread has let go of them,
 * and those that the callback's own calls write follow once it has returned. So it may call the library as
 * other callbacks may (see VELORAKSDK.h), within what its thread is doing. It may also end the thread of an
 * application's call, with pthread_exit or by acting on a cancellation: the thread unwinds, holding none of
 * the library's locks, and the lines that it had still to hand over are dropped. On the library's own threads
 * it has at least 256 KiB of stack to itself. Levels: 1 and 2 information, 4 error, 5 critical. The message
 * has no line end, also where it quotes what a device or another peer sent: their control characters are
 * shown escaped, as \r, \n, \t or \xNN. A message longer than 510 characters is cut, and never within an
 * escape. dwReserved is 0; the result is ignored.
 */
typedef int (*VELORAK_WriteLogCallBack_PF)(int dwLevel, int dwReserved, int dwModule, const char* pszFile,
                                           int dwLine, const char* pszMessage);

#endif
