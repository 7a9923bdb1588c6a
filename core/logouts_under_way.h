// Logouts of one user ID that overlap.
#pragma once

#include <map>
#include <optional>
#include <thread>

#include "base/jcond.h"
#include "core/device_uses.h"

namespace ns_QrnSDK {

// The logouts under way, so that one which finds the device already taken out waits for the one that took
// it: whichever returns, nothing that the first sends for the device is under way.
class CLogoutsUnderWay
{
    struct tagEntry
    {
        std::thread::id idThread;
        const CDeviceUses* pUses = nullptr; // once it has found the device
    };

public:
    CLogoutsUnderWay();
    CLogoutsUnderWay(const CLogoutsUnderWay&) = delete;
    CLogoutsUnderWay& operator=(const CLogoutsUnderWay&) = delete;

    // A logout of the user ID, under way for as long as this lives. It begins before the device is taken out
    // of the map, so that a logout which then misses the device finds this one.
    class CLogout
    {
    public:
        CLogout(CLogoutsUnderWay& oLogouts, void* lpUserID);
        ~CLogout();
        CLogout(const CLogout&) = delete;
        CLogout& operator=(const CLogout&) = delete;

        // For the logout that took the device out: the uses that it waits for.
        void found(const CDeviceUses& oUses);
        // For a logout that missed the device: it is no longer under way itself, and waits until those of
        // other threads have ended. Those of this thread are not waited for: they could not end meanwhile.
        // Nor is one that waits for a call that this thread is in, as from a log callback.
        void awaitOthers();

    private:
        void end();

        CLogoutsUnderWay& m_oLogouts;
        void* const m_lpUserID;
        std::optional<std::multimap<void*, tagEntry>::iterator> m_itEntry;
    };

    // The threads whose logouts of the user ID awaitOthers would wait for, as CRecordedWait asks.
    void holders(void* lpUserID, std::thread::id idWaiter, CHolders& lstHolders) const;

private:
    bool underWayElsewhere(void* lpUserID) const;
    // The caller holds the mutex.
    void holdersLocked(void* lpUserID, std::thread::id idWaiter, CHolders& lstHolders) const;

    // Guards m_mapUnderWay; never held across a request, and taken before the mutex of a device's uses.
    mutable JMutex m_oMutex;
    JCond m_oEnded;
    std::multimap<void*, tagEntry> m_mapUnderWay;
};

} // namespace ns_QrnSDK
