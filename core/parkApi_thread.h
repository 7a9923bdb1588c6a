#pragma once

#include "base/jthread.h"

namespace ns_QrnSDK {

// Renews one device's subscription, often enough that one lost renewal does not end it.
class CParkApiThread : public JThread
{
public:
    explicit CParkApiThread(CClock::duration tInterval = std::chrono::seconds(30)) : m_tInterval(tInterval) {}
    ~CParkApiThread() override { Stop(); }

    // Before Start.
    void addDeviceInfo(void* lpUserID) { m_lpUserID = lpUserID; }

private:
    void* Thread() override;

    const CClock::duration m_tInterval;
    void* m_lpUserID = nullptr;
};

} // namespace ns_QrnSDK
