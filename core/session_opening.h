// Opening a device's session: at login, and again once the keep-alive has given the device up.
#pragma once

#include "core/device.h"

namespace ns_QrnSDK {

class CSingleObject;

enum class ESessionStep
{
    Login,
    PublicKey,
    Subscription
};

// Opens the session with the login record, fetches the device's key and subscribes. Only "admin" needs the
// subscription; another user goes without events. A failure after the session opened closes it again, or
// each attempt would leave the device one session more. 0, or the code of the step given in eFailed.
int openSession(CVELORAKice& oDevice, const CLoginInfo& oLogin, ESessionStep& eFailed);

// Opens the session of a device that the keep-alive has given up again, on the same user ID, and keeps it
// alive. The lost session is ended first, as far as the device answers. 0 once it is back, also when another
// thread has brought it back meanwhile; VELORAK_E_DEVICE_NOT_FOUND when it has been logged out meanwhile;
// else the code of the step that failed, which is logged.
int reopenSession(CSingleObject& oContext, CVELORAKice& oDevice);

} // namespace ns_QrnSDK
