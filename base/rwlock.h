#pragma once

#include <pthread.h>

#include <system_error>

namespace ns_QrnSDK {

// The guards below count the locks that their thread holds, so that the log can keep the application's
// callback out of all of them: a call from the callback then finds none of its own thread's locks taken, and
// takes each in the usual order. The log hands over the lines it held back once the last is released, unless
// the thread is unwinding an exception; noteLockReleased then lets a host that ends or cancels its thread in
// the callback unwind it (abi::__forced_unwind).
void noteLockTaken();
void noteLockReleased();

// Out of line, so that this rare path costs the inlined guards nothing.
[[noreturn]] void throwLockNotTaken(int dwError);

// Not recursive: a thread must not take it twice. Over its own write hold it is refused with EDEADLK.
class CRWLock
{
public:
    CRWLock() { InitRWLock(); }
    ~CRWLock() { DestroyRWLock(); }
    CRWLock(const CRWLock&) = delete;
    CRWLock& operator=(const CRWLock&) = delete;

    int InitRWLock()
    {
        pthread_rwlock_init(&m_stLock, nullptr);
        return 1;
    }
    int DestroyRWLock()
    {
        pthread_rwlock_destroy(&m_stLock);
        return 1;
    }

    int AcquireReadLock() { return pthread_rwlock_rdlock(&m_stLock); }
    int ReleaseReadLock() { return pthread_rwlock_unlock(&m_stLock); }
    int AcquireWriteLock() { return pthread_rwlock_wrlock(&m_stLock); }
    int ReleaseWriteLock() { return pthread_rwlock_unlock(&m_stLock); }

    static int MyWaitForSingleObject(void*) { return 1; }

private:
    pthread_rwlock_t m_stLock = {};
};

// A lock that cannot be taken, one that this thread holds already among them, throws std::system_error:
// going on as if it were held would release another guard's hold at the end.
//
// The destructor releases the lock first and may then let a host's thread cancellation through, so a guard
// belongs on the stack, where that unwind can pass, and not inside an object whose destructor is noexcept
// (std::optional's, for one).
template <typename Lock, int (Lock::*pfnAcquire)(), int (Lock::*pfnRelease)()>
class CLockGuard
{
public:
    explicit CLockGuard(Lock& oLock) : m_oLock(oLock)
    {
        if (const int dwRet = (m_oLock.*pfnAcquire)())
            throwLockNotTaken(dwRet);
        noteLockTaken();
    }
    ~CLockGuard() noexcept(false)
    {
        (m_oLock.*pfnRelease)();
        noteLockReleased();
    }
    CLockGuard(const CLockGuard&) = delete;
    CLockGuard& operator=(const CLockGuard&) = delete;

private:
    Lock& m_oLock;
};

using CReadGuard = CLockGuard<CRWLock, &CRWLock::AcquireReadLock, &CRWLock::ReleaseReadLock>;
using CWriteGuard = CLockGuard<CRWLock, &CRWLock::AcquireWriteLock, &CRWLock::ReleaseWriteLock>;

// A value that threads read and replace whole.
template <typename T>
class CShared
{
public:
    T load() const
    {
        const CReadGuard oGuard(m_oLock);
        return m_value;
    }
    void store(const T& value)
    {
        const CWriteGuard oGuard(m_oLock);
        m_value = value;
    }

private:
    mutable CRWLock m_oLock; // guards m_value
    T m_value{};
};

} // namespace ns_QrnSDK
