/* Logging in to a device, and its event subscription. */
#ifndef VELORAK_LOGIN_H
#define VELORAK_LOGIN_H

#include "common.h"

/* A device's product line, which the login finds from its firmware version. */
#define VELORAK_VERTYPE_QMTR_G3301 1
#define VELORAK_VERTYPE_QMTR_G3302 2
#define VELORAK_VERTYPE_QMTP_4401 3
#define VELORAK_VERTYPE_QMTP_4402 4
#define VELORAK_VERTYPE_QMTP_4403 5
#define VELORAK_VERTYPE_QMTP_G4404 6
#define VELORAK_VERTYPE_QMTP_G4405 7
#define VELORAK_VERTYPE_QMTP_G4406 8
#define VELORAK_VERTYPE_QMTR_G3303 9
#define VELORAK_VERTYPE_UNKNOWN 0xFFFF

/* Required by VELORAK_Login, which neither reads nor writes it. */
typedef struct tagVELORAKDeviceInfo
{
    uint8_t byReserved[128];
} tagVELORAKDeviceInfo;

/*
 * Opens a session, subscribes to the device's events and keeps both alive. Returns the user ID, or null. A
 * user ID is returned to no one before its login has succeeded whole, subscription included. The port is read
 * as unsigned, so (int16_t)50080 is port 50080. The address, user and password may be of any length; the
 * device's own limits apply.
 *
 * A login with the address, port, user and password of an earlier one returns the same user ID, and one
 * logout ends it for both. Such logins at the same moment, of either kind, share one: those that come later
 * wait for the one under way, and each then returns what a login of its own kind would have: its user ID, or
 * its code and (VELORAK_Login_V30) its lock-out record. A V30 login that shares one that went on without
 * events fails with the subscription's code, and leaves that one logged in; a login here that shares a V30
 * one that failed for want of events logs in by itself. One that the thread of the login under way makes
 * itself, as from its log callback, fails at once with VELORAK_E_FAILED rather than
 * VELORAK_E_WAITS_FOR_ITSELF, the code that applications have long met there.
 *
 * If the keep-alive has given that device up (see VELORAK_SetExceptionCallBack), the login first opens its
 * session again as a reconnection does, ending the lost session first where the device still holds it, and
 * fails with that attempt's code when it cannot; it never returns a user ID that no keep-alive looks after.
 *
 * Events are known by their sender's address alone: a login at the address of a device that is logged in
 * already, at another port or as another user, succeeds, but the events from there go to the earlier device's
 * callbacks for as long as it stays logged in, and the log says so in a line that begins "Login warning".
 *
 * It fails with VELORAK_E_CONNECT_FAILED when the device does not answer, and with the device's own code,
 * usually VELORAK_E_AUTH_FAILED, when it refuses. A refused subscription fails the login of "admin" only;
 * another user is then logged in without events. A login that fails once its session is open closes it, and
 * cancels its subscription; so does one that runs short of memory, which fails with VELORAK_E_ALLOC_FAILED.
 * Only where libcurl itself runs short while it reads the device's grant of the subscription does the
 * library never learn the subscription, which the device then keeps until it expires, within a minute.
 *
 * The login answers a Digest challenge with MD5 that gives a nonce, and nothing else: a device that asks for
 * credentials (status 401) without one, as with Basic alone or no challenge at all, fails the login with
 * VELORAK_E_AUTH_FAILED at once, and nothing is sent after the request that met the challenge. A device that
 * asks for none gets a login without them. Every later request answers Digest with MD5, or else Basic, as
 * README.md describes; a challenge that cannot be answered fails with VELORAK_E_AUTH_FAILED at once.
 */
VELORAK_API void* VELORAK_Login(const char* pszDevIP, int16_t wDevPort, const char* pszUserName,
                                const char* pszPassword, tagVELORAKDeviceInfo* pstDevInfo);

