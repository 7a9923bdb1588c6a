#include "core/context_lease.h"

#include "base/immortal.h"
#include "base/jcond.h"

namespace ns_QrnSDK {
namespace {

constexpr uint32_t kAdmitting = 1U << 31;

// The flag above and the number of leases, in one word so that they change together.
std::atomic<uint32_t> s_udwState = 0;
thread_local int s_dwHeldHere = 0;

// Where the clean-up waits for the last lease to end.
struct tagDrain
{
    tagDrain()
    {
        oMutex.Init();
        oLastEnded.Init(&oMutex);
    }

    JMutex oMutex;
    JCond oLastEnded;
};

tagDrain& drain()
{
    static CImmortal<tagDrain> s_oDrain;
    return *s_oDrain;
}

} // namespace

CContextLease::CContextLease()
{
    // A call that is under way may finish, and that includes the exported functions it is built from.
    uint32_t udwState = s_udwState;
    do {
        if (!(udwState & kAdmitting) && !isHeldByThisThread())
            return;
    } while (!s_udwState.compare_exchange_weak(udwState, udwState + 1));
    ++s_dwHeldHere;
    m_pContext = s_pSingleObj;
}

CContextLease::~CContextLease()
{
    if (!m_pContext)
        return;
    --s_dwHeldHere;
    // Only while leases are refused can the word reach 0.
    if (--s_udwState == 0) {
        const CMutexGuard oGuard(drain().oMutex);
        drain().oLastEnded.broadcast();
    }
}

void CContextLease::admit()
{
    s_udwState |= kAdmitting;
}

void CContextLease::refuseAndDrain()
{
    s_udwState &= ~kAdmitting;
    const CMutexGuard oGuard(drain().oMutex);
    while (s_udwState != 0)
        drain().oLastEnded.wait();
}

bool CContextLease::isHeldByThisThread()
{
    return s_dwHeldHere > 0;
}

int requestsRefused()
{
    return s_udwState & kAdmitting ? 0 : VELORAK_E_NOT_INITIALIZED;
}

void setLastError(int dwCode)
{
    if (const CContextLease oContext; oContext)
        oContext->setLastError(dwCode);
}

} // namespace ns_QrnSDK
