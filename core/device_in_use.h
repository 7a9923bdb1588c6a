// A device held for work that a logout must not outlive.
#pragma once

#include <optional>

#include "core/device.h"

namespace ns_QrnSDK {

// The device as one of its uses (see CDeviceUses), for as long as this lives: a logout waits for its end.
// Empty when there is no device, or its logout has begun. Taken before the check that the work is wanted
// and held through the work, so that no logout returns between them.
class CDeviceInUse
{
public:
    explicit CDeviceInUse(CDeviceRef pDevice, EDeviceUse eUse = EDeviceUse::Request)
        : m_pDevice(std::move(pDevice))
    {
        if (m_pDevice)
            m_oUse.emplace(m_pDevice->uses(), eUse);
    }

    explicit operator bool() const { return m_oUse && *m_oUse; }
    // See CDeviceUse::stillWanted.
    bool stillWanted() const { return m_oUse && m_oUse->stillWanted(); }
    CVELORAKice& operator*() const { return *m_pDevice; }
    CVELORAKice* operator->() const { return m_pDevice.get(); }

private:
    const CDeviceRef m_pDevice;
    std::optional<CDeviceUse> m_oUse; // after the reference, so that it ends first
};

} // namespace ns_QrnSDK
