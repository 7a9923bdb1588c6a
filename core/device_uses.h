// The work that is under way on a device, so that a logout can wait for its end.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

#include "base/jcond.h"
#include "base/links.h"
#include "core/wait_registry.h"

namespace ns_QrnSDK {

class CDeviceUse;
class CDeliveryOwed;
class CDeliveryLane;

enum class EDeviceUse
{
    Request,  // sends requests, each of which ends in a bounded time
    Delivery, // calls the application, which may wait for anything
};

// Counts the uses of one device: what may send requests, and what calls the application on its behalf. Once
// it is closed it admits none, those under way start no further request, and the closer waits for them.
// What the closing thread holds itself is not waited for: its own uses, and the owed deliveries (see
// CDeliveryOwed) that stand on its own lane, which are dropped instead. The others count as deliveries under
// way. A closer that would wait for a thread which waits for it is refused before it closes (CRecordedWait).
// What a drain waits for and the holders that the registry is given come from one rule (visitAwaited), so
// that the two never disagree.
class CDeviceUses
{
public:
    CDeviceUses();
    CDeviceUses(const CDeviceUses&) = delete;
    CDeviceUses& operator=(const CDeviceUses&) = delete;

    // Admits no more. Returns how many of those under way it waits for.
    size_t close();
    bool isClosed() const;
    // After close: until those have ended.
    void drain();

    // Whether the innermost request use that this thread holds is of a device that another thread has closed
    // since. The closer's own requests, its cancellation among them, still go out.
    static bool closedHere();
    // Whether that thread is in a call that sends for the device of these.
    bool requestHeldBy(std::thread::id idThread) const;

    // The threads whose uses a drain by idWaiter would wait for, as CRecordedWait asks.
    void holders(std::thread::id idWaiter, CHolders& lstHolders) const;

private:
    friend class CDeviceUse;
    friend class CDeliveryOwed;

    // False once it is closed.
    bool enter(CDeviceUse& oUse);
    void leave(const CDeviceUse& oUse);
    void settle(const CDeliveryOwed& oOwed);
    // An owed delivery stands on a lane from now on.
    void queued(CDeliveryOwed& oOwed, CDeliveryLane& oLane);
    // Calls fnVisit with the holder of each use and owed delivery that idWaiter would wait for: a
    // thread, or none for a record whose lane runs no thread yet. The caller holds the mutex.
    template <typename Visit>
    void visitAwaited(std::thread::id idWaiter, Visit fnVisit) const;
    // How many this thread would wait for. The caller holds the mutex.
    size_t awaited() const;
    // Whether a delivery by that thread may still call the application: not once that very thread has
    // closed the uses, which it did not wait for. The caller holds the mutex.
    bool wantedBy(std::thread::id idThread) const;

    mutable JMutex m_oMutex; // guards all below; the innermost lock, never held across a request
    JCond m_oEnded;
    bool m_bClosed = false;
    std::thread::id m_idCloser;
    CDeviceUse* m_pFirst = nullptr;        // the uses under way, of all threads
    CDeliveryOwed* m_pFirstOwed = nullptr; // the owed deliveries
};

// One use for as long as it lives, if the device admitted it.
class CDeviceUse
{
public:
    explicit CDeviceUse(CDeviceUses& oUses, EDeviceUse eUse = EDeviceUse::Request);
    ~CDeviceUse();
    CDeviceUse(const CDeviceUse&) = delete;
    CDeviceUse& operator=(const CDeviceUse&) = delete;

    explicit operator bool() const { return m_bAdmitted; }
    // For the record of an answered push, while this use is admitted and held by this thread.
    CDeliveryOwed oweDelivery() const;

    // For a delivery, just before it calls the application: false once a logout on this thread has closed
    // the device's uses, as one from a log callback on this thread does. No line may be logged between this
    // and the call.
    bool stillWanted() const;

private:
    friend class CDeviceUses;
    friend class CDeliveryOwed;

    CDeviceUses& m_oUses;
    const EDeviceUse m_eUse;
    const std::thread::id m_idThread = std::this_thread::get_id();
    tagLinks<CDeviceUse> m_stLinks; // in the list of m_oUses, guarded by its mutex
    CDeviceUse* m_pOuter = nullptr; // the use that this thread held before, if any
    const bool m_bAdmitted;         // after all that enter sets
};

// The delivery that the record of an answered push owes the application, from its answer to the end of its
// callback: a logout waits for it as for a use under way, so that nothing answered is lost. It travels with
// the record to the thread that makes the call, whose own logouts do not wait for it, as that thread cannot
// deliver meanwhile; the record is then dropped.
class CDeliveryOwed
{
public:
    CDeliveryOwed() = default;
    CDeliveryOwed(CDeliveryOwed&& oOther) noexcept;
    CDeliveryOwed& operator=(CDeliveryOwed&&) = delete;
    ~CDeliveryOwed();

    explicit operator bool() const { return m_pUses != nullptr; }
    // As CDeviceUse::stillWanted, for the thread that makes the delivery.
    bool stillWanted() const;
    // Where it waits to be delivered, once it stands where it stays until it ends.
    void queueOn(CDeliveryLane& oLane);

private:
    friend class CDeviceUse;
    friend class CDeviceUses;

    // For the use that this thread holds, which lets no logout that waits for it return meanwhile.
    explicit CDeliveryOwed(const CDeviceUse& oUse);
    // The thread of the lane where it stands, once it stands on one that runs; else none. The caller holds
    // the mutex of m_pUses.
    std::thread::id server() const;

    CDeviceUses* m_pUses = nullptr;
    CDeliveryLane* m_pLane = nullptr; // set under the mutex of m_pUses
    // Waited for by no logout: made on the closer's own thread once it had closed, or queued on the lane
    // of a thread whose waits led to a thread that waits for it. Guarded by the mutex of m_pUses.
    bool m_bPassedOver = false;
    tagLinks<CDeliveryOwed> m_stOfUses; // in the list of m_pUses, guarded by its mutex
};

// The owed deliveries that one thread is to make, so that a logout on that thread waits for none of them.
class CDeliveryLane
{
public:
    CDeliveryLane() = default;
    CDeliveryLane(const CDeliveryLane&) = delete;
    CDeliveryLane& operator=(const CDeliveryLane&) = delete;

    // Makes this thread the lane's, before it waits for anything: so it holds the records that stood there
    // before it ran without closing a cycle that no wait saw.
    class CServing
    {
    public:
        explicit CServing(CDeliveryLane& oLane);
        CServing(const CServing&) = delete;
        CServing& operator=(const CServing&) = delete;
    };

private:
    friend class CDeliveryOwed;
    friend class CDeviceUses;

    std::atomic<std::thread::id> m_idServer{}; // the thread that makes its deliveries, once it runs
};

} // namespace ns_QrnSDK
