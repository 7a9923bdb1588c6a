// A device held for work that a logout must not outlive.
#pragma once

#include <optional>
#include <utility>

#include "core/device.h"

namespace ns_QrnSDK {

// The record that this thread delivers for as long as this lives, whose delivery was owed (see CDeliveryOwed)
// from before a logout of its device that may have begun since.
class CDeliveringOwed
{
public:
    CDeliveringOwed(CVELORAKice* pDevice, const CDeliveryOwed& oOwed)
        : m_pOuterDevice(std::exchange(s_pDevice, oOwed ? pDevice : nullptr)),
          m_pOuterOwed(std::exchange(s_pOwed, oOwed ? &oOwed : nullptr))
    {}
    ~CDeliveringOwed()
    {
        s_pDevice = m_pOuterDevice;
        s_pOwed = m_pOuterOwed;
    }
    CDeliveringOwed(const CDeliveringOwed&) = delete;
    CDeliveringOwed& operator=(const CDeliveringOwed&) = delete;

    // The device of that record if it is the user ID's, else null.
    static CVELORAKice* deviceOf(void* lpUserID) { return s_pDevice == lpUserID ? s_pDevice : nullptr; }
    // Its delivery, while deviceOf gives a device.
    static const CDeliveryOwed& owed() { return *s_pOwed; }

private:
    static inline thread_local CVELORAKice* s_pDevice = nullptr;
    static inline thread_local const CDeliveryOwed* s_pOwed = nullptr;
    CVELORAKice* const m_pOuterDevice;
    const CDeliveryOwed* const m_pOuterOwed;
};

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

    // For a callback of the library's own that calls the application for a logged-in device alone: the
    // device of the record that this thread delivers, if it is the user ID's and its delivery owed; otherwise
    // pFound, as a delivery.
    CDeviceInUse(void* lpUserID, CDeviceRef pFound)
        : m_pDevice(std::move(pFound)), m_pOwed(CDeliveringOwed::deviceOf(lpUserID))
    {
        if (m_pOwed)
            m_pOwedDelivery = &CDeliveringOwed::owed();
        else if (m_pDevice)
            m_oUse.emplace(m_pDevice->uses(), EDeviceUse::Delivery);
    }

    explicit operator bool() const { return m_pOwed || (m_oUse && *m_oUse); }
    // See CDeviceUse::stillWanted and CDeliveryOwed::stillWanted.
    bool stillWanted() const
    {
        return m_pOwedDelivery ? m_pOwedDelivery->stillWanted() : m_oUse && m_oUse->stillWanted();
    }
    CVELORAKice& operator*() const { return m_pOwed ? *m_pOwed : *m_pDevice; }
    CVELORAKice* operator->() const { return &**this; }
    // While it is in use.
    CDeliveryOwed oweDelivery() const { return m_oUse ? m_oUse->oweDelivery() : CDeliveryOwed(); }

private:
    const CDeviceRef m_pDevice;
    // The delivery that it owes is what a logout waits for, and its record holds the device.
    CVELORAKice* const m_pOwed = nullptr;
    const CDeliveryOwed* m_pOwedDelivery = nullptr;
    std::optional<CDeviceUse> m_oUse; // after the reference, so that it ends first
};

} // namespace ns_QrnSDK
