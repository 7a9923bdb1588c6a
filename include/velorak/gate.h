/* The barrier gate, and capturing on demand. */
#ifndef VELORAK_GATE_H
#define VELORAK_GATE_H

#include "common.h"

/* Sends a command to the lane's barrier. The values are the device's; the library checks none. */
VELORAK_API int VELORAK_GateControl(void* lpUserID, uint32_t dwCommand);

/*
 * Has the device capture now; the result arrives like any other vehicle. VELORAK_E_NOT_SUPPORTED for
 * VELORAK_VERTYPE_QMTR_G3303 and VELORAK_VERTYPE_UNKNOWN.
 */
VELORAK_API int VELORAK_Trigger(void* lpUserID);

#endif
