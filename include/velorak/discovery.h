/*
 * Finding devices on the network, and changing the address of one that was found. No login is needed.
 *
 * Messages go to UDP port 3702, and answers come back to two local ports, by default the first free ones from
 * 3705 upward. Broadcasts leave from each of the host's first twelve IPv4 addresses, except 127.0.0.1.
 */
#ifndef VELORAK_DISCOVERY_H
#define VELORAK_DISCOVERY_H

#include "common.h"

/* A text that the answer lacks is empty; a longer one is cut. */
typedef struct tagVELORAKDiscoveryDevInfo
{
    char szIPv4Address[64]; /* where the answer came from */
    char szDevModel[64];
    char szDevSerailNum[64];
    char szMACAddress[64];
    char szDevName[64];
    char szSoftwareVersion[64];
    /*
     * 1 camera, 2 fisheye camera, 3 economy fisheye camera, 101 recorder, 102 backup recorder, 201 decoder,
     * 202 digital media controller, 301 encoder, 501 VMS, 601 DMC, 0 anything else
     */
    int32_t dwDevType;
    int32_t dwPort; /* 80 when the device names none */
    char szManuFacturer[64];
    char szActiveCode[64];
    char szCloudUserName[64];
    uint8_t byRes[64];
    int32_t dwRes;
} tagVELORAKDiscoveryDevInfo;

/*
 * Runs on discovery's listener thread, and further answers wait meanwhile. A device is reported once for each
 * answer, and so as a rule more than once.
 */
typedef void (*VELORAK_DiscoveryCallBack_PF)(tagVELORAKDiscoveryDevInfo* pstDevInfo, void* lpUserData);

/* Null removes the callback. A call of the previous one may still be under way when this returns. */
VELORAK_API int VELORAK_SetDiscoveryCallBack(VELORAK_DiscoveryCallBack_PF pfnCallBack, void* lpUserData);

/*
 * Probes every address from pszBeginIP to pszEndIP, at most 2049 of them, or broadcasts when both are
 * "0.0.0.0". It returns once the probes are out, which for a range takes 110 ms for every 15 addresses. TRUE
 * says that at least one probe left, not that any arrived; a search from which none left, for want of a route
 * or of an interface, fails with VELORAK_E_FAILED, and one that runs short of memory with
 * VELORAK_E_ALLOC_FAILED. Any other pair of texts gives VELORAK_E_INVALID_PARAM.
 * VELORAK_Cleanup cuts a search short, which then fails.
 *
 * Only answers to the latest search reach the callback, though searches of one kind (broadcast or not) that
 * start within the same second count as one.
 */
VELORAK_API int VELORAK_Discovery(const char* pszBeginIP, const char* pszEndIP);

/*
 * The same, but broadcasts only from the interface of that name, such as "eth1". The limit stays in force
 * for VELORAK_ModifyDeviceAddr until the next VELORAK_Discovery. Probes to given addresses follow the host's
 * routes; see Discovery_SetListenAddr.
 */
VELORAK_API int VELORAK_DiscoveryByNIC(const char* pszNicName, const char* pszBeginIP, const char* pszEndIP);

typedef struct tagVELORAKModifyDevAddrInfo
{
    char szUserName[64];
    char szPassword[64];    /* at most 63 characters */
    char szIPv4Address[32]; /* this and the next two are the new settings */
    char szGateway[32];
    char szNetMask[32];
    char szDevSerailNum[64]; /* names the device, as it was found */
    char szDeviceID[64];
} tagVELORAKModifyDevAddrInfo;

/*
 * Broadcasts the change from one local address after another, and waits up to a second after each for the
 * device's answer. A second call waits for the first. The password travels merely scrambled, and every host
 * on those networks receives it.
 *
 * Fails with VELORAK_E_AUTH_FAILED, VELORAK_E_MODIFY_ADDR_REFUSED, VELORAK_E_ALLOC_FAILED when memory runs
 * short, or for any other answer and for none with VELORAK_E_FAILED, as it does at once when no interface
 * could send the change, and on the thread that receives the answer, as from a log callback there.
 * VELORAK_Cleanup ends the wait; the device may have taken the change all the same.
 */
VELORAK_API int VELORAK_ModifyDeviceAddr(const tagVELORAKModifyDevAddrInfo* pstDevAddrInfo);

/* Writes up to 510 characters of a message to the library's log, as they are. Needs no VELORAK_Init. */
VELORAK_API void DISCOVERY_WRITE_LOG_CALLBACK(int dwLevel, int dwModule, int dwIgnored, const char* pszFile,
                                              int dwLine, const char* pszMessage);

#endif
