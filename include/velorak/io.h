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

#endif
