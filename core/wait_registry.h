// Who waits for whom among the threads that call or run the library, so that no wait closes a cycle.
#pragma once

#include <functional>
#include <thread>
#include <vector>

namespace ns_QrnSDK {

// The threads that hold what a waiter waits for, and would have to let go of it for the wait to end. Those of
// the waiter itself are left out: a thread never waits for what it holds.
using CHolders = std::vector<std::thread::id>;
using CFindHolders = std::function<void(std::thread::id idWaiter, CHolders& lstHolders)>;

// A wait of this thread, recorded for as long as this lives, unless it would close a cycle: the holders of
// what it waits for, what those wait for, and so on, lead back to this thread. Then it is refused, and the
// caller waits for nothing and fails at once, so that of the threads that would wait for each other, the one
// that came last gives way.
//
// Recorded before the thread changes anything that the wait belongs to, and held until it has waited, so
// that no other thread closes a cycle through it unseen; but no longer, since a wait that has ended leads to
// none of its holders. A thread may record several; it waits for all. The holder finders run under the
// registry's one mutex, and may take only the innermost locks. They name a thread only while it holds what
// the wait is for, and from before it records a wait of its own, so that a cycle is seen whole by whichever
// of its waits came last; a hold that may begin while its thread already waits is checked as a wait is
// (holdClosesCycle).
class CRecordedWait
{
public:
    explicit CRecordedWait(CFindHolders fnHolders);
    ~CRecordedWait();
    CRecordedWait(const CRecordedWait&) = delete;
    CRecordedWait& operator=(const CRecordedWait&) = delete;

    // False when the wait would close a cycle.
    explicit operator bool() const { return m_bRecorded; }
    // Once the thread has waited, while the call that made the record goes on.
    void end();

private:
    friend class CWaitRegistry;

    const CFindHolders m_fnHolders;
    const std::thread::id m_idThread;
    bool m_bRecorded = false;
};

// For a hold that has just passed to idHolder without a wait of its own, while others may wait for it:
// whether the recorded waits of idHolder now lead back to it, as they would for a wait that it recorded. The
// holder finders must name the new hold already. The thread that would then wait for a thread that waits for
// it has to let the hold go.
bool holdClosesCycle(std::thread::id idHolder);

} // namespace ns_QrnSDK
