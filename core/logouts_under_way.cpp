#include "core/logouts_under_way.h"

#include "base/bp_log.h"

namespace ns_QrnSDK {

CLogoutsUnderWay::CLogoutsUnderWay()
{
    m_oMutex.Init();
    m_oEnded.Init(&m_oMutex);
}

CLogoutsUnderWay::CLogout::CLogout(CLogoutsUnderWay& oLogouts, void* lpUserID, const CDeviceUses* pUses)
    : m_oLogouts(oLogouts), m_itEntry([&] {
          const CMutexGuard oGuard(oLogouts.m_oMutex);
          return oLogouts.m_mapUnderWay.emplace(lpUserID, tagEntry{std::this_thread::get_id(), pUses});
      }())
{}

CLogoutsUnderWay::CLogout::~CLogout()
{
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    m_oLogouts.m_mapUnderWay.erase(m_itEntry);
    m_oLogouts.m_oEnded.broadcast();
}

template <typename Visit>
bool CLogoutsUnderWay::CLogout::anyEarlier(Visit fnVisit) const
{
    for (auto it = m_oLogouts.m_mapUnderWay.lower_bound(m_itEntry->first); it != m_itEntry; ++it)
        if (fnVisit(it->second))
            return true;
    return false;
}

bool CLogoutsUnderWay::CLogout::followsAnother() const
{
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    return anyEarlier([](const tagEntry&) { return true; });
}

bool CLogoutsUnderWay::CLogout::followsAnotherInCall() const
{
    const std::thread::id idSelf = std::this_thread::get_id();
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    const CDeviceUses* pOwnUses = m_itEntry->second.pUses;
    // The device that an earlier one took out of the map was in it when that one began, and so either this
    // one found it too or the earlier one did.
    return anyEarlier([&](const tagEntry& stEarlier) {
        return stEarlier.idThread == idSelf || (pOwnUses && pOwnUses->requestHeldBy(idSelf)) ||
               (stEarlier.pUses && stEarlier.pUses->requestHeldBy(idSelf));
    });
}

void CLogoutsUnderWay::CLogout::holders(CHolders& lstHolders) const
{
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    anyEarlier([&](const tagEntry& stEarlier) {
        lstHolders.push_back(stEarlier.idThread);
        return false;
    });
}

void CLogoutsUnderWay::CLogout::awaitEarlier() const
{
    if (!followsAnother())
        return;
    LOG_INFO("VELORAK_Logout. waiting for the logout under way, userID : %p", m_itEntry->first);
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    while (anyEarlier([](const tagEntry&) { return true; }))
        m_oLogouts.m_oEnded.wait();
}

void CLogoutsUnderWay::CLogout::found(const CDeviceUses* pUses)
{
    const CMutexGuard oGuard(m_oLogouts.m_oMutex);
    m_itEntry->second.pUses = pUses;
}

} // namespace ns_QrnSDK
