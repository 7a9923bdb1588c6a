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
// Uses that the closing thread holds itself are not waited for; nor are deliveries whose thread is in a
// logout itself, as that logout may be waiting for the closer's own callback. Owed deliveries (see
// CDeliveryOwed) count as deliveries under way.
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

    // This thread's part in a logout, for as long as it lives: the deliveries that the thread holds are no
    // longer waited for, since what it waits for may be waiting for them.
    class CLogoutHere
    {
    public:
        CLogoutHere();
        ~CLogoutHere();
        CLogoutHere(const CLogoutHere&) = delete;
        CLogoutHere& operator=(const CLogoutHere&) = delete;
    };

private:
    friend class CDeviceUse;
    friend class CDeliveryOwed;
    friend class CDeliveryLane;

    // False once it is closed.
    bool enter(CDeviceUse& oUse);
    void leave(const CDeviceUse& oUse);
    void settle(const CDeliveryOwed& oOwed);
    // An owed delivery stands on a lane from now on.
    void queued(CDeliveryOwed& oOwed, CDeliveryLane& oLane, bool bInLogout);
    // The caller holds the mutex.
    size_t awaited() const;
    // Whether a delivery of that thread, so marked, may still call the application. The caller holds the
    // mutex.
    bool wantedBy(std::thread::id idThread, bool bInLogout, bool bPassedOver) const;
    static void markInLogout(bool bInLogout);
    // Of one delivery, whose flag the mutex guards.
    void mark(bool& bMarked, bool bInLogout);

    mutable JMutex m_oMutex; // guards all below; the innermost lock, never held across a request
    JCond m_oEnded;
    size_t m_uUnderWay = 0; // owed deliveries included
    size_t m_uInLogout = 0; // deliveries under way or owed whose thread is in a logout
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

    // For a delivery, just before it calls the application: false once a logout that does not wait for this
    // use has closed the device's uses, as one from a log callback on this thread does. No line may be
    // logged between this and the call.
    bool stillWanted() const;

private:
    friend class CDeviceUses;
    friend class CDeliveryOwed;

    CDeviceUses& m_oUses;
    const EDeviceUse m_eUse;
    const std::thread::id m_idThread = std::this_thread::get_id();
    bool m_bInLogout = false;       // guarded by the mutex of m_oUses
    bool m_bPassedOver = false;     // likewise: a drain ended without waiting for it
    tagLinks<CDeviceUse> m_stLinks; // in the list of m_oUses, guarded by its mutex
    CDeviceUse* m_pOuter = nullptr; // the use that this thread held before, if any
    const bool m_bAdmitted;         // after all that enter sets
};

// The delivery that the record of an answered push owes the application, from its answer to the end of its
// callback: a logout waits for it as for a use under way, so that nothing answered is lost. It travels with
// the record to the thread that makes the call, which the logout does not wait for while that thread is in a
// logout itself, as it cannot deliver meanwhile.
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
    friend class CDeliveryLane;

    // For the use that this thread holds, which lets no logout that waits for it return meanwhile.
    explicit CDeliveryOwed(const CDeviceUse& oUse);

    CDeviceUses* m_pUses = nullptr;
    CDeliveryLane* m_pLane = nullptr;   // set under the mutex of m_pUses
    bool m_bInLogout = false;           // guarded by the mutex of m_pUses
    bool m_bPassedOver = false;         // likewise: a drain ended without waiting for it
    tagLinks<CDeliveryOwed> m_stOfUses; // in the list of m_pUses, guarded by its mutex
    tagLinks<CDeliveryOwed> m_stOfLane; // in the list of m_pLane, guarded by its mutex
};

// The owed deliveries that one thread is to make, so that a logout on that thread releases the logouts that
// wait for them.
class CDeliveryLane
{
public:
    CDeliveryLane();
    CDeliveryLane(const CDeliveryLane&) = delete;
    CDeliveryLane& operator=(const CDeliveryLane&) = delete;

    // The lane of this thread, for as long as this lives.
    class CServing
    {
    public:
        explicit CServing(CDeliveryLane& oLane);
        ~CServing();
        CServing(const CServing&) = delete;
        CServing& operator=(const CServing&) = delete;
    };

private:
    friend class CDeliveryOwed;
    friend class CDeviceUses;

    void add(CDeliveryOwed& oOwed);
    void remove(CDeliveryOwed& oOwed);
    void markInLogout(bool bInLogout);

    // Guards the two below; taken before the mutex of a device's uses, and under nothing else.
    JMutex m_oMutex;
    CDeliveryOwed* m_pFirst = nullptr;
    bool m_bInLogout = false;
    std::atomic<std::thread::id> m_idServer{}; // the thread that makes its deliveries, once it runs
};

} // namespace ns_QrnSDK
