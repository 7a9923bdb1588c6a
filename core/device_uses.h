// The work that is under way on a device, so that a logout can wait for its end.
#pragma once

#include <cstddef>

#include "base/jcond.h"

namespace ns_QrnSDK {

enum class EDeviceUse
{
    Request,  // sends requests, each of which ends in a bounded time
    Delivery, // calls the application, which may wait for anything
};

// Counts the uses of one device: what may send requests, and what calls the application on its behalf. Once
// it is closed it admits none, and the closer waits for those under way. Uses that the closing thread holds
// itself are not waited for; nor are deliveries when it closes from inside a callback of the library, since
// those could be waiting for it.
class CDeviceUses
{
public:
    CDeviceUses();
    CDeviceUses(const CDeviceUses&) = delete;
    CDeviceUses& operator=(const CDeviceUses&) = delete;

    // False once it is closed.
    bool enter(EDeviceUse eUse);
    void leave(EDeviceUse eUse);
    // Admits no more. Returns how many of those under way it waits for.
    size_t close();
    // After close: until those have ended.
    void drain();

private:
    friend class CDeviceUse;

    // The caller holds the mutex.
    size_t awaited() const;

    JMutex m_oMutex; // guards the three below; the innermost lock, never held across a request
    JCond m_oEnded;
    size_t m_uUnderWay = 0;
    size_t m_uDeliveries = 0; // of those under way
    bool m_bClosed = false;
};

// One use for as long as it lives, if the device admitted it.
class CDeviceUse
{
public:
    explicit CDeviceUse(CDeviceUses& oUses, EDeviceUse eUse = EDeviceUse::Request);
    ~CDeviceUse();
    CDeviceUse(const CDeviceUse&) = delete;
    CDeviceUse& operator=(const CDeviceUse&) = delete;

    explicit operator bool() const { return m_bAdmitted; }

private:
    friend class CDeviceUses;

    CDeviceUses& m_oUses;
    const EDeviceUse m_eUse;
    const bool m_bAdmitted;
    const CDeviceUse* m_pOuter = nullptr; // the use that this thread held before, if any
};

} // namespace ns_QrnSDK
