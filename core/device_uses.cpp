#include "core/device_uses.h"

#include <utility>

namespace ns_QrnSDK {
namespace {

// The latest use that this thread holds, and through it the others.
thread_local CDeviceUse* s_pInnermost = nullptr;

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
    linkFirst<&CDeviceUse::m_stLinks>(m_pFirst, oUse);
    return true;
}

void CDeviceUses::leave(const CDeviceUse& oUse)
{
    const CMutexGuard oGuard(m_oMutex);
    unlink<&CDeviceUse::m_stLinks>(m_pFirst, oUse);
    m_oEnded.broadcast();
}

void CDeviceUses::settle(const CDeliveryOwed& oOwed)
{
    const CMutexGuard oGuard(m_oMutex);
    unlink<&CDeliveryOwed::m_stOfUses>(m_pFirstOwed, oOwed);
    m_oEnded.broadcast();
}

// The record passes from the thread that queued it to the lane's, without a wait that the registry could
// refuse, while a logout may already wait for it. So the new holder is checked as a wait is: should its waits
// lead to a thread that waits for this record, neither could go on, and the record is passed over, as it
// could reach its callback only after that logout. The registry is asked without the mutex, which its holder
// finders take; a wait recorded meanwhile already sees the new holder.
void CDeviceUses::queued(CDeliveryOwed& oOwed, CDeliveryLane& oLane)
{
    std::thread::id idServer;
    {
        const CMutexGuard oGuard(m_oMutex);
        oOwed.m_pLane = &oLane;
        idServer = oOwed.server();
    }
    if (idServer == std::thread::id() || !holdClosesCycle(idServer))
        return;
    const CMutexGuard oGuard(m_oMutex);
    oOwed.m_bPassedOver = true;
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

bool CDeviceUses::requestHeldBy(std::thread::id idThread) const
{
    const CMutexGuard oGuard(m_oMutex);
    for (const CDeviceUse* pUse = m_pFirst; pUse; pUse = pUse->m_stLinks.pNext)
        if (pUse->m_idThread == idThread && pUse->m_eUse == EDeviceUse::Request)
            return true;
    return false;
}

// Not what the waiter holds itself, which it could not let go of meanwhile: its own uses, and the records on
// its own lane. Nor the records passed over, which are dropped.
template <typename Visit>
void CDeviceUses::visitAwaited(std::thread::id idWaiter, Visit fnVisit) const
{
    for (const CDeviceUse* pUse = m_pFirst; pUse; pUse = pUse->m_stLinks.pNext)
        if (pUse->m_idThread != idWaiter)
            fnVisit(pUse->m_idThread);
    for (const CDeliveryOwed* pOwed = m_pFirstOwed; pOwed; pOwed = pOwed->m_stOfUses.pNext) {
        const std::thread::id idServer = pOwed->server();
        if (!pOwed->m_bPassedOver && idServer != idWaiter)
            fnVisit(idServer);
    }
}

// A record that is not queued yet is in the hands of a thread that holds a use of the device meanwhile, and
// one on a lane whose thread has not started is held by no thread that could wait.
void CDeviceUses::holders(std::thread::id idWaiter, CHolders& lstHolders) const
{
    const CMutexGuard oGuard(m_oMutex);
    visitAwaited(idWaiter, [&](std::thread::id idHolder) {
        if (idHolder != std::thread::id())
            lstHolders.push_back(idHolder);
    });
}

size_t CDeviceUses::awaited() const
{
    size_t uAwaited = 0;
    visitAwaited(std::this_thread::get_id(), [&](std::thread::id) { ++uAwaited; });
    return uAwaited;
}

bool CDeviceUses::wantedBy(std::thread::id idThread) const
{
    return !m_bClosed || m_idCloser != idThread;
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
    return m_oUses.wantedBy(m_idThread);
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
    return m_bAdmitted ? CDeliveryOwed(*this) : CDeliveryOwed();
}

// Admitted whether or not the uses are closed since: the use that this thread holds keeps their closer
// waiting until this is counted.
CDeliveryOwed::CDeliveryOwed(const CDeviceUse& oUse) : m_pUses(&oUse.m_oUses)
{
    CDeviceUses& oUses = oUse.m_oUses;
    const CMutexGuard oGuard(oUses.m_oMutex);
    // A logout on this thread has not waited for the use it comes from, and will not wait for this.
    m_bPassedOver = !oUses.wantedBy(oUse.m_idThread);
    linkFirst<&CDeliveryOwed::m_stOfUses>(oUses.m_pFirstOwed, *this);
}

// Only one that is not queued yet moves, so no lane knows it.
CDeliveryOwed::CDeliveryOwed(CDeliveryOwed&& oOther) noexcept
    : m_pUses(std::exchange(oOther.m_pUses, nullptr))
{
    if (!m_pUses)
        return;
    const CMutexGuard oGuard(m_pUses->m_oMutex);
    m_bPassedOver = oOther.m_bPassedOver;
    relink<&CDeliveryOwed::m_stOfUses>(m_pUses->m_pFirstOwed, oOther, *this);
}

bool CDeliveryOwed::stillWanted() const
{
    if (!m_pUses)
        return false;
    const CMutexGuard oGuard(m_pUses->m_oMutex);
    return !m_bPassedOver && m_pUses->wantedBy(std::this_thread::get_id());
}

CDeliveryOwed::~CDeliveryOwed()
{
    if (m_pUses)
        m_pUses->settle(*this);
}

std::thread::id CDeliveryOwed::server() const
{
    return m_pLane ? m_pLane->m_idServer.load() : std::thread::id();
}

void CDeliveryOwed::queueOn(CDeliveryLane& oLane)
{
    if (m_pUses)
        m_pUses->queued(*this, oLane);
}

CDeliveryLane::CServing::CServing(CDeliveryLane& oLane)
{
    oLane.m_idServer = std::this_thread::get_id();
}

} // namespace ns_QrnSDK
