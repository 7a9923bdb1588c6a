/* The records in which a vehicle pass reaches the application. */
#ifndef VELORAK_VEHICLE_H
#define VELORAK_VEHICLE_H

#include "common.h"

/* Colours, types and the like carry the device's values. What the device leaves out is 0 or empty. */
typedef struct tagVELORAKVehicleAttrInfo
{
    uint32_t udwType;
    uint32_t udwColor;
    uint32_t udwSpeedUnit;
    uint32_t udwSpeedValue;
    uint32_t udwSpeedType;
    char szVehicleBrand[128];
    uint32_t udwImageDirection;
    uint32_t udwDriveStatus;
    char byReserved[96];
} tagVELORAKVehicleAttrInfo;

typedef struct tagVELORAKPlateAttrInfo
{
    char szPlateNo[32];
    uint32_t udwColor;
    uint32_t udwType;
    uint32_t udwReserved;
    uint32_t udwPlateStatus; /* 1 when the device states status 51, else 0 */
    char byReserved[124];
} tagVELORAKPlateAttrInfo;

#define VELORAK_IMAGE_TYPE_SCENE 1
#define VELORAK_IMAGE_TYPE_PLATE 2

/* One picture, of less than 2 MiB. */
typedef struct tagVELORAKStructImageInfo
{
    uint32_t udwIndex;
    uint32_t udwType;
    uint32_t udwFormat;
    uint32_t udwWidth;
    uint32_t udwHeight;
    uint32_t udwCaptureTime; /* the time stamp of the pass */
    uint32_t udwSize;        /* the valid bytes behind pcData; 0 when the device sent nothing usable */
    char* pcData;            /* in a vehicle record, null when udwSize is 0 */
    uint32_t udwPlateType;   /* for a plate picture, the type of the plate that it shows */
    char byReserved[124];
} tagVELORAKStructImageInfo;

/* One vehicle pass. When a notification lists several vehicles, it describes the last. */
typedef struct tagVELORAKVehiclesInfo
{
    char szIP[32]; /* the address that the device states for itself */
    char szDeviceID[32];
    uint32_t udwNotificationType;
    uint32_t udwTimeStamp;
    char szPosition[32];
    uint32_t udwTriggerType;
    tagVELORAKVehicleAttrInfo stVehicleAttr;
    tagVELORAKPlateAttrInfo stPlateAttr; /* the main plate */
    uint32_t udwImageNum;
    /* Null without pictures. The first is always given VELORAK_IMAGE_TYPE_SCENE, whatever the device sent. */
    tagVELORAKStructImageInfo* pstImageInfo;
    uint32_t udwRuleType;
    uint32_t udwPlateNum; /* the plates behind pstPlateAttrList */
    /* Null without plates. A single plate repeats the main plate, but for udwPlateStatus, which is 0. */
    tagVELORAKPlateAttrInfo* pstPlateAttrList;
    char byReserved[120];
} tagVELORAKVehiclesInfo;

/*
 * A vehicle pass without arrays of its own. udwTriggerType and each picture's udwIndex and udwPlateType are
 * 0. udwImageNum is at most 3: a third picture's fields, up to and including pcData, lie at the start of
 * byReserved, from where memcpy fetches them.
 */
typedef struct tagVELORAKVehiclesInfoFx
{
    char szIP[32];
    char szDeviceID[32];
    uint32_t udwNotificationType;
    uint32_t udwTimeStamp;
    char szPosition[32];
    uint32_t udwTriggerType;
    tagVELORAKVehicleAttrInfo stVehicleAttr;
    tagVELORAKPlateAttrInfo stPlateAttr;
    uint32_t udwImageNum;
    tagVELORAKStructImageInfo astImageInfo[2];
    char byReserved[128];
} tagVELORAKVehiclesInfoFx;

#endif
