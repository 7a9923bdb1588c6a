#include "core/parkApi_thread.h"

#include "core/sigleObject.h"

namespace ns_QrnSDK {

void* CParkApiThread::Thread()
{
    SetName("CParkApiThread");
    // Counted from the start of a renewal, so that a slow one does not push the next past the expiry.
    for (auto tLast = CClock::now(); Sleep(tLast + m_tInterval - CClock::now());) {
        tLast = CClock::now();
        // Never the last reference: whoever takes the device out of the map waits for our end before dropping
        // its own, or hands that wait to the reaper when it is this very thread.
        const CDeviceRef pDevice = sdkContext().getDeviceRef(m_lpUserID);
        if (!pDevice)
            break;
        const CDeviceUse oUse(pDevice->uses());
        if (!oUse)
            break;
        if (pDevice->getDevOnline())
            pDevice->reNew_V30();
    }
    return nullptr;
}

} // namespace ns_QrnSDK
