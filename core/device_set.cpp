/*
 * Keeps a set of user IDs behind a read-write lock, with lookups sharing the lock and changes
 * taking it alone.
 */
#include "core/device_set.h"

#include "base/bp_log.h"

namespace ns_QrnSDK {

int CDeviceSet::findDevice(void* lpUserID) const
{
    if (!holds(lpUserID))
        return -1;
    LOG_INFO("%s, userID : %p", m_pszPresent, lpUserID);
    return 0;
}

int CDeviceSet::addDevice(void* lpUserID)
{
    const CWriteGuard oGuard(m_oLock);
    // Adding the same ID twice gives 0, then -1, and leaves one entry.
    if (m_setDevices.insert(lpUserID).second)
        return 0;
    LOG_INFO("%s, userID : %p", m_pszPresent, lpUserID);
    return -1;
}

int CDeviceSet::deleteDevice(void* lpUserID)
{
    const CWriteGuard oGuard(m_oLock);
    if (m_setDevices.erase(lpUserID) != 0)
        return 0;
    LOG_INFO("%s, userID : %p", m_pszAbsent, lpUserID);
    return -1;
}

std::vector<void*> CDeviceSet::devices() const
{
    const CReadGuard oGuard(m_oLock);
    // A copy, so the caller can loop without the lock; an ID may be gone by its turn.
    return {m_setDevices.begin(), m_setDevices.end()};
}

bool CDeviceSet::holds(void* lpUserID) const
{
    const CReadGuard oGuard(m_oLock);
    return m_setDevices.count(lpUserID) != 0;
}

void CDeviceSet::review(void* lpUserID, CFunctionRef<bool()> fnStays)
{
    const CWriteGuard oGuard(m_oLock);
    // For an absent ID fnStays is not called at all.
    if (m_setDevices.count(lpUserID) != 0 && !fnStays())
        m_setDevices.erase(lpUserID);
}

} // namespace ns_QrnSDK
