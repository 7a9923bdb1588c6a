#include "core/shared_logins.h"

#include "base/bp_log.h"
#include "core/wait_registry.h"

namespace ns_QrnSDK {

CSharedLogins::CSharedLogins()
{
    m_oMutex.Init();
    m_oDone.Init(&m_oMutex);
}

namespace {

tagLoginOutcome copyOf(const tagLoginOutcome& stOutcome, bool bShared)
{
    return {stOutcome.pDevice ? shareRef(*stOutcome.pDevice) : nullptr, stOutcome.dwError,
            stOutcome.dwSubscription, stOutcome.stLockout, bShared};
}

} // namespace

tagLoginOutcome CSharedLogins::share(const CLoginInfo& oLogin, CLogin fnLogin)
{
    bool bFirst = false;
    const std::shared_ptr<tagLogin> pLogin = join(oLogin, bFirst);
    if (bFirst) {
        // The others are told even of an exception, which then reaches the frame of this call alone.
        struct CFinish
        {
            CSharedLogins& oLogins;
            const std::shared_ptr<tagLogin>& pLogin;
            ~CFinish() { oLogins.finish(pLogin); }
        } oFinish{*this, pLogin};
        fnLogin(pLogin->stOutcome);
        return copyOf(pLogin->stOutcome, false);
    }

    if (pLogin->idThread == std::this_thread::get_id()) {
        LOG_ERROR("The login under way is this thread's own, IP : %s, port : %d", oLogin.m_strDevIP.c_str(),
                  oLogin.m_dwPort);
        return {}; // VELORAK_E_FAILED
    }
    // Its thread holds the login until it has ended, not until the last that waits for it has woken.
    const CRecordedWait oWait([&](std::thread::id, CHolders& lstHolders) {
        const CMutexGuard oGuard(m_oMutex);
        if (const std::thread::id idHolder = pLogin->holder(); idHolder != std::thread::id())
            lstHolders.push_back(idHolder);
    });
    if (!oWait) {
        LOG_ERROR("The login under way waits for this thread, IP : %s, port : %d", oLogin.m_strDevIP.c_str(),
                  oLogin.m_dwPort);
        tagLoginOutcome stRefused;
        stRefused.dwError = VELORAK_E_WAITS_FOR_ITSELF;
        return stRefused;
    }
    LOG_INFO("Waiting for the login under way, IP : %s, port : %d", oLogin.m_strDevIP.c_str(),
             oLogin.m_dwPort);
    const CMutexGuard oGuard(m_oMutex);
    while (pLogin->holder() != std::thread::id())
        m_oDone.wait();
    return copyOf(pLogin->stOutcome, true);
}

std::shared_ptr<CSharedLogins::tagLogin> CSharedLogins::join(const CLoginInfo& oLogin, bool& bFirst)
{
    auto pOwn = std::make_shared<tagLogin>();
    pOwn->oLogin = oLogin;
    pOwn->idThread = std::this_thread::get_id();
    const CMutexGuard oGuard(m_oMutex);
    for (const std::shared_ptr<tagLogin>& pLogin : m_lstUnderWay)
        if (pLogin->oLogin.isSameLogin(oLogin))
            return pLogin;
    bFirst = true;
    m_lstUnderWay.push_back(pOwn);
    return pOwn;
}

void CSharedLogins::finish(const std::shared_ptr<tagLogin>& pLogin)
{
    const CMutexGuard oGuard(m_oMutex);
    pLogin->bDone = true;
    m_lstUnderWay.remove(pLogin);
    m_oDone.broadcast();
}

} // namespace ns_QrnSDK
