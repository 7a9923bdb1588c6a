/*
 * Puts the socket thread and the lock classes through their rules for starting, stopping, waiting
 * and refusing misuse. Each thread test hands CWorker a lambda as its body, then starts, stops or
 * closes it from the test's own thread and checks the return codes. What passes between the two
 * threads is the entry count and the thread's return value. The lock tests call the classes
 * directly, and the guard test runs its steps inside endsInTime, since a failure there may be a
 * hang.
 */
#include <atomic>

#include "base/socket_thread.h"
#include "tests/support/helpers.h"

namespace {

using namespace ns_QrnSDK;
using namespace std::chrono_literals;

class CWorker : public CSocketThread
{
public:
    using CSocketThread::Sleep;
    using CSocketThread::WaitForWork;
    using CSocketThread::WaitReadable;
    using CSocketThread::Wake;

    explicit CWorker(std::function<void(CWorker&)> fnBody) : m_fnBody(std::move(fnBody)) {}
    // The stop has to be made here: once this destructor is done, m_fnBody and this class's
    // Thread() are gone, and a body still running would use them.
    ~CWorker() override { Stop(); }

    std::atomic<int> m_dwEntries = 0;

private:
    void* Thread() override
    {
        // Counted before the body runs, so a body sees 1 on its first entry.
        ++m_dwEntries;
        m_fnBody(*this);
        // A value that is not null, so a test can tell a body that returned from one that has not.
        return this;
    }

    std::function<void(CWorker&)> m_fnBody;
};

TEST(Thread, StartsOnceAndClosesOnce)
{
    CWorker oWorker([](CWorker& oSelf) { oSelf.Sleep(24h); });
    EXPECT_EQ(oWorker.Close(), -4);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(oWorker.Start(), 0);
        EXPECT_TRUE(oWorker.IsRunning());
        EXPECT_EQ(oWorker.Start(), -5);
        EXPECT_EQ(oWorker.GetReturnValue(), nullptr);
        EXPECT_EQ(oWorker.Close(), 0);
        EXPECT_FALSE(oWorker.IsRunning());
        EXPECT_EQ(oWorker.Close(), -4);
    }
    oWorker.Stop();
    // One entry for each of the two rounds; the Start refused with -5 added none.
    EXPECT_EQ(oWorker.m_dwEntries, 2);
}

TEST(Thread, StopEndsEveryKindOfWaitAndWaitsForTheBody)
{
    const std::function<void(CWorker&)> afnWaits[] = {
        [](CWorker& oSelf) { EXPECT_FALSE(oSelf.Sleep(24h)); },
        [](CWorker& oSelf) { EXPECT_FALSE(oSelf.WaitForWork()); },
        [](CWorker& oSelf) { EXPECT_FALSE(oSelf.WaitReadable(-1)); },
    };
    for (const auto& fnWait : afnWaits) {
        CWorker oWorker(fnWait);
        ASSERT_EQ(oWorker.Start(), 0);
        // Lets Stop meet a body that has been entered. The wait itself may not have begun yet, and
        // must end in that case too.
        ASSERT_TRUE(eventually([&] { return oWorker.m_dwEntries == 1; }));
        EXPECT_EQ(oWorker.Stop(), 0);
        // Checked without polling: the value is there as soon as Stop returns, so Stop waited for
        // the body.
        EXPECT_EQ(oWorker.GetReturnValue(), &oWorker);
    }
}

TEST(Thread, WakeBeforeTheWaitIsNotLostAndABodyMayStopItself)
{
    CWorker oWorker([](CWorker& oSelf) {
        // Nobody is waiting at this point, so the wake must be remembered for the wait on the next
        // line.
        oSelf.Wake();
        EXPECT_TRUE(oSelf.WaitForWork());
        // Called on the worker's own thread, where waiting for the body to end would never finish.
        EXPECT_EQ(oSelf.Stop(), 0);
    });
    ASSERT_EQ(oWorker.Start(), 0);
    EXPECT_TRUE(eventually([&] { return oWorker.GetReturnValue() != nullptr; }));
}

TEST(Thread, BodyIsEnteredAgainAfterAnException)
{
    // Declared before the worker and so destroyed after it: the log is still captured while the
    // worker's destructor stops the thread.
    const CLogCapture oLog;
    CWorker oWorker([](CWorker& oSelf) {
        // The first entry throws at count 1; the second sees 2 and returns, which ends the thread
        // with the count at 2.
        if (oSelf.m_dwEntries == 1)
            throw std::bad_alloc();
    });
    ASSERT_EQ(oWorker.Start(), 0);
    ASSERT_TRUE(eventually([&] { return !oWorker.IsRunning(); }));
    EXPECT_EQ(oWorker.m_dwEntries, 2);
    EXPECT_TRUE(oLog.has("out of memory"));
}

TEST(Locks, WorkOnlyAfterOneInit)
{
    JMutex oMutex;
    JCond oCond;
    EXPECT_EQ(oMutex.Lock(), -2);
    EXPECT_EQ(oCond.Init(nullptr), -3);
    EXPECT_EQ(oCond.Init(&oMutex), -3);
    ASSERT_EQ(oMutex.Init(), 0);
    ASSERT_EQ(oCond.Init(&oMutex), 0);
    EXPECT_EQ(oMutex.Init(), -1);
    EXPECT_EQ(oCond.Init(&oMutex), -1);

    // The condition is waited on with its mutex held.
    const CMutexGuard oGuard(oMutex);
    const CClock::time_point tStart = CClock::now();
    EXPECT_EQ(oCond.timeWait(20), ETIMEDOUT);
    EXPECT_GE(CClock::now() - tStart, 20ms);
}

TEST(Locks, GuardRefusedOverItsOwnThreadsHoldLeavesThatHoldWhole)
{
    // Static, since a thread that hangs is left behind.
    static CRWLock s_oLock;
    static JMutex s_oMutex;
    s_oMutex.Init(); // or, when the test is repeated, already done
    endsInTime([] {
        // The second round takes both locks again, which works only if the first round's refusals
        // left them to be released once, by their holders.
        for (int i = 0; i < 2; ++i) {
            const CWriteGuard oHeld(s_oLock);
            EXPECT_THROW(CWriteGuard{s_oLock}, std::system_error);
            EXPECT_THROW(CReadGuard{s_oLock}, std::system_error);
            const CMutexGuard oMutexHeld(s_oMutex);
            EXPECT_THROW(CMutexGuard{s_oMutex}, std::system_error);
        }
    });
    // Another thread finds both free, and so not released twice.
    endsInTime([] {
        const CWriteGuard oWrite(s_oLock);
        const CMutexGuard oMutex(s_oMutex);
    });
    endsInTime([] {
        const CReadGuard oRead(s_oLock);
        const CReadGuard oAgain(s_oLock);
    });
}

} // namespace
