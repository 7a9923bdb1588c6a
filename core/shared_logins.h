// Logins of one device that overlap.
#pragma once

#include <list>
#include <memory>
#include <thread>

#include "base/function_ref.h"
#include "base/jcond.h"
#include "core/device.h"

namespace ns_QrnSDK {

// The logins under way, so that equal ones at the same time share one: those that come later wait for it and
// take its device, or its failure.
class CSharedLogins
{
public:
    CSharedLogins();

    // fnLogin's outcome, or that of an equal login under way. The device, or null with the code in dwError.
    // VELORAK_E_FAILED at once when this thread is making that login itself, as from its log callback.
    using CLogin = CFunctionRef<CDeviceRef(int& dwError)>;
    CDeviceRef share(const CLoginInfo& oLogin, int& dwError, CLogin fnLogin);

private:
    struct tagLogin
    {
        CLoginInfo oLogin;
        std::thread::id idThread; // the one that makes it
        bool bDone = false;
        CDeviceRef pDevice;
        int dwError = VELORAK_E_FAILED;
    };

    std::shared_ptr<tagLogin> join(const CLoginInfo& oLogin, bool& bFirst);
    void finish(const std::shared_ptr<tagLogin>& pLogin);

    JMutex m_oMutex; // guards m_lstUnderWay and what it holds; never held across a request
    JCond m_oDone;
    std::list<std::shared_ptr<tagLogin>> m_lstUnderWay;
};

} // namespace ns_QrnSDK
