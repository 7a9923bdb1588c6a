#include "core/context_lease.h"

#include "base/immortal.h"
#include "base/jcond.h"
#include "core/device_uses.h"

namespace ns_QrnSDK {
namespace {

constexpr uint32_t kAdmitting = 1U << 31;

// The flag above and the number of leases, in one word so that they change together.
std::atomic<uint32_t> s_udwState = 0;
thread_local int s_dwHeldHere = 0;
// From the start of a clean-up to the next start; code that runs without the library started, as the
// dormant parts do, still sends.
std::atomic<bool> s_bCleaningUp = false;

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

tagDrain& drainPoint()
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
        const CMutexGuard oGuard(drainPoint().oMutex);
        drainPoint().oLastEnded.broadcast();
    }
}

void CContextLease::admit()
{
    s_bCleaningUp = false;
    s_udwState |= kAdmitting;
}

void CContextLease::refuse()
{
    s_bCleaningUp = true;
    s_udwState &= ~kAdmitting;
}

void CContextLease::drain()
{
    const CMutexGuard oGuard(drainPoint().oMutex);
    while (s_udwState != 0)
        drainPoint().oLastEnded.wait();
}

bool CContextLease::isHeldByThisThread()
{
    return s_dwHeldHere > 0;
}

int requestsRefused()
{
    if (s_bCleaningUp)
        return VELORAK_E_NOT_INITIALIZED;
    return CDeviceUses::closedHere() ? VELORAK_E_DEVICE_NOT_FOUND : 0;
}

void setLastError(int dwCode)
{
    if (const CContextLease oContext; oContext)
        oContext->setLastError(dwCode);
}

} // namespace ns_QrnSDK
