#include "core/device_uses.h"

#include <utility>

namespace ns_QrnSDK {
namespace {

// The latest use that this thread holds, and through it the others.
thread_local CDeviceUse* s_pInnermost = nullptr;
// How deep this thread is in logouts: one from a log callback may come inside another.
thread_local int s_dwLogoutDepth = 0;
// The owed deliveries that this thread makes, if it makes any.
thread_local CDeliveryLane* s_pLane = nullptr;

} // namespace

CDeviceUses::CDeviceUses()
{
    m_oMutex.Init();
    m_oEnded.Init(&m_oMutex);
}

bool CDeviceUses::enter()
{
    const CMutexGuard oGuard(m_oMutex);
    if (m_bClosed)
        return false;
    ++m_uUnderWay;
    return true;
}

void CDeviceUses::leave(const CDeviceUse& oUse)
{
    const CMutexGuard oGuard(m_oMutex);
    --m_uUnderWay;
    m_uInLogout -= oUse.m_bInLogout ? 1 : 0;
    m_oEnded.broadcast();
}

void CDeviceUses::settle(const CDeliveryOwed& oOwed)
{
    const CMutexGuard oGuard(m_oMutex);
    --m_uUnderWay;
    m_uInLogout -= oOwed.m_bInLogout ? 1 : 0;
    m_oEnded.broadcast();
}

size_t CDeviceUses::close()
{
    const CMutexGuard oGuard(m_oMutex);
    m_bClosed = true;
    m_idCloser = std::this_thread::get_id();
    return awaited();
}

bool CDeviceUses::isClosed() const
{
    const CMutexGuard oGuard(m_oMutex);
    return m_bClosed;
}

void CDeviceUses::drain()
{
    const CMutexGuard oGuard(m_oMutex);
    while (awaited() > 0)
        m_oEnded.wait();
}

bool CDeviceUses::closedHere()
{
    // A delivery is no request: a callback's own calls hold uses of their own, and what it starts for another
    // device is not this one's.
    const CDeviceUse* pUse = s_pInnermost;
    while (pUse && pUse->m_eUse != EDeviceUse::Request)
        pUse = pUse->m_pOuter;
    if (!pUse)
        return false;
    CDeviceUses& oUses = pUse->m_oUses;
    const CMutexGuard oGuard(oUses.m_oMutex);
    return oUses.m_bClosed && oUses.m_idCloser != std::this_thread::get_id();
}

bool CDeviceUses::requestHeldHere(const CDeviceUses& oUses)
{
    for (const CDeviceUse* pUse = s_pInnermost; pUse; pUse = pUse->m_pOuter)
        if (&pUse->m_oUses == &oUses && pUse->m_eUse == EDeviceUse::Request)
            return true;
    return false;
}

size_t CDeviceUses::awaited() const
{
    size_t uHere = 0;
    size_t uInLogoutHere = 0;
    for (const CDeviceUse* pUse = s_pInnermost; pUse; pUse = pUse->m_pOuter)
        if (&pUse->m_oUses == this) {
            ++uHere;
            uInLogoutHere += pUse->m_bInLogout ? 1 : 0;
        }
    return m_uUnderWay - uHere - (m_uInLogout - uInLogoutHere);
}

// Each delivery that this thread holds, so that a closer that waits for it looks again.
void CDeviceUses::markInLogout(bool bInLogout)
{
    for (CDeviceUse* pUse = s_pInnermost; pUse; pUse = pUse->m_pOuter) {
        if (pUse->m_eUse == EDeviceUse::Delivery)
            pUse->m_oUses.mark(pUse->m_bInLogout, bInLogout);
    }
}

void CDeviceUses::mark(bool& bMarked, bool bInLogout)
{
    const CMutexGuard oGuard(m_oMutex);
    if (bMarked == bInLogout)
        return;
    bMarked = bInLogout;
    if (bInLogout)
        ++m_uInLogout;
    else
        --m_uInLogout;
    m_oEnded.broadcast();
}

CDeviceUses::CLogoutHere::CLogoutHere()
{
    if (s_dwLogoutDepth++ != 0)
        return;
    markInLogout(true);
    if (s_pLane)
        s_pLane->markInLogout(true);
}

CDeviceUses::CLogoutHere::~CLogoutHere()
{
    if (--s_dwLogoutDepth != 0)
        return;
    markInLogout(false);
    if (s_pLane)
        s_pLane->markInLogout(false);
}

CDeviceUse::CDeviceUse(CDeviceUses& oUses, EDeviceUse eUse)
    : m_oUses(oUses), m_eUse(eUse), m_bAdmitted(oUses.enter())
{
    if (m_bAdmitted)
        m_pOuter = std::exchange(s_pInnermost, this);
}

CDeviceUse::~CDeviceUse()
{
    if (!m_bAdmitted)
        return;
    s_pInnermost = m_pOuter;
    m_oUses.leave(*this);
}

CDeliveryOwed CDeviceUse::oweDelivery() const
{
    return m_bAdmitted ? CDeliveryOwed(m_oUses) : CDeliveryOwed();
}

// Admitted whether or not the uses are closed since: the use that this thread holds keeps their closer
// waiting until this is counted.
CDeliveryOwed::CDeliveryOwed(CDeviceUses& oUses) : m_pUses(&oUses)
{
    const CMutexGuard oGuard(oUses.m_oMutex);
    ++oUses.m_uUnderWay;
}

CDeliveryOwed::CDeliveryOwed(CDeliveryOwed&& oOther) noexcept
    : m_pUses(std::exchange(oOther.m_pUses, nullptr))
{
    // Only one that is not queued yet moves.
    m_pLane = std::exchange(oOther.m_pLane, nullptr);
}

CDeliveryOwed::~CDeliveryOwed()
{
    if (!m_pUses)
        return;
    if (m_pLane)
        m_pLane->remove(*this);
    m_pUses->settle(*this);
}

void CDeliveryOwed::queueOn(CDeliveryLane& oLane)
{
    if (m_pUses)
        oLane.add(*this);
}

CDeliveryLane::CDeliveryLane()
{
    m_oMutex.Init();
}

CDeliveryLane::CServing::CServing(CDeliveryLane& oLane)
{
    s_pLane = &oLane;
}

CDeliveryLane::CServing::~CServing()
{
    s_pLane = nullptr;
}

void CDeliveryLane::add(CDeliveryOwed& oOwed)
{
    const CMutexGuard oGuard(m_oMutex);
    oOwed.m_pLane = this;
    oOwed.m_pNext = std::exchange(m_pFirst, &oOwed);
    if (oOwed.m_pNext)
        oOwed.m_pNext->m_pPrior = &oOwed;
    if (m_bInLogout)
        oOwed.m_pUses->mark(oOwed.m_bInLogout, true);
}

void CDeliveryLane::remove(CDeliveryOwed& oOwed)
{
    const CMutexGuard oGuard(m_oMutex);
    (oOwed.m_pPrior ? oOwed.m_pPrior->m_pNext : m_pFirst) = oOwed.m_pNext;
    if (oOwed.m_pNext)
        oOwed.m_pNext->m_pPrior = oOwed.m_pPrior;
    oOwed.m_pLane = nullptr;
}

void CDeliveryLane::markInLogout(bool bInLogout)
{
    const CMutexGuard oGuard(m_oMutex);
    m_bInLogout = bInLogout;
    for (CDeliveryOwed* pOwed = m_pFirst; pOwed; pOwed = pOwed->m_pNext)
        pOwed->m_pUses->mark(pOwed->m_bInLogout, bInLogout);
}

} // namespace ns_QrnSDK
