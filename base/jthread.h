#pragma once

#include <pthread.h>

#include <optional>
#include <thread>

#include "base/jcond.h"
#include "base/jmutex.h"

namespace ns_QrnSDK {

// What a thread's stack holds.
enum class EStack
{
    // The library's own work, and the log callback: JThread::kLibraryStack.
    Library,
    // Also the application's callbacks, whose needs only the application knows: what the process gives any
    // thread.
    Application,
};

// The base of every worker thread. The body idles in Sleep or WaitForWork, which Close cuts short.
//
// A subclass calls Stop in its own destructor: by the time ours runs, the members that the body uses are
// gone.
class JThread
{
public:
    // The library's deepest use is 172 KiB, or 276 KiB with the larger frames of the address sanitizer: the
    // listener handing a device alarm, a record of 33 KiB that several frames hold, to its report thread. The
    // rest is margin, and room for a log callback. The process's static TLS comes on top, since glibc carves
    // it out of the stack.
    static constexpr size_t kLibraryStack = 512 * 1024;

    explicit JThread(EStack eStack = EStack::Library);
    virtual ~JThread();
    JThread(const JThread&) = delete;
    JThread& operator=(const JThread&) = delete;

    // 0, kErrAlreadyRunning or kErrCannotStart. A stopped thread can be started again, but not by itself.
    int Start();
    // Asks the body to end, without waiting for it. 0, or kErrNotRunning when there is nothing to close.
    int Close();
    // Close, then waits for the body to return. Called by the body itself it cannot wait, and leaves that to
    // the next Start or Stop from another thread: until then the object must not be destroyed.
    int Stop();

    bool IsRunning();
    // The thread that runs the body, until the body has returned; else none.
    std::thread::id BodyThread();
    // Null until the body has returned.
    void* GetReturnValue();

    // The object whose body the calling thread runs; null on the application's threads.
    static JThread* Current();

protected:
    // An exception that escapes is logged and the body entered again: a moment without memory must not
    // silence a lane for good.
    virtual void* Thread() = 0;
    // Called by Close, for a body that waits on something other than this class.
    virtual void OnClose() {}

    // The kernel keeps the first 15 characters.
    static void SetName(const char* pszName);

    // Each returns whether the thread is still to run. Only Close ends a Sleep early; WaitForWork also ends
    // at a Wake, including one that came since it last returned.
    bool Sleep(CClock::duration tDuration);
    bool WaitForWork(std::optional<CClock::time_point> tDeadline = std::nullopt);
    void Wake();

private:
    static void* TheThread(void* pThis);
    void join();

    const EStack m_eStack;
    JMutex m_oStartMutex; // guards m_hThread; taken before m_oRunMutex
    std::optional<pthread_t> m_hThread;

    JMutex m_oRunMutex; // guards all below
    JCond m_oCond;
    bool m_bRunning = false;
    bool m_bOpen = false; // started and not closed since, whether or not the body has returned
    bool m_bWoken = false;
    void* m_pReturn = nullptr;
    std::thread::id m_idBody;
};

} // namespace ns_QrnSDK
