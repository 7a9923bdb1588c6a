// The work that is under way on a device, so that a logout can wait for its end.
#pragma once

#include <cstddef>
#include <thread>

#include "base/jcond.h"

namespace ns_QrnSDK {

// Counts the uses of one device that may send requests. Once it is closed it admits none, those under way
// start no further request, and the closer waits for them. Uses that the closing thread holds itself are not
// waited for.
class CDeviceUses
{
public:
    CDeviceUses();
    CDeviceUses(const CDeviceUses&) = delete;
    CDeviceUses& operator=(const CDeviceUses&) = delete;

    // False once it is closed.
    bool enter();
    void leave();
    // Admits no more. Returns how many are under way on other threads.
    size_t close();
    // After close: until those have ended.
    void drain();

    // Whether the innermost use that this thread holds is of a device that another thread has closed since.
    // The closer's own requests, its cancellation among them, still go out.
    static bool closedHere();

private:
    friend class CDeviceUse;

    size_t heldHere() const;

    JMutex m_oMutex; // guards all below; the innermost lock, never held across a request
    JCond m_oEnded;
    size_t m_uUnderWay = 0;
    bool m_bClosed = false;
    std::thread::id m_idCloser;
};

// One use for as long as it lives, if the device admitted it.
class CDeviceUse
{
public:
    explicit CDeviceUse(CDeviceUses& oUses);
    ~CDeviceUse();
    CDeviceUse(const CDeviceUse&) = delete;
    CDeviceUse& operator=(const CDeviceUse&) = delete;

    explicit operator bool() const { return m_bAdmitted; }

private:
    friend class CDeviceUses;

    CDeviceUses& m_oUses;
    const bool m_bAdmitted;
    const CDeviceUse* m_pOuter = nullptr; // the use that this thread held before, if any
};

} // namespace ns_QrnSDK
