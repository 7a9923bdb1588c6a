#pragma once

#include <set>
#include <vector>

#include "base/function_ref.h"
#include "base/rwlock.h"

namespace ns_QrnSDK {

// The devices that a worker thread looks after. It holds user IDs, and no references.
class CDeviceSet
{
public:
    // Each 0 or -1.
    int findDevice(void* lpUserID) const;
    int addDevice(void* lpUserID);
    int deleteDevice(void* lpUserID);

protected:
    // How the log says that a device is here already, and that it is not.
    CDeviceSet(const char* pszPresent, const char* pszAbsent)
        : m_pszPresent(pszPresent), m_pszAbsent(pszAbsent)
    {}

    std::vector<void*> devices() const;
    bool holds(void* lpUserID) const;
    // If it is still here, lets fnStays decide, under the lock, whether it stays.
    void review(void* lpUserID, CFunctionRef<bool()> fnStays);

private:
    const char* const m_pszPresent;
    const char* const m_pszAbsent;

    mutable CRWLock m_oLock; // guards m_setDevices
    std::set<void*> m_setDevices;
};

} // namespace ns_QrnSDK
