#pragma once

#include <vector>

#include "base/single_thread.h"
#include "core/device.h"

namespace ns_QrnSDK {

// Ends the devices that were logged out on their own renewal thread. That thread cannot wait for its own end,
// and the reference that it holds may be the last: the device would be freed on it, its thread object with
// it, while the thread still runs. Here each such thread is joined, and only then the reference dropped.
// VELORAK_Cleanup releases this thread once nothing can hand it a device any more, and reaps what is left.
class CDeviceReaper final : public JThread, public CSingleThread<CDeviceReaper>
{
public:
    static constexpr char kNotStarted[] = "Device reaper thread not start";
    static constexpr char kNotClosed[] = "Device reaper thread not close";

    CDeviceReaper() { m_oMutex.Init(); }
    ~CDeviceReaper() override;

    // Takes a reference of a device whose renewal thread, the caller, has been closed. Without a reaper, for
    // want of memory or of a thread, the device is kept for good rather than freed under the thread.
    static void adopt(CVELORAKice& oDevice);

private:
    void* Thread() override;
    std::vector<CDeviceRef> take();
    // Joins each one's renewal thread, then drops the reference, which may be the last.
    static void reap(std::vector<CDeviceRef> lstDevices);

    JMutex m_oMutex; // guards m_lstDevices; the innermost lock, never held while a device is reaped
    std::vector<CDeviceRef> m_lstDevices;
};

} // namespace ns_QrnSDK
