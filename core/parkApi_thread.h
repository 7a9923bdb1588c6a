#pragma once

#include <atomic>

#include "base/jthread.h"

namespace ns_QrnSDK {

// Renews one device's subscription, often enough that one lost renewal does not end it.
class CParkApiThread : public JThread
{
public:
    // Read as each device is made. The tests shorten it.
    static inline std::atomic<CClock::duration> sm_tInterval{std::chrono::seconds(30)};

    explicit CParkApiThread(CClock::duration tInterval = sm_tInterval.load()) : m_tInterval(tInterval) {}
    ~CParkApiThread() override { Stop(); }

    // Before Start.
    void addDeviceInfo(void* lpUserID) { m_lpUserID = lpUserID; }

private:
    void* Thread() override;

    const CClock::duration m_tInterval;
    void* m_lpUserID = nullptr;
};

} // namespace ns_QrnSDK