/*
 * Ends the subscription and the session and frees the user ID, whether or not the device answers. An unknown
 * user ID gives VELORAK_E_USERID_NOT_FOUND. The device's serial channels stop as with VELORAK_SerialStop, and
 * the pushes that it is sending are cut off unanswered at once (see events.h).
 *
 * What it waits for, and what may still come after it, VELORAKSDK.h states. The calls, renewal, keep-alive
 * and reconnection of the user ID each end with their request under way, and none starts from then on: a
 * call gives VELORAK_E_DEVICE_NOT_FOUND, a serial call on one of its channels VELORAK_E_FAILED, and a trigger
 * that waits for its picture fails at once. Once it returns, no request of the user ID is under way, and the
 * device holds no subscription or session that one of them made. Another VELORAK_Logout of the user ID
 * meanwhile waits until this one has returned, and then gives VELORAK_E_USERID_NOT_FOUND, unless this one
 * failed and left the user ID to it; when its thread is in a call of the user ID, this logout among them, as
 * from a log callback, it gives that code at once, for the user ID is as good as logged out.
 *
 * A logout that runs short of memory on the way still tries each of its steps, the cancellation and the end
 * of the session among them, and then fails with VELORAK_E_ALLOC_FAILED. It leaves the user ID for another
 * VELORAK_Logout, which does them all again; meanwhile other calls may find it logged out.
 */
VELORAK_API int VELORAK_Logout(void* lpUserID);

/* 1 while the device answers its keep-alive, else 0. Sends nothing. */
VELORAK_API int VELORAK_CheckIsOnline(void* lpUserID, int32_t* pdwOnline);

typedef enum tagVELORAKLoginProto
{
    VELORAK_LOGIN_PROTO_LAPI = 1
} tagVELORAKLoginProto;

/* Each text may fill its whole array: an address of up to 260 characters, a user of 132, a password of 128.
 */
typedef struct tagstVELORAKDeviceLoginInfo
{
    char szIPAddr[260];
    int32_t dwPort;
    char szUserName[132];
    char szPassword[128];
    int32_t dwLoginProto; /* VELORAK_LOGIN_PROTO_LAPI */
    int32_t dwDeviceType;
} tagstVELORAKDeviceLoginInfo;

/* Written only when the device refuses the credentials. */
typedef struct tagstVELORAKSELogInfo
{
    int32_t dwRemainLockTimes;  /* attempts left */
    int32_t dwRemainUnlockTime; /* until the account unlocks, in the device's unit */
} tagstVELORAKSELogInfo;

#ifdef __cplusplus
/*
 * As VELORAK_Login, but it tells how close the account is to being locked, fails for any user whose
 * subscription is refused, and counts the device as online only from its first keep-alive. A device that the
 * keep-alive has given up is brought back just as VELORAK_Login brings it back, without these three
 * differences. An unknown protocol gives VELORAK_E_CREATE_DEVICE_FAILED.
 *
 * It does not renew the subscription: call VELORAK_Subscribe again within every 60 seconds.
 */
VELORAK_CXX_API void* VELORAK_Login_V30(tagstVELORAKDeviceLoginInfo* pstLoginInfo,
                                        tagstVELORAKSELogInfo* pstSELogInfo);

/*
 * Subscribes to all of the device's events for 60 seconds, cancelling the subscription it holds from us
 * first, so that each event comes once. dwType has no effect. Calls on one user ID at the same time, also
 * with the renewal and VELORAK_Unsubscribe, take turns, so the device is left with one subscription at
 * most, and it is the one that the library renews and cancels.
 *
 * A cancellation that the device does not answer is sent again by the next subscription, renewal,
 * cancellation or logout, until the device answers it or the subscription's 60 seconds have passed. One
 * that fails for want of memory still knows the subscription that the device held, and its repeat cancels
 * it; of one that it was making, it knows all but what VELORAK_Login says libcurl can lose.
 */
VELORAK_CXX_API int VELORAK_Subscribe(void* lpUserID, int32_t dwType);

/*
 * Cancels the subscription. Without one that the device granted, a refused one among them, it sends only the
 * cancellations still owed (see VELORAK_Subscribe), and succeeds. So does the cancellation of one that the
 * device no longer holds, as after a cancellation whose reply could not be read for want of memory.
 */
VELORAK_CXX_API int VELORAK_Unsubscribe(void* lpUserID);
#endif

#endif
