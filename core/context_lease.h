#pragma once

#include "core/sigleObject.h"

namespace ns_QrnSDK {

// Keeps the SDK context alive for the length of an exported call. VELORAK_Cleanup refuses new leases and
// waits for the rest, so no call, not even one from a callback, meets a half-dismantled library.
class CContextLease
{
public:
    CContextLease();
    ~CContextLease();
    CContextLease(const CContextLease&) = delete;
    CContextLease& operator=(const CContextLease&) = delete;

    // False when the library is not initialised, or is being cleaned up.
    explicit operator bool() const { return m_pContext != nullptr; }
    CSingleObject& operator*() const { return *m_pContext; }
    CSingleObject* operator->() const { return m_pContext; }

    static void admit();
    // Admits no new lease, and no new request (see requestsRefused); then waits for the leases under way.
    static void refuse();
    static void drain();
    static bool isHeldByThisThread();

private:
    CSingleObject* m_pContext = nullptr;
};

// Without a context there is nowhere to keep it.
void setLastError(int dwCode);

// VELORAK_E_NOT_INITIALIZED once VELORAK_Cleanup has begun; VELORAK_E_DEVICE_NOT_FOUND once the logout of the
// device whose use this thread holds has begun (see CDeviceUses); else 0. Work under way then ends with the
// request that it is waiting for and starts no other, so that the clean-up or the logout waits one request
// time-out at most.
int requestsRefused();

} // namespace ns_QrnSDK
