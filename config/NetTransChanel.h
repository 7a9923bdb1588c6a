#pragma once

#include <string_view>

#include "core/device.h"

namespace ns_QrnSDK {

// An open serial channel. Its address is the application's handle. It does not change once other threads
// can reach it, and it keeps its device alive.
class CNetTransChanel : public CRefObject
{
public:
    CNetTransChanel(CVELORAKice& oDevice, int32_t dwSerialNum, VELORAK_SerialDataCallBack_PF pfnData,
                    void* lpUserData)
        : m_pDevice(shareRef(oDevice)), m_dwSerialNum(dwSerialNum), m_pfnData(pfnData),
          m_lpUserData(lpUserData)
    {}

    void Init() {}
    void UnInit() {}

    CVELORAKice& device() const { return *m_pDevice; }

    // The forwarding entry, as the device accepted it.
    void setChanelInfo(const tagVELORAKSerialTrans* pstEntry) { m_stEntry = *pstEntry; }
    const tagVELORAKSerialTrans* getChanelInfo() const { return &m_stEntry; }

    bool hasPeer(const std::string& strAddress, uint16_t wPort) const;
    // One datagram to the peer. A failure is logged.
    bool send(std::string_view svBytes) const;
    // Calls the application, if it gave a callback.
    void deliver(std::string_view svBytes);

private:
    const CDeviceRef m_pDevice;
    const int32_t m_dwSerialNum;
    tagVELORAKSerialTrans m_stEntry = {};
    const VELORAK_SerialDataCallBack_PF m_pfnData;
    void* const m_lpUserData;
};

using CChanelRef = CRef<CNetTransChanel>;

} // namespace ns_QrnSDK
