/* The device's network interface, DNS servers and cloud registration. Types and modes are its own codes. */
#ifndef VELORAK_NETWORK_H
#define VELORAK_NETWORK_H

#include "common.h"

/* One IPv4 address. */
typedef struct tagVELORAKNetworkCfgInfo
{
    char Address[64];
    char Netmask[64];
    char Gateway[64];
} tagVELORAKNetworkCfgInfo;

typedef struct tagVELORAKIPv4Info
{
    uint32_t IPGetType;
    char LoginName[64]; /* for PPPoE */
    char PIN[128];      /* for PPPoE; not used by the functions below */
    uint32_t AddressNum;
    tagVELORAKNetworkCfgInfo AddressList[8];
} tagVELORAKIPv4Info;

typedef struct tagVELORAKIPv6Address
{
    uint32_t PrefixLenth;
    char Address[64];
    char Gateway[64];
} tagVELORAKIPv6Address;

typedef struct tagVELORAKIPv6Info
{
    uint32_t IPGetType;
    uint32_t AddressNum;
    tagVELORAKIPv6Address AddressList[8];
} tagVELORAKIPv6Info;

/* The functions below do not use WorkMode or the fields of the inner interface. */
typedef struct tagVELORAKNetworkInterfaceInfo
{
    uint32_t ID;
    char Name[256];
    uint32_t WorkMode;
    int32_t IsInnerNIC;
    char InnerNICIPAddress[64];
    char InnerNICNetmask[64];
    char InnerNICName[256];
    uint32_t MTU;
    char MAC[48];
    uint32_t NegotiationMode;
    tagVELORAKIPv4Info IPv4;
    tagVELORAKIPv6Info IPv6;
    uint8_t byReserved[128];
} tagVELORAKNetworkInterfaceInfo;

/*
 * Reads the device's first interface. Each AddressNum is the number of entries filled. VELORAK_E_FAILED, with
 * the record partly filled, when the reply lacks either list of addresses.
 */
VELORAK_API int VELORAK_GetNetworkConfig(void* lpUserID, tagVELORAKNetworkInterfaceInfo* pstInterface);

/*
 * Writes the first interface, with ONLY THE FIRST address of each list, whatever its AddressNum says. The
 * user ID stays tied to the address of its login: log in afresh to a device that has moved.
 */
VELORAK_API int VELORAK_ModifyNetworkConfig(void* lpUserID,
                                            const tagVELORAKNetworkInterfaceInfo* pstInterface);

/* The first IPv4 address of VELORAK_GetNetworkConfig, and fails as that does. */
VELORAK_API int VELORAK_GetNetworkCfgInfo(void* lpUserID, tagVELORAKNetworkCfgInfo* pstNetworkInfo);

/* Reads the interface, changes its first IPv4 address and writes it back with VELORAK_ModifyNetworkConfig. */
VELORAK_API int VELORAK_SetNetworkCfgInfo(void* lpUserID, const tagVELORAKNetworkCfgInfo* pstNetworkInfo);

typedef struct tagVELORAKDNSAddress
{
    uint32_t AddressType;
    char IPAddress[64];
    char IPv6Address[64];
    uint8_t byReserved[128];
} tagVELORAKDNSAddress;

typedef struct tagVELORAKDNSInfo
{
    uint32_t Num; /* passes unchanged both ways, so it MAY EXCEED the size of DNSList */
    tagVELORAKDNSAddress DNSList[2];
} tagVELORAKDNSInfo;

/* The first two servers. VELORAK_E_PARSE_FAILED when the reply has no list. */
VELORAK_API int VELORAK_GetDevDNSInfo(void* lpUserID, tagVELORAKDNSInfo* pstdevieDNSinfo);

/* Sends the first Num servers, two at most. */
VELORAK_API int VELORAK_SetDevDNSInfo(void* lpUserID, const tagVELORAKDNSInfo* pstdevieDNSinfo);

typedef struct tagVELORAKCloudInfo
{
    int32_t Enabled;
    int32_t EncryptEnabled;
    char Domain[128];
    char UserName[64];
    char RandomCode[64];
    char DeviceName[64];
    int32_t RegisterStatus;
    int32_t ErrorCode;
    char ActiveCode[64];
    char RedirectServer[128];
} tagVELORAKCloudInfo;

/* How the device is registered with its cloud service. */
VELORAK_API int VELORAK_GetDeviceCloudInfo(void* lpUserID, tagVELORAKCloudInfo* pstDevCloudInfo);

#endif
