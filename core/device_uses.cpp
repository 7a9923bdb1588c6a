#include "core/device_uses.h"

#include <algorithm>
#include <utility>

namespace ns_QrnSDK {
namespace {

// The latest use that this thread holds, and through it the others.
thread_local CDeviceUse* s_pInnermost = nullptr;
// The owed deliveries that this thread makes, if it makes any.
thread_local CDeliveryLane* s_pLane = nullptr;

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
    linkFirst<&CDeviceUse::m_stLinks>(m_pFirst, oUse);
    return true;
}

void CDeviceUses::leave(const CDeviceUse& oUse)
{
    const CMutexGuard oGuard(m_oMutex);
    --m_uUnderWay;
    unlink<&CDeviceUse::m_stLinks>(m_pFirst, oUse);
    m_oEnded.broadcast();
}

void CDeviceUses::settle(const CDeliveryOwed& oOwed)
{
    const CMutexGuard oGuard(m_oMutex);
    --m_uUnderWay;
    unlink<&CDeliveryOwed::m_stOfUses>(m_pFirstOwed, oOwed);
    m_oEnded.broadcast();
}

void CDeviceUses::queued(CDeliveryOwed& oOwed, CDeliveryLane& oLane)
{
    const CMutexGuard oGuard(m_oMutex);
    oOwed.m_pLane = &oLane;
    m_oEnded.broadcast(); // a drain looks at who holds it now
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

// An owed record that reaches a lane passes from the thread that queued it to the lane's, without a wait that
// the registry could refuse. Should that thread be waiting, through others, for this one, neither could go
// on: the record is dropped instead, as it could reach its callback only after the logout. The registry is
// asked without the mutex, which its holder finders take.
void CDeviceUses::drain()
{
    const std::thread::id idSelf = std::this_thread::get_id();
    CHolders lstToAsk;
    for (;;) {
        CHolders lstWaitingHere;
        for (const std::thread::id idServer : std::exchange(lstToAsk, {}))
            if (waitsLeadTo(idServer, idSelf))
                lstWaitingHere.push_back(idServer);
        const CMutexGuard oGuard(m_oMutex);
        for (CDeliveryOwed* pOwed = m_pFirstOwed; pOwed; pOwed = pOwed->m_stOfUses.pNext)
            if (pOwed->m_pLane && std::find(lstWaitingHere.begin(), lstWaitingHere.end(), pOwed->server()) !=
                                      lstWaitingHere.end())
                pOwed->m_bPassedOver = true;
        while (awaited() > 0 && (lstToAsk = unseenServers()).empty())
            m_oEnded.wait();
        if (lstToAsk.empty())
            return;
    }
}

CHolders CDeviceUses::unseenServers()
{
    CHolders lstServers;
    for (CDeliveryOwed* pOwed = m_pFirstOwed; pOwed; pOwed = pOwed->m_stOfUses.pNext) {
        const std::thread::id idServer = pOwed->server();
        if (idServer == std::thread::id() || pOwed->m_bSeen || !isAwaited(*pOwed))
            continue;
        pOwed->m_bSeen = true;
        if (std::find(lstServers.begin(), lstServers.end(), idServer) == lstServers.end())
            lstServers.push_back(idServer);
    }
    return lstServers;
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

// As awaited counts them.
void CDeviceUses::holders(std::thread::id idWaiter, CHolders& lstHolders) const
{
    const CMutexGuard oGuard(m_oMutex);
    for (const CDeviceUse* pUse = m_pFirst; pUse; pUse = pUse->m_stLinks.pNext)
        if (pUse->m_idThread != idWaiter)
            lstHolders.push_back(pUse->m_idThread);
    // One not queued yet is in the hands of a thread that holds a use of the device meanwhile.
    for (const CDeliveryOwed* pOwed = m_pFirstOwed; pOwed; pOwed = pOwed->m_stOfUses.pNext) {
        const std::thread::id idServer = pOwed->server();
        if (idServer != std::thread::id() && idServer != idWaiter)
            lstHolders.push_back(idServer);
    }
}

size_t CDeviceUses::awaited() const
{
    size_t uHere = 0;
    for (const CDeviceUse* pUse = s_pInnermost; pUse; pUse = pUse->m_pOuter)
        uHere += &pUse->m_oUses == this ? 1 : 0;
    for (const CDeliveryOwed* pOwed = m_pFirstOwed; pOwed; pOwed = pOwed->m_stOfUses.pNext)
        uHere += isAwaited(*pOwed) ? 0 : 1;
    return m_uUnderWay - uHere;
}

// Not those on this thread's own lane, which it could not deliver meanwhile, nor those passed over.
bool CDeviceUses::isAwaited(const CDeliveryOwed& oOwed)
{
    return !oOwed.m_bPassedOver && !(s_pLane && oOwed.m_pLane == s_pLane);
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
    ++oUses.m_uUnderWay;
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
    s_pLane = &oLane;
    oLane.m_idServer = std::this_thread::get_id();
}

CDeliveryLane::CServing::~CServing()
{
    s_pLane = nullptr;
}

} // namespace ns_QrnSDK
