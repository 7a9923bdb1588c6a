/* The device's switches: its relay outputs and its inputs. Numbers, modes and units are the device's. */
#ifndef VELORAK_IO_H
#define VELORAK_IO_H

#include "common.h"

typedef struct tagVELORAKIOOutputInfo
{
    uint32_t udwID;
    char szName[64];
    uint32_t udwRunMode;
    int32_t dwDuration; /* how long the output stays switched */
    uint32_t udwRelayMode;
} tagVELORAKIOOutputInfo;

typedef struct tagVELORAKIOInputInfo
{
    uint32_t udwID;
    char szName[64];
    uint32_t udwRunMode;
    int32_t bEnabled;
} tagVELORAKIOInputInfo;

/* One pulse of an output. */
typedef struct tagVELORAKIOOutputAutoInfo
{
    uint32_t udwID;
    uint32_t udwDuration;
} tagVELORAKIOOutputAutoInfo;

typedef struct tagVELORAKIOOutputLockInfo
{
    uint32_t udwID;
    uint32_t udwLockStatus;
} tagVELORAKIOOutputLockInfo;

/* An output's settings. dwChannelID says which output, whatever the record's udwID holds. */
VELORAK_API int VELORAK_GetIOOutPutCfg(void* lpUserID, int32_t dwChannelID, tagVELORAKIOOutputInfo* pstInfo);
VELORAK_API int VELORAK_SetIOOutPutCfg(void* lpUserID, int32_t dwChannelID,
                                       const tagVELORAKIOOutputInfo* pstInfo);

/* The same, but the write goes to the output udwID. */
VELORAK_API int VELORAK_GetIOOutPutCfgInfo(void* lpUserID, int32_t dwChannelID,
                                           tagVELORAKIOOutputInfo* pstInfo);
VELORAK_API int VELORAK_SetIOOutPutCfgInfo(void* lpUserID, const tagVELORAKIOOutputInfo* pstInfo);

/* An input's settings, in the same two forms. A write also empties the input's "GBID" on the device. */
VELORAK_API int VELORAK_GetIOInPutCfg(void* lpUserID, int32_t dwChannelID, tagVELORAKIOInputInfo* pstInfo);
VELORAK_API int VELORAK_SetIOInPutCfg(void* lpUserID, int32_t dwChannelID,
                                      const tagVELORAKIOInputInfo* pstInfo);
VELORAK_API int VELORAK_GetIOInPutCfgInfo(void* lpUserID, int32_t dwChannelID,
                                          tagVELORAKIOInputInfo* pstInfo);
VELORAK_API int VELORAK_SetIOInPutCfgInfo(void* lpUserID, const tagVELORAKIOInputInfo* pstInfo);

/* Switches the output udwID for udwDuration. */
VELORAK_API int VELORAK_SetIOOutPutAuto(void* lpUserID, const tagVELORAKIOOutputAutoInfo* pstInfo);

/* An output's lock. The write goes to the output udwID. */
VELORAK_API int VELORAK_GetIOOutPutLock(void* lpUserID, int32_t dwChannelID,
                                        tagVELORAKIOOutputLockInfo* pstInfo);
VELORAK_API int VELORAK_SetIOOutPutLock(void* lpUserID, const tagVELORAKIOOutputLockInfo* pstInfo);

/* An input's present status. VELORAK_E_FAILED when the device lists no such input. */
VELORAK_API int VELORAK_GetIOInPutValue(void* lpUserID, int32_t dwChannelID, int32_t* pdwValue);

#endif
