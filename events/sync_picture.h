#pragma once

#include <cstdlib>

#include "base/handles.h"
#include "base/jcond.h"
#include "velorak/vehicle.h"

namespace ns_QrnSDK {

// Where the listener hands a device's next picture to the trigger that waits for it. A trigger sets the flag
// to 1, sends its request, waits, uses the picture and sets the flag to 0; all that time the slot is its own.
class CSyncPicture
{
public:
    CSyncPicture();

    // Setting it to 1 fails while another trigger has the slot.
    bool setSyncPicFlag(int dwFlag);
    // 1 while a picture is awaited.
    int getSyncPicFlag() const;
    // 0, VELORAK_E_TIMEOUT, or VELORAK_E_FAILED when what came held no picture or a CRefusal or refuseSyncPic
    // cut it short.
    // Nothing is awaited afterwards.
    int waitSyncPic(CClock::duration tLimit);
    // The last picture that was taken. Only the next changes it.
    void getSyncPicData(tagVELORAKStructImageInfo** ppstPicture);

    // Ends the wait under way, and makes every later one fail at once: for a device whose pushes are no
    // longer received.
    void refuseSyncPic();

    // Ends the wait, whatever the text holds. VELORAK_E_NOT_PRESENT when there is none, or when the text
    // holds no picture: it is then not used, and is for the vehicle callback.
    int parseVehiclePicInfoData(const char* pszBuf);

    // While one lives, every wait, of any device, fails at once: so clean-up need not wait for them.
    class CRefusal
    {
    public:
        CRefusal();
        ~CRefusal();
        CRefusal(const CRefusal&) = delete;
        CRefusal& operator=(const CRefusal&) = delete;
    };

private:
    class CWaiting;
    enum class EState
    {
        Free,
        Awaited,
        Taken,
        Missed
    };

    void provideBuffer();
    void cutShort();
    // The caller holds the lock.
    void cutShortLocked();

    mutable JMutex m_oMutex; // guards all below
    JCond m_oArrival;
    EState m_eState = EState::Free;
    bool m_bRefused = false;
    tagVELORAKStructImageInfo m_stPicture = {};
    COwned<char, free> m_pcBuffer; // not before it is needed: most devices are never triggered
};

} // namespace ns_QrnSDK
