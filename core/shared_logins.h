// Logins of one device that overlap.
#pragma once

#include <list>
#include <memory>
#include <thread>

#include "base/function_ref.h"
#include "base/jcond.h"
#include "core/device.h"

namespace ns_QrnSDK {

// What a login came to, whole, so that each that shares it can tell its own result.
struct tagLoginOutcome
{
    CDeviceRef pDevice;             // null when the login failed
    int dwError = VELORAK_E_FAILED; // 0 with a device
    int dwSubscription = 0;         // the subscription's code, also for a device that went on without events
    tagLockoutFacts stLockout;      // what a device that refused the account told of it
    bool bShared = false;           // taken from an equal login under way
};

// The logins under way, so that equal ones at the same time share one: those that come later wait for it and
// take its outcome. Equal logins of either kind share, so each caller reads the outcome as its kind demands.
class CSharedLogins
{
public:
    CSharedLogins();

    // fnLogin's outcome, or that of an equal login under way. VELORAK_E_FAILED at once when this thread is
    // making that login itself, as from its log callback.
    using CLogin = CFunctionRef<void(tagLoginOutcome& stOutcome)>;
    tagLoginOutcome share(const CLoginInfo& oLogin, CLogin fnLogin);

private:
    struct tagLogin
    {
        CLoginInfo oLogin;
        std::thread::id idThread; // the one that makes it
        bool bDone = false;
        tagLoginOutcome stOutcome;

        // What an equal login waits for, and the holder that the registry is given: its thread, until it has
        // ended. The caller holds the mutex.
        std::thread::id holder() const { return bDone ? std::thread::id() : idThread; }
    };

    std::shared_ptr<tagLogin> join(const CLoginInfo& oLogin, bool& bFirst);
    void finish(const std::shared_ptr<tagLogin>& pLogin);

    JMutex m_oMutex; // guards m_lstUnderWay and what it holds; never held across a request
    JCond m_oDone;
    std::list<std::shared_ptr<tagLogin>> m_lstUnderWay;
};

} // namespace ns_QrnSDK
