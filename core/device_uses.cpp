#include "core/device_uses.h"

#include <utility>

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

bool CDeviceUses::enter()
{
    const CMutexGuard oGuard(m_oMutex);
    if (m_bClosed)
        return false;
    ++m_uUnderWay;
    return true;
}

void CDeviceUses::leave()
{
    const CMutexGuard oGuard(m_oMutex);
    --m_uUnderWay;
    m_oEnded.broadcast();
}

size_t CDeviceUses::close()
{
    const CMutexGuard oGuard(m_oMutex);
    m_bClosed = true;
    m_idCloser = std::this_thread::get_id();
    return m_uUnderWay - heldHere();
}

void CDeviceUses::drain()
{
    const CMutexGuard oGuard(m_oMutex);
    while (m_uUnderWay > heldHere())
        m_oEnded.wait();
}

bool CDeviceUses::closedHere()
{
    if (!s_pInnermost)
        return false;
    CDeviceUses& oUses = s_pInnermost->m_oUses;
    const CMutexGuard oGuard(oUses.m_oMutex);
    return oUses.m_bClosed && oUses.m_idCloser != std::this_thread::get_id();
}

size_t CDeviceUses::heldHere() const
{
    size_t uCount = 0;
    for (const CDeviceUse* pUse = s_pInnermost; pUse; pUse = pUse->m_pOuter)
        uCount += &pUse->m_oUses == this ? 1 : 0;
    return uCount;
}

CDeviceUse::CDeviceUse(CDeviceUses& oUses) : m_oUses(oUses), m_bAdmitted(oUses.enter())
{
    if (m_bAdmitted)
        m_pOuter = std::exchange(s_pInnermost, this);
}

CDeviceUse::~CDeviceUse()
{
    if (!m_bAdmitted)
        return;
    s_pInnermost = m_pOuter;
    m_oUses.leave();
}

} // namespace ns_QrnSDK
