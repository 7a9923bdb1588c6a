#pragma once

#include <pthread.h>

#include "base/rwlock.h"

namespace ns_QrnSDK {

// The results of JMutex, JCond and JThread.
inline constexpr int kErrAlreadyInit = -1;
inline constexpr int kErrNotInit = -2;
inline constexpr int kErrCannotStart = -2;
inline constexpr int kErrBadMutex = -3;
inline constexpr int kErrNotRunning = -4;
inline constexpr int kErrAlreadyRunning = -5;

// Not recursive: a second Lock on the same thread returns EDEADLK. It locks nothing until Init has been
// called.
class JMutex
{
public:
    JMutex() = default;
    ~JMutex() { unInit(); }
    JMutex(const JMutex&) = delete;
    JMutex& operator=(const JMutex&) = delete;

    int Init();
    int unInit();
    // 0, kErrNotInit, or the error of the lock (EDEADLK when this thread holds it).
    int Lock();
    int Unlock();

private:
    friend class JCond;

    pthread_mutex_t m_stMutex = {};
    bool m_bInit = false;
};

using CMutexGuard = CLockGuard<JMutex, &JMutex::Lock, &JMutex::Unlock>;

} // namespace ns_QrnSDK
