/*
 * The codes of VELORAK_GetLastError.
 *
 * Two other kinds of value pass through unchanged: a device's own status code (VELORAK_DEVICE_CODES names
 * those that the library acts on), and libcurl's code when a PUT request does not get through, such as 7
 * for a refused connection and 28 for a time-out.
 */
#ifndef VELORAK_ERRORS_H
#define VELORAK_ERRORS_H

#define VELORAK_E_SUCCEED 0
#define VELORAK_E_FAILED (-1)               /* no more is known; mostly, the request or its reply failed */
#define VELORAK_E_NO_CHANNEL 11             /* the device lists no channel or serial port */
#define VELORAK_E_BUFFER_TOO_SMALL 12       /* the result does not fit the caller's buffer */
#define VELORAK_E_CREATE_DEVICE_FAILED 16   /* unknown login protocol */
#define VELORAK_E_OSD_CONTENT_TYPE 31       /* the first OSD area shows a text, not the date and time */
#define VELORAK_E_SERIAL_NOT_FOUND 73       /* the device has no such serial port or channel */
#define VELORAK_E_LIST_FILE_NAME 76         /* the device does not know a list file of that name */
#define VELORAK_E_NOT_PRESENT 101           /* internal: there is no thread or handle to work with */
#define VELORAK_E_INVALID_PARAM 102         /* an argument is null, empty or out of range */
#define VELORAK_E_ALLOC_FAILED 105          /* out of memory */
#define VELORAK_E_LOG_DISABLED 108          /* log settings are refused while logging is off */
#define VELORAK_E_TIMEOUT 114               /* a read timed out */
#define VELORAK_E_NOT_INITIALIZED 120       /* VELORAK_Init has not been called */
#define VELORAK_E_ALREADY_INITIALIZED 121   /* only allowed before VELORAK_Init */
#define VELORAK_E_WAITS_FOR_ITSELF 122      /* it would wait for its own thread, or for one waiting for it */
#define VELORAK_E_CONNECT_FAILED 200        /* the login did not reach the device */
#define VELORAK_E_REQUEST_FAILED 201        /* a device-information or reboot request did not get through */
#define VELORAK_E_BAD_RESPONSE 202          /* the reply is not a LAPI response */
#define VELORAK_E_NOT_SUPPORTED 203         /* the device's firmware lacks this function */
#define VELORAK_E_PARSE_FAILED 204          /* the reply lacks what was asked for */
#define VELORAK_E_EMPTY_EVENT_LIST 205      /* internal: a pushed alarm names no resource */
#define VELORAK_E_THREAD_NOT_STARTED 207    /* a worker thread could not be started */
#define VELORAK_E_RESULT_MISMATCH 208       /* the device refused a list record, or answered for another */
#define VELORAK_E_AUTH_FAILED 11201         /* wrong credentials, or a challenge that cannot be answered */
#define VELORAK_E_DEVICE_NOT_FOUND 11202    /* the user ID is not logged in */
#define VELORAK_E_FILE_WRITE 11801          /* the picture file could not be written */
#define VELORAK_E_FILE_OPEN 11802           /* the picture file could not be opened */
#define VELORAK_E_MODIFY_ADDR_REFUSED 12800 /* the device refused the address change */
#define VELORAK_E_USERID_NOT_FOUND 101200   /* as 11202, from the functions that say so */

enum VELORAK_DEVICE_CODES
{
    VELORAK_DEVICE_CODE_3 = 3, /* a refused login that comes with lock-out facts */
    VELORAK_DEVICE_CODE_NO_USER = 5,
    VELORAK_DEVICE_CODE_NOT_VALID_PERIOD = 11209,
    VELORAK_DEVICE_CODE_11211 = 11211, /* likewise a refused login */
    VELORAK_DEVICE_CODE_11213 = 11213  /* ends the session when a keep-alive gets it */
};

#endif
