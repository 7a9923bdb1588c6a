// Opening a device's session: at login, and again once the keep-alive has given the device up.
#pragma once

#include <exception>

#include "core/device.h"

namespace ns_QrnSDK {

class CSingleObject;

enum class ESessionStep
{
    Login,
    PublicKey,
    Subscription
};

// What opening a session tells beyond its code.
struct tagSessionSteps
{
    ESessionStep eFailed = ESessionStep::Login; // with a code, the step that gave it
    int dwSubscription = 0;                     // the subscription's code, also where the session went on
    tagLockoutFacts stLockout;                  // what a device that refused the account told of it
};

// Ends the subscription and the session that a login may have opened, when an exception such as a want of
// memory leaves the scope before the login is kept; what it sends then is guarded. A login that fails with a
// code closes them where it fails.
class CSessionUndo
{
public:
    explicit CSessionUndo(CVELORAKice& oDevice) : m_oDevice(oDevice) {}
    ~CSessionUndo();
    CSessionUndo(const CSessionUndo&) = delete;
    CSessionUndo& operator=(const CSessionUndo&) = delete;

    void keep() { m_bKept = true; }
    // Ends them now.
    void undo();

private:
    CVELORAKice& m_oDevice;
    const int m_dwUncaught = std::uncaught_exceptions();
    bool m_bKept = false;
};

// Opens the session with the login record, fetches the device's key and subscribes. Only "admin" needs the
// subscription; another user goes without events. A failure after the session opened closes it again, or
// each attempt would leave the device one session more. 0, or the code of the step given in stSteps.
int openSession(CVELORAKice& oDevice, const CLoginInfo& oLogin, tagSessionSteps& stSteps);

// Opens the session of a device that the keep-alive has given up again, on the same user ID, and keeps it
// alive. The lost session is ended first, as far as the device answers. 0 once it is back, also when another
// thread has brought it back meanwhile; VELORAK_E_DEVICE_NOT_FOUND when it has been logged out meanwhile;
// else the code of the step that failed, which is logged.
int reopenSession(CSingleObject& oContext, CVELORAKice& oDevice);

} // namespace ns_QrnSDK
