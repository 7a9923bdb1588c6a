/*
 * VELORAKSDK drives licence-plate cameras. This is the one header that an application includes.
 *
 * Conventions, unless a function says otherwise:
 *
 *  - Call VELORAK_Init first. Without it a function returns 0 and does nothing.
 *  - A function returns 1 (TRUE) for success and 0 (FALSE) for failure, and VELORAK_GetLastError then
 *    gives the reason: VELORAK_E_INVALID_PARAM for a null pointer, VELORAK_E_DEVICE_NOT_FOUND for a user
 *    ID that is not logged in, or the failure of the request (see velorak/errors.h).
 *  - A function that takes a user ID talks to the device and blocks until it has answered or the time-out
 *    of VELORAK_SetRevTimeOut has passed. Each request opens a connection of its own, straight to the
 *    device: a proxy that the environment names (http_proxy, all_proxy) is not used.
 *  - Any thread may call any function at any time.
 *  - The caller owns what it passes; the library keeps no pointer to it, except a callback's user pointer.
 *    What the library hands to a callback lives until the callback returns.
 *  - A read leaves a field unchanged when the device's reply lacks it, so zero the record first. A flag
 *    that the device states as true or false reads as 1 or 0, and a number in quotes exactly as the same
 *    number without them. A number beyond the range of a signed field reads as the nearest value in it; an
 *    unsigned field keeps the low 32 bits of the number's integral part, so that -1 reads as 4294967295.
 *  - A text field that the library fills is terminated. One that the application fills may use the whole
 *    array without a terminator.
 *
 * A few functions have C++ linkage and are declared for C++ only.
 */
#ifndef VELORAKSDK_H
#define VELORAKSDK_H

#include "velorak/alarm_listen.h"
#include "velorak/capture.h"
#include "velorak/charset.h"
#include "velorak/config.h"
#include "velorak/discovery.h"
#include "velorak/discovery_service.h"
#include "velorak/encryption.h"
#include "velorak/errors.h"
#include "velorak/events.h"
#include "velorak/firmware.h"
#include "velorak/gate.h"
#include "velorak/io.h"
#include "velorak/led.h"
#include "velorak/lists.h"
#include "velorak/login.h"
#include "velorak/maintenance.h"
#include "velorak/media.h"
#include "velorak/network.h"
#include "velorak/picture.h"
#include "velorak/recognition.h"
#include "velorak/reconnect.h"
#include "velorak/release.h"
#include "velorak/serial.h"
#include "velorak/setup.h"
#include "velorak/vehicle.h"

#endif
