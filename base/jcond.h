#pragma once

#include <pthread.h>

#include <chrono>

#include "base/jmutex.h"

namespace ns_QrnSDK {

// Setting the time of day neither shortens nor stretches a wait on this clock.
using CClock = std::chrono::steady_clock;

// A condition variable on the monotonic clock. The caller of a wait holds the mutex given to Init.
class JCond
{
public:
    JCond() = default;
    ~JCond() { unInit(); }
    JCond(const JCond&) = delete;
    JCond& operator=(const JCond&) = delete;

    int Init(JMutex* pMutex);
    int unInit();

    int wait();
    // 0, or ETIMEDOUT.
    int timeWait(int dwMilliseconds);
    int waitUntil(CClock::time_point tDeadline);

    int signal() { return pthread_cond_signal(&m_stCond); }
    int broadcast() { return pthread_cond_broadcast(&m_stCond); }

private:
    pthread_cond_t m_stCond = {};
    bool m_bInit = false;
    JMutex* m_pMutex = nullptr;
};

} // namespace ns_QrnSDK
