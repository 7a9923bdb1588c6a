/*
 * The service behind velorak/discovery.h. VELORAK_Init starts it and VELORAK_Cleanup ends it, so most
 * applications need only the three settings.
 *
 * These functions have conventions of their own. They need no VELORAK_Init, leave the last error alone, and
 * return 0 for success and -1 for failure, which includes a service that is not running, or
 * VELORAK_E_ALLOC_FAILED when memory ran short. Any thread may call them, and so may the discovery callback.
 */
#ifndef VELORAK_DISCOVERY_SERVICE_H
#define VELORAK_DISCOVERY_SERVICE_H

#include "discovery.h"

/*
 * Where the search for two free local ports begins when the service next starts; by default at 3705. When 100
 * in a row are taken, the system picks one.
 */
VELORAK_API void Discovery_SetListenPort(int32_t dwPort);

/*
 * With any text but null or "", probes to given addresses are sent from the first local address (of the
 * interface named for the search, if any). What the text says does not matter.
 */
VELORAK_API void Discovery_SetListenAddr(const char* pszAddress);

/* Sets the log callback of the whole library. Null returns to the file. */
VELORAK_API int32_t Discovery_SetWriteLogCB(VELORAK_WriteLogCallBack_PF pfnWriteLog);

/*
 * Starts the service unless it is running, and runs the shell once to learn the open-file limit. Fails only
 * for lack of memory, threads or descriptors; another call then tries again.
 */
VELORAK_API int32_t Discovery_Init(void);

/*
 * Ends the service, forgets the callback and waits for a call of it that is under way. Searches and address
 * changes under way fail. From the callback it does not wait, and the ports stay open until another thread
 * calls Discovery_Init or Discovery_Uninit.
 */
VELORAK_API void Discovery_Uninit(void);

/* As VELORAK_SetDiscoveryCallBack. */
VELORAK_API int32_t Discovery_SetCallBack(VELORAK_DiscoveryCallBack_PF pfnCallBack, void* lpUserData);

/*
 * As VELORAK_Discovery and VELORAK_DiscoveryByNIC, with addresses in host byte order; both 0 for a broadcast.
 * A range may have any length, and a reversed one is empty. A null or empty name stands for every interface.
 */
VELORAK_API int32_t Discovery_SendProbe(uint32_t udwBeginIP, uint32_t udwEndIP);
VELORAK_API int32_t Discovery_SendProbeByNIC(const char* pszNicName, uint32_t udwBeginIP, uint32_t udwEndIP);

typedef struct tagDiscoveryDevAddrInfo
{
    char szUserName[64];
    char szPassword[64];
    char szIPAddr[64];
    char szGateway[64];
    char szNetmask[64];
    char szDevSerailNum[64];
    char szDeviceID[64];
    uint8_t byRes[512];
} tagDiscoveryDevAddrInfo;

/*
 * As VELORAK_ModifyDeviceAddr. Besides 0, VELORAK_E_ALLOC_FAILED and -1, which it is also when no interface
 * could send the change: VELORAK_E_TIMEOUT when no device answered, or the code with which the device
 * refused.
 */
VELORAK_API int32_t Discovery_ModifyDeviceAddr(const tagDiscoveryDevAddrInfo* pstDevAddrInfo);

/*
 * The open-file limit as Discovery_Init found it: INT32_MAX for none, 1024 while it is not known. It is for
 * the application to read; discovery works with any descriptor, also after the limit was raised.
 */
VELORAK_API int32_t Discovery_GetFdSize(void);

#endif
