#pragma once

#include <atomic>
#include <memory>

#include "base/bp_log.h"
#include "base/immortal.h"
#include "base/jthread.h"
#include "velorak/errors.h"

namespace ns_QrnSDK {

// Gives a thread class its one instance in the process, started on first use. The class names the log lines
// kNotStarted and kNotClosed.
//
// Nothing counts the users of an instance: release it only once whatever calls it has ended.
template <typename Worker>
class CSingleThread
{
public:
    // Null when it cannot be started; the next call tries again.
    static Worker* GetInstance()
    {
        StartInstance();
        return sm_pInstance;
    }

    // Starts the instance unless it runs: 0, or the code of the Start that failed.
    static int StartInstance()
    {
        const CWriteGuard oGuard(singleMutex());
        if (sm_pInstance)
            return 0;
        auto pWorker = std::make_unique<Worker>();
        const int dwRet = pWorker->Start();
        if (dwRet == 0)
            sm_pInstance = pWorker.release();
        else
            LOG_CRITICAL("%s", Worker::kNotStarted);
        return dwRet;
    }

    // Null unless it has been started.
    static Worker* PeekInstance() { return sm_pInstance; }
    // Whether the caller runs on the instance's thread, which cannot wait for what only that thread does.
    static bool isCurrent() { return JThread::Current() && JThread::Current() == PeekInstance(); }

    // Waits for the thread to end. 1, or 0 on that very thread, which cannot.
    static int ReleaseInstance()
    {
        if (isCurrent()) {
            LOG_CRITICAL("%s", Worker::kNotClosed);
            return 0;
        }
        const CWriteGuard oGuard(singleMutex());
        if (Worker* pWorker = sm_pInstance)
            pWorker->Stop();
        delete sm_pInstance.exchange(nullptr);
        return 1;
    }

private:
    // Lets one thread at a time create or release the instance.
    static CRWLock& singleMutex()
    {
        static CImmortal<CRWLock> sm_SingleMutex;
        return *sm_SingleMutex;
    }

    static inline std::atomic<Worker*> sm_pInstance = nullptr;
};

// Calls an operation of a thread's instance. VELORAK_E_NOT_PRESENT when there is none.
template <typename Worker, typename... Params, typename... Args>
int forwardTo(int (Worker::*pfnOperation)(Params...), Args&&... args)
{
    Worker* pWorker = Worker::PeekInstance();
    return pWorker ? (pWorker->*pfnOperation)(std::forward<Args>(args)...) : VELORAK_E_NOT_PRESENT;
}

} // namespace ns_QrnSDK
