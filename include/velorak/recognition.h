/*
 * Where and how a device recognises plates. Codes, units and coordinates are the device's; the library checks
 * none. A function that needs several requests stops at the first failure and undoes nothing.
 *
 * The functions for the area and for tagVELORAKExpandCfg give VELORAK_E_FAILED when a setting that they read
 * lacks its list of areas or of points.
 */
#ifndef VELORAK_RECOGNITION_H
#define VELORAK_RECOGNITION_H

#include "common.h"

typedef struct tagVELORAKAreaPoint
{
    int32_t dwX;
    int32_t dwY;
} tagVELORAKAreaPoint;

#define VELORAK_AREA_POINT_NUM 4

typedef struct tagVELORAKAreaInfo
{
    tagVELORAKAreaPoint astPoint[VELORAK_AREA_POINT_NUM];
} tagVELORAKAreaInfo;

/* The first four points of the device's first detection area. Points that it does not have are zero. */
VELORAK_API int VELORAK_GetRecogArea(void* lpUserID, tagVELORAKAreaInfo* pstAreaInfo);

/*
 * Makes these points the device's only detection area, with the type, switch and mode of its first one, and
 * then writes the device's plate identification settings back to it. On a device that had no area, the new
 * one is switched off.
 */
VELORAK_API int VELORAK_SetRecogArea(void* lpUserID, const tagVELORAKAreaInfo* pstAreaInfo);

/* The kind of plates that the device recognises. */
VELORAK_API int VELORAK_GetPlateRecType(void* lpUserID, uint32_t* pudwPlateRecType);
VELORAK_API int VELORAK_SetPlateRecType(void* lpUserID, uint32_t udwPlateRecType);

typedef struct tagVELORAKExpandCfg
{
    uint32_t SnapNoPlateVehicle; /* capture vehicles that have no plate */
    uint32_t VehicleFeature;
    uint32_t EnableSamePlateCar; /* report a plate that comes again */
    uint32_t SamePlateCarOutputTime;
    uint32_t EnablePlateAntiFake;
    uint32_t NoCapFakePlate;
    uint32_t MinPlateWidth;
    uint32_t MaxPlateWidth;
    uint32_t DrivingDirection;
    uint32_t EnableMOHKLprRec;
    uint32_t EnableTurnBackAlarm;
    uint32_t EnableVehicleStay; /* notice vehicles, non-motor vehicles and persons that stay */
    uint32_t EnableNonMVStay;
    uint32_t EnableHumanStay;
    uint32_t VehicleStayTimeLimit;
    uint32_t NonMVHmStayTimeLimit;
} tagVELORAKExpandCfg;

/* Fills the whole record, with 0 for what the device does not state, or after a failure none of it. */
VELORAK_API int VELORAK_GetParkExpandCfg(void* lpUserID, tagVELORAKExpandCfg* pstCfg);

/*
 * Also sets, whatever they were, the device's "CarDetectSensitivity" to 5, "FilterNoiseChar" to 1,
 * "NoiseCharLprThresh" to 20, "TrigerInterval" to 50, "NoPlateIdentifyNum" to 15, and
 * "EnableOneCarMultiPlates", "EnableSupportFace" and "EnableShelterSceneAda" to 0.
 */
VELORAK_API int VELORAK_SetParkExpandCfg(void* lpUserID, const tagVELORAKExpandCfg* pstCfg);

typedef struct tagVELORAKIntelInstallGuideCfg
{
    uint32_t DetectMode;
    uint32_t CapDistance;
    uint32_t DefaultProvince;
} tagVELORAKIntelInstallGuideCfg;

/* The installation guide. The read gives 0 for what the device does not state. */
VELORAK_API int VELORAK_GetParkIntelInstallGuideCfg(void* lpUserID, tagVELORAKIntelInstallGuideCfg* pstCfg);

/* Also sets the device's "GateConnectType" to 0. */
VELORAK_API int VELORAK_SetParkIntelInstallGuideCfg(void* lpUserID,
                                                    const tagVELORAKIntelInstallGuideCfg* pstCfg);

#endif
