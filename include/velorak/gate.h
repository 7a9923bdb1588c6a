/* The barrier gate, and capturing on demand. */
#ifndef VELORAK_GATE_H
#define VELORAK_GATE_H

#include "common.h"

/*
 * Sends a command to the lane's barrier, as the number "Command". The values and what they do are the
 * device's; the library defines and checks none. VELORAK_SetGateOpen opens without one.
 */
VELORAK_API int VELORAK_GateControl(void* lpUserID, uint32_t dwCommand);

/* Opens the barrier once. */
VELORAK_API int VELORAK_SetGateOpen(void* lpUserID);

typedef struct tagVELORAKPlateCaptureParam
{
    int32_t Enable;
    int32_t VehicleColor; /* the device's codes */
    int32_t lVehicleType;
    char szPlate[32];
} tagVELORAKPlateCaptureParam;

/* Hands the device a vehicle for its capture test. */
VELORAK_API int VELORAK_PlateCaptureTest(void* lpUserID, const tagVELORAKPlateCaptureParam* pstParam);

/*
 * Has the device capture now; the result arrives like any other vehicle. VELORAK_E_NOT_SUPPORTED for
 * VELORAK_VERTYPE_QMTR_G3303 and VELORAK_VERTYPE_UNKNOWN.
 */
VELORAK_API int VELORAK_Trigger(void* lpUserID);

#endif
