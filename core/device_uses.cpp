#include "core/device_uses.h"

#include <utility>

namespace ns_QrnSDK {
namespace {

// The latest use that this thread holds, and through it the others.
thread_local CDeviceUse* s_pInnermost = nullptr;
// How deep this thread is in logouts: one from a log callback may come inside another.
thread_local int s_dwLogoutDepth = 0;

} // namespace

CDeviceUses::CDeviceUses()
{
    m_oMutex.Init();
    m_oEnded.Init(&m_oMutex);
}

bool CDeviceUses::enter(CDeviceUse& oUse)
{
    const CMutexGuard oGuard(m_oMutex);
    if (m_bClosed)
        return false;
    ++m_uUnderWay;
    oUse.m_pNext = std::exchange(m_pFirst, &oUse);
    if (oUse.m_pNext)
        oUse.m_pNext->m_pPrev = &oUse;
    return true;
}

void CDeviceUses::leave(const CDeviceUse& oUse)
{
    const CMutexGuard oGuard(m_oMutex);
    --m_uUnderWay;
    (oUse.m_pPrev ? oUse.m_pPrev->m_pNext : m_pFirst) = oUse.m_pNext;
    if (oUse.m_pNext)
        oUse.m_pNext->m_pPrev = oUse.m_pPrev;
    m_uInLogout -= oUse.m_bInLogout ? 1 : 0;
    m_oEnded.broadcast();
}

size_t CDeviceUses::close()
{
    const CMutexGuard oGuard(m_oMutex);
    m_bClosed = true;
    m_idCloser = std::this_thread::get_id();
    return awaited();
}

void CDeviceUses::drain()
{
    const CMutexGuard oGuard(m_oMutex);
    while (awaited() > 0)
        m_oEnded.wait();
    // What it did not wait for must not call the application once it has returned.
    for (CDeviceUse* pUse = m_pFirst; pUse; pUse = pUse->m_pNext)
        pUse->m_bPassedOver = pUse->m_bPassedOver || pUse->m_bInLogout;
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

bool CDeviceUses::requestHeldBy(std::thread::id idThread) const
{
    const CMutexGuard oGuard(m_oMutex);
    for (const CDeviceUse* pUse = m_pFirst; pUse; pUse = pUse->m_pNext)
        if (pUse->m_idThread == idThread && pUse->m_eUse == EDeviceUse::Request)
            return true;
    return false;
}

// As awaited counts them.
void CDeviceUses::holders(std::thread::id idWaiter, CHolders& lstHolders) const
{
    const CMutexGuard oGuard(m_oMutex);
    for (const CDeviceUse* pUse = m_pFirst; pUse; pUse = pUse->m_pNext)
        if (pUse->m_idThread != idWaiter && !pUse->m_bInLogout)
            lstHolders.push_back(pUse->m_idThread);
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
        if (pUse->m_eUse != EDeviceUse::Delivery)
            continue;
        CDeviceUses& oUses = pUse->m_oUses;
        const CMutexGuard oGuard(oUses.m_oMutex);
        if (pUse->m_bInLogout == bInLogout)
            continue;
        pUse->m_bInLogout = bInLogout;
        if (bInLogout)
            ++oUses.m_uInLogout;
        else
            --oUses.m_uInLogout;
        oUses.m_oEnded.broadcast();
    }
}

CDeviceUses::CLogoutHere::CLogoutHere()
{
    if (s_dwLogoutDepth++ == 0)
        markInLogout(true);
}

CDeviceUses::CLogoutHere::~CLogoutHere()
{
    if (--s_dwLogoutDepth == 0)
        markInLogout(false);
}

CDeviceUse::CDeviceUse(CDeviceUses& oUses, EDeviceUse eUse)
    : m_oUses(oUses), m_eUse(eUse), m_bAdmitted(oUses.enter(*this))
{
    if (m_bAdmitted)
        m_pOuter = std::exchange(s_pInnermost, this);
}

bool CDeviceUse::stillWanted() const
{
    if (!m_bAdmitted)
        return false;
    const CMutexGuard oGuard(m_oUses.m_oMutex);
    return !m_oUses.m_bClosed || (m_oUses.m_idCloser != m_idThread && !m_bInLogout && !m_bPassedOver);
}

CDeviceUse::~CDeviceUse()
{
    if (!m_bAdmitted)
        return;
    s_pInnermost = m_pOuter;
    m_oUses.leave(*this);
}

} // namespace ns_QrnSDK
