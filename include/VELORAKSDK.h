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
 *  - The caller owns what it passes; the library keeps no pointer to it, except a callback's user pointer.
 *    What the library hands to a callback lives until the callback returns.
 *  - A read leaves a field unchanged when the device's reply lacks it, so zero the record first. A flag
 *    that the device states as true or false reads as 1 or 0, and a number in quotes exactly as the same
 *    number without them. A number beyond the range of a signed field reads as the nearest value in it; an
 *    unsigned field keeps the low 32 bits of the number's integral part, so that -1 reads as 4294967295.
 *  - A text field that the library fills is terminated. One that the application fills may use the whole
 *    array without a terminator.
 *
 * Threads. These rules hold for every function and callback; a header says only what differs for its own.
 *
 *  1. Any thread may call any function, also several at once. VELORAK_Init and VELORAK_Cleanup take turns
 *     with each other, and VELORAK_Cleanup waits for the calls under way and refuses those that come after.
 *  2. Callbacks run on the library's threads: each kind of event record (vehicles, gate events, device
 *     alarms, input alarms, loss notices) on one thread of its own for all devices, in the order in which
 *     the records arrived; the return notice, VELORAK_EXCEPTION_RECONNECTED, on the reconnect thread; the
 *     serial data callback on the one serial receiver; the discovery and alarm-listen callbacks on threads of
 *     their own. The log callback runs on whichever thread logs, within what that thread is doing.
 *  3. A callback may call any function but VELORAK_Cleanup, which fails there, as in the log callback of a
 *     call under way, with VELORAK_E_WAITS_FOR_ITSELF.
 *  4. Some calls wait for other threads, for as long as those take:
 *     - VELORAK_Logout, for what other threads are doing with the user ID (calls, the renewal, the
 *       keep-alive, a reconnection), and for the user ID's callbacks of these setters, running or answered:
 *       the vehicle callback of VELORAK_SetVehicleInfoCallBackFx, the input callback of
 *       VELORAK_SetIOInputAlarmCallBack, the loss and return notices of VELORAK_SetExceptionCallBack, and the
 *       serial callbacks of the channels that VELORAK_SerialStart opened on it. It does not wait for the
 *       callbacks of VELORAK_SetVehicleInfoCallBack, VELORAK_SetVehicleInfoCallBackByType,
 *       VELORAK_SetGateAlarmCallBack, or VELORAK_SetAlarmCallBack with a callback of the application's own;
 *     - a later VELORAK_Logout of a user ID, for the one under way, until that has returned;
 *     - VELORAK_SerialStop, for a callback of its channel;
 *     - VELORAK_Login and VELORAK_Login_V30, for an equal login under way.
 *     A call never waits for its own thread's callback or call. Do not make these calls under a lock that a
 *     callback they wait for takes. Every other call ends within a bounded time, mostly the device's
 *     time-out.
 *  5. A call that would wait for its own thread, directly or through other threads that wait (a callback
 *     that it waits for being in a call that waits for this callback), fails at once with
 *     VELORAK_E_WAITS_FOR_ITSELF and changes nothing. Of two calls that would wait for each other, the later
 *     fails and the earlier completes.
 *  6. Once VELORAK_Logout has logged a user ID out, no callback that rule 4 says it waits for is running for
 *     that user ID or will begin, but the one that made the call: what was answered or under way before the
 *     logout began is delivered before it returns, or dropped if the thread that would deliver it is itself
 *     waiting for that logout, as it then could not. Likewise no callback of a serial channel once
 *     VELORAK_SerialStop of it has returned. The callbacks that rule 4 says it does not wait for may still
 *     come: a record of theirs that was already waiting is delivered after the logout, with the user pointer
 *     it was queued with, unless VELORAK_Cleanup drops it first.
 *  7. A user ID or a serial channel's handle may be given again, to a later login or VELORAK_SerialStart,
 *     once it is logged out or stopped, but not while a record that carries it still waits for its callback.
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
