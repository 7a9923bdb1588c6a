/* A device's serial ports: their settings, and the transparent channel that carries their bytes over UDP. */
#ifndef VELORAK_SERIAL_H
#define VELORAK_SERIAL_H

#include "common.h"

/* Port settings. The codes are the device's own. */

#define VELORAK_SERIAL_PORT_MAX 32

typedef struct tagVELORAKSerialPort
{
    int32_t ChannelID; /* the port's number */
    int32_t Mode;
    int32_t BaudRate;
    int32_t DataBit;
    int32_t FlowCtrl;
    int32_t Parity;
    int32_t StopBit;
    uint8_t byReserved[1024];
} tagVELORAKSerialPort;

typedef struct tagVELORAKSerialPorts
{
    int32_t Num;
    tagVELORAKSerialPort SerialPortList[VELORAK_SERIAL_PORT_MAX];
} tagVELORAKSerialPorts;

/*
 * Reads as many ports as the record holds. An empty list gives VELORAK_E_NO_CHANNEL, and a reply without one
 * VELORAK_E_FAILED. After a failure Num may be any number that the device stated.
 */
VELORAK_API int VELORAK_GetSerialPort(void* lpUserID, tagVELORAKSerialPorts* pstSerialPortsInfo);

/* Replaces the device's whole table. A Num above VELORAK_SERIAL_PORT_MAX gives VELORAK_E_INVALID_PARAM. */
VELORAK_API int VELORAK_SetSerialPort(void* lpUserID, const tagVELORAKSerialPorts* pstSerialPortsInfo);

typedef struct tagVELORAKSerialPortCfgInfo
{
    int32_t ChannelID; /* the port's number */
    int32_t Mode;
    int32_t BaudRate;
    int32_t DataBit;
    int32_t FlowCtrl;
    int32_t Parity;
    int32_t StopBit;
} tagVELORAKSerialPortCfgInfo;

/*
 * Read or change one port: the one whose ChannelID is dwSerialID, or the record's. Only the device's first
 * two ports are searched. When it is not among them, a device with one port gives
 * VELORAK_E_SERIAL_NOT_FOUND, and one with more gives FALSE and leaves the last error alone.
 */
VELORAK_API int VELORAK_GetSerialPortCfgInfo(void* lpUserID, int32_t dwSerialID,
                                             tagVELORAKSerialPortCfgInfo* pstSerialPortCfgInfo);
VELORAK_API int VELORAK_SetSerialPortCfgInfo(void* lpUserID,
                                             const tagVELORAKSerialPortCfgInfo* pstSerialPortCfgInfo);

typedef struct tagVELORAKSerialDataTransInfo
{
    int32_t ChannelID; /* the port's number */
    uint32_t DataLen;  /* told to the device as it is; it does not limit Data */
    const char* Data;  /* terminated, and not null */
} tagVELORAKSerialDataTransInfo;

/* Has the device send a text out of a port. It needs no channel, but cannot carry a zero byte. */
VELORAK_API int VELORAK_SetSerialDataTrans(void* lpUserID,
                                           const tagVELORAKSerialDataTransInfo* pstSerialDataTransInfo);

/* The forwarding table, in which a device keeps where the bytes of its ports go. */

#define VELORAK_SERIAL_TRANS_MAX 2

typedef struct tagVELORAKSerialAddress
{
    int32_t AddressType; /* 0 for IPv4 */
    char IPAddress[64];
    int32_t Port; /* UDP */
    uint8_t byReserved[512];
} tagVELORAKSerialAddress;

typedef struct tagVELORAKSerialTrans
{
    int32_t ChannelID; /* the entry's number */
    int32_t Enabled;
    int32_t SerialID; /* the port that it forwards */
    int32_t TransMode;
    tagVELORAKSerialAddress LocalAddress; /* our end: the device sends there what the port receives */
    tagVELORAKSerialAddress PeerAddress;  /* the device's end */
    uint8_t byReserved[1024];
} tagVELORAKSerialTrans;

typedef struct tagVELORAKSerialTransList
{
    int32_t Num;
    tagVELORAKSerialTrans* SerialTransList; /* the caller's array */
    uint8_t byReserved[512];
} tagVELORAKSerialTransList;

/*
 * Reads the table into the caller's array, which needs room for VELORAK_SERIAL_TRANS_MAX entries. No function
 * of the library sees more than those, so one that changes an entry writes only those back. Num is the count
 * that the device states, cut to that limit; a count of 0 gives VELORAK_E_NO_CHANNEL, and a reply without the
 * entries VELORAK_E_FAILED. An address that comes without its text reads as an empty one.
 */
