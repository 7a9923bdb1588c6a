/*
 * Carries a device from the renewal thread that calls adopt, through a list under a mutex, to a
 * worker that joins that thread and then drops the reference. The destructor reaps whatever
 * arrived too late for the worker.
 */
#include "core/device_reaper.h"

#include <new>
#include <utility>

namespace ns_QrnSDK {

CDeviceReaper::~CDeviceReaper()
{
    Stop();
    reap(take()); // those handed over after the body's last look
}

void CDeviceReaper::adopt(CVELORAKice& oDevice)
{
    try {
        if (CDeviceReaper* pReaper = GetInstance()) {
            {
                const CMutexGuard oGuard(pReaper->m_oMutex);
                pReaper->m_lstDevices.push_back(shareRef(oDevice));
            }
            pReaper->Wake();
            return;
        }
    } catch (const std::bad_alloc&) {
    }
    // Reached when GetInstance gave null or memory ran out. No CDeviceRef stands for this count,
    // so nothing here lowers it again.
    oDevice.addRef();
    LOG_CRITICAL("Device reaper not start, the device is kept, userID : %p", static_cast<void*>(&oDevice));
}

void* CDeviceReaper::Thread()
{
    SetName("DeviceReaper");
    do
        reap(take());
    while (WaitForWork());
    return nullptr;
}

std::vector<CDeviceRef> CDeviceReaper::take()
{
    const CMutexGuard oGuard(m_oMutex);
    return std::exchange(m_lstDevices, {});
}

void CDeviceReaper::reap(std::vector<CDeviceRef> lstDevices)
{
    for (CDeviceRef& pDevice : lstDevices) {
        pDevice->stopParkApiThread();
        pDevice.reset();
    }
}

} // namespace ns_QrnSDK
