#pragma once

#include <list>
#include <optional>

#include "base/single_thread.h"
#include "core/device.h"

namespace ns_QrnSDK {

// One attempt. 0 asks for another; anything else ends the device's reconnection.
using VELORAK_DeviceReconnectCallBack_PF = int (*)(void* lpUserID, void* lpUserData);

// Gives the lost devices an attempt each, in turn, until they are back.
//
// Its attempts call the application, which may be waiting for the very thread that switches reconnection
// off. So that does not end this thread, but leaves it idle until VELORAK_Cleanup.
class CParkDeviceReconnectThread final : public JThread, public CSingleThread<CParkDeviceReconnectThread>
{
public:
    static constexpr char kNotStarted[] = "Device Reconnect report Thread not start";
    static constexpr char kNotClosed[] = "Device Reconnect Report thread not close";

    // The seconds before each attempt.
    static inline std::atomic<uint32_t> m_udwRecWaitTime = 0;

    CParkDeviceReconnectThread() : JThread(EStack::Application) {}
    ~CParkDeviceReconnectThread() override { Stop(); }

    // Null switches it off: the queue is dropped, and takes no more.
    int setParkDeviceReconnectCallBack(VELORAK_DeviceReconnectCallBack_PF pfnAttempt);
    // VELORAK_E_NOT_PRESENT while it is off.
    int reportDeviceReconnectEvent(CVELORAKice& oDevice, void* lpUserData);
    int deleteDeviceReconnectEvent(void* lpUserID);

private:
    struct tagEntry
    {
        uint64_t ullTicket;
        CDeviceRef pDevice; // held so that no later login can get this user ID
        void* lpUserData;
    };

    void* Thread() override;
    std::optional<tagEntry> firstEntry() const;
    bool isFirst(const tagEntry& stEntry) const;
    bool awaitTurn(const tagEntry& stEntry, CClock::time_point tDue);
    void endTurn(const tagEntry& stEntry, bool bAgain);

    std::atomic<VELORAK_DeviceReconnectCallBack_PF> m_pfnAttempt = nullptr;

    mutable CRWLock m_oQueueLock;   // guards all below, and changes of m_pfnAttempt
    std::list<tagEntry> m_lstQueue; // An entry stays first throughout its turn, where a logout can find it.
    uint64_t m_ullLastTicket = 0;
};

} // namespace ns_QrnSDK
