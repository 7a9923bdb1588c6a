// Logouts of one user ID that overlap.
#pragma once

#include <map>
#include <thread>

#include "base/jcond.h"
#include "core/device_uses.h"

namespace ns_QrnSDK {

// The logouts under way of each user ID, in the order in which they began. The first logs the device out;
// each later one waits for those before it to return, and then logs out what they left, if anything. So a
// logout is the holder of what a later one waits for from before its own first wait until it returns, and
// whichever returns, nothing that the first sends for the device is under way.
class CLogoutsUnderWay
{
    struct tagEntry
    {
        std::thread::id idThread;
        const CDeviceUses* pUses; // of the device that it found in the map, if any
    };
    using CEntries = std::multimap<void*, tagEntry>; // those of one user ID in the order they began

public:
    CLogoutsUnderWay();
    CLogoutsUnderWay(const CLogoutsUnderWay&) = delete;
    CLogoutsUnderWay& operator=(const CLogoutsUnderWay&) = delete;

    // A logout of the user ID, under way for as long as this lives. It begins before the logout records a
    // wait, and after it has looked the device up; pUses are that device's, which the caller holds while
    // this lives.
    class CLogout
    {
    public:
        CLogout(CLogoutsUnderWay& oLogouts, void* lpUserID, const CDeviceUses* pUses);
        ~CLogout();
        CLogout(const CLogout&) = delete;
        CLogout& operator=(const CLogout&) = delete;

        // Whether a logout of the user ID began before this one and is under way.
        bool followsAnother() const;
        // Whether that holds while this thread is in a call of the user ID: in that very logout, as from
        // its log callback, or in a request for the device. Then waiting for it could never end.
        bool followsAnotherInCall() const;
        // The threads of the earlier logouts, as CRecordedWait asks.
        void holders(CHolders& lstHolders) const;
        // Until the earlier ones have returned.
        void awaitEarlier() const;
        // The device that it found once the earlier ones had returned, held as the first one.
        void found(const CDeviceUses* pUses);

    private:
        // Calls fnVisit with each earlier entry until it returns true. The caller holds the mutex.
        template <typename Visit>
        bool anyEarlier(Visit fnVisit) const;

        CLogoutsUnderWay& m_oLogouts;
        const CEntries::iterator m_itEntry;
    };

private:
    // Guards m_mapUnderWay; never held across a request, and taken before the mutex of a device's uses.
    mutable JMutex m_oMutex;
    JCond m_oEnded;
    CEntries m_mapUnderWay;
};

} // namespace ns_QrnSDK