VELORAK_API int VELORAK_GetSerialTrans(void* lpUserID, tagVELORAKSerialTransList* pstDeviceSerialTransInfo);

/*
 * Replaces the device's whole table with the first Num entries of the array, and so undoes a channel's start
 * or stop since they were read. VELORAK_SetSerialTransCfgInfo leaves the other entry as it is.
 */
VELORAK_API int VELORAK_SetSerialTrans(void* lpUserID, const tagVELORAKSerialTransList* pstSerialTrans);

typedef struct tagVELORAKSerialTransCfgInfo
{
    int32_t Enabled;
    int32_t ChannelID;
    int32_t TransMode;
    tagVELORAKSerialAddress LocalAddress;
    tagVELORAKSerialAddress PeerAddress;
} tagVELORAKSerialTransCfgInfo;

/*
 * Read or change one entry: the one whose SerialID is dwSerialID, or the record's ChannelID, which then
 * also becomes the entry's ChannelID. When there is none they give FALSE and leave the last error alone.
 */
VELORAK_API int VELORAK_GetSerialTransCfgInfo(void* lpUserID, int32_t dwSerialID,
                                              tagVELORAKSerialTransCfgInfo* pstSerialTransCfgInfo);
VELORAK_API int VELORAK_SetSerialTransCfgInfo(void* lpUserID,
                                              const tagVELORAKSerialTransCfgInfo* pstSerialTransCfgInfo);

/*
 * The transparent channel. A handle that is not open gives VELORAK_E_FAILED, and so does one whose device
 * VELORAK_Logout has begun to log out: that sends nothing, and the logout switches the entry off.
 */

#define VELORAK_SERIAL_DATA_MAX 2048

/*
 * Takes one datagram that came from the channel's PeerAddress, cut to VELORAK_SERIAL_DATA_MAX bytes; an
 * empty one is dropped. One thread of the library calls it for all channels, possibly before
 * VELORAK_SerialStart has returned, and datagrams wait or are lost while it runs. It may stop its own channel
 * or log its device out.
 */
typedef void (*VELORAK_SerialDataCallBack_PF)(void* lpSerialHandle, uint32_t dwSerialNum, char* pRecvBuf,
                                              int64_t llBufSize, void* lpUserData);

typedef struct tagVELORAKSerialStart
{
    int32_t dwSerialPort; /* has no effect */
    int32_t dwSerialNum;  /* the ChannelID of the forwarding entry */
} tagVELORAKSerialStart;

/*
 * Switches an entry on and points it at the library. Returns the channel's handle, or null; a device without
 * that entry gives VELORAK_E_SERIAL_NOT_FOUND. The callback may be null. One that runs short of memory fails
 * with VELORAK_E_ALLOC_FAILED, and puts back the entry as it found it if it may have been switched on.
 *
 * If VELORAK_Init found no free port (see VELORAK_LOCAL_PORT_SERIAL), the device is told port 0 and the
 * channel can only send. Two channels of one entry both receive, until stopping either switches it off.
 */
VELORAK_API void* VELORAK_SerialStart(void* lpUserID, const tagVELORAKSerialStart* pstuSerialStart,
                                      VELORAK_SerialDataCallBack_PF cbSerialData, void* lpUserData);

/*
 * Sends the bytes as one datagram to the entry's PeerAddress, as that stood at the start; nothing confirms
 * their arrival. When they cannot be sent it gives FALSE and leaves the last error alone.
 */
VELORAK_API int VELORAK_SerialSend(void* lpSerialHandle, int32_t dwUnused, const char* pSendBuf,
                                   uint64_t ullBufSize);

/*
 * Switches the entry off and frees the handle, as VELORAK_Logout does for all of a device's channels. The
 * handle is gone even when the device fails, or no longer has the entry (VELORAK_E_SERIAL_NOT_FOUND).
 *
 * No callback of the channel begins after either has returned. Unless called from that callback they also
 * wait for it to end (see VELORAKSDK.h); refused with VELORAK_E_WAITS_FOR_ITSELF, this leaves the channel
 * open.
 */
VELORAK_API int VELORAK_SerialStop(void* lpSerialHandle);

/* Only switches the entry off; the handle stays open. A null handle leaves the last error alone. */
VELORAK_API int VELORAK_SerialStopInner(void* lpSerialHandle);

#endif
