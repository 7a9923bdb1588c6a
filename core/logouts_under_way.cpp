#include "core/logouts_under_way.h"

#include "base/bp_log.h"

namespace ns_QrnSDK {

CLogoutsUnderWay::CLogoutsUnderWay()
{
    m_oMutex.Init();
    m_oEnded.Init(&m_oMutex);
}

CLogoutsUnderWay::CLogout::CLogout(CLogoutsUnderWay& oLogouts, void* lpUserID)
    : m_oLogouts(oLogouts), m_lpUserID(lpUserID)
{
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    m_itEntry = m_oLogouts.m_mapUnderWay.emplace(lpUserID, tagEntry{std::this_thread::get_id()});
}

void CLogoutsUnderWay::CLogout::found(const CDeviceUses& oUses)
{
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    (*m_itEntry)->second.pUses = &oUses;
    m_oLogouts.m_oEnded.broadcast();
}

CLogoutsUnderWay::CLogout::~CLogout()
{
    end();
}

void CLogoutsUnderWay::CLogout::end()
{
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    if (!m_itEntry)
        return;
    m_oLogouts.m_mapUnderWay.erase(*m_itEntry);
    m_itEntry.reset();
    m_oLogouts.m_oEnded.broadcast();
}

// Those that wait are under way no more, so two that missed the device never wait for each other.
void CLogoutsUnderWay::CLogout::awaitOthers()
{
    end();
    {
        const CMutexGuard oGuard(m_oLogouts.m_oMutex);
        if (!m_oLogouts.underWayElsewhere(m_lpUserID))
            return;
    }
    LOG_INFO("VELORAK_Logout. waiting for the logout under way, userID : %p", m_lpUserID);
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    while (m_oLogouts.underWayElsewhere(m_lpUserID))
        m_oLogouts.m_oEnded.wait();
}

bool CLogoutsUnderWay::underWayElsewhere(void* lpUserID) const
{
    CHolders lstHolders;
    holdersLocked(lpUserID, std::this_thread::get_id(), lstHolders);
    return !lstHolders.empty();
}

void CLogoutsUnderWay::holders(void* lpUserID, std::thread::id idWaiter, CHolders& lstHolders) const
{
    const CMutexGuard oGuard(m_oMutex);
    holdersLocked(lpUserID, idWaiter, lstHolders);
}

void CLogoutsUnderWay::holdersLocked(void* lpUserID, std::thread::id idWaiter, CHolders& lstHolders) const
{
    const auto [itFirst, itEnd] = m_mapUnderWay.equal_range(lpUserID);
    for (auto it = itFirst; it != itEnd; ++it) {
        const tagEntry& stEntry = it->second;
        if (stEntry.idThread != idWaiter && !(stEntry.pUses && stEntry.pUses->requestHeldBy(idWaiter)))
            lstHolders.push_back(stEntry.idThread);
    }
}

} // namespace ns_QrnSDK
