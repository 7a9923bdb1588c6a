#include "core/device_uses.h"

#include <utility>

#include "base/jthread.h"

namespace ns_QrnSDK {
namespace {

// The latest use that this thread holds, and through it the others.
thread_local const CDeviceUse* s_pInnermost = nullptr;

} // namespace

CDeviceUses::CDeviceUses()
{
    m_oMutex.Init();
    m_oEnded.Init(&m_oMutex);
}

bool CDeviceUses::enter(EDeviceUse eUse)
{
    const CMutexGuard oGuard(m_oMutex);
    if (m_bClosed)
        return false;
    ++m_uUnderWay;
    m_uDeliveries += eUse == EDeviceUse::Delivery ? 1 : 0;
    return true;
}

void CDeviceUses::leave(EDeviceUse eUse)
{
    const CMutexGuard oGuard(m_oMutex);
    --m_uUnderWay;
    m_uDeliveries -= eUse == EDeviceUse::Delivery ? 1 : 0;
    m_oEnded.broadcast();
}

size_t CDeviceUses::close()
{
    const CMutexGuard oGuard(m_oMutex);
    m_bClosed = true;
    return awaited();
}

void CDeviceUses::drain()
{
    const CMutexGuard oGuard(m_oMutex);
    while (awaited() > 0)
        m_oEnded.wait();
}

size_t CDeviceUses::awaited() const
{
    size_t uHere = 0;
    size_t uDeliveriesHere = 0;
    for (const CDeviceUse* pUse = s_pInnermost; pUse; pUse = pUse->m_pOuter)
        if (&pUse->m_oUses == this) {
            ++uHere;
            uDeliveriesHere += pUse->m_eUse == EDeviceUse::Delivery ? 1 : 0;
        }
    // The library's own threads run the callbacks, and one that closes could be what another waits for.
    const bool bInCallback = JThread::Current() != nullptr;
    return m_uUnderWay - uHere - (bInCallback ? m_uDeliveries - uDeliveriesHere : 0);
}

CDeviceUse::CDeviceUse(CDeviceUses& oUses, EDeviceUse eUse)
    : m_oUses(oUses), m_eUse(eUse), m_bAdmitted(oUses.enter(eUse))
{
    if (m_bAdmitted)
        m_pOuter = std::exchange(s_pInnermost, this);
}

CDeviceUse::~CDeviceUse()
{
    if (!m_bAdmitted)
        return;
    s_pInnermost = m_pOuter;
    m_oUses.leave(m_eUse);
}

} // namespace ns_QrnSDK
