#pragma once

#include <atomic>

#include "VELORAKSDK.h"
#include "core/LapiBase.h"

namespace ns_QrnSDK {

// The system functions of a device. Each group of operations has a source file of its own.
class CSystemLAPI : public CLapiBase
{
public:
    // Subscription: the device is to push its events to our address and this port.
    int subscribe(uint16_t wListenerPort);
    int reNew();
    int unSubscribe();

    // Plate encryption
    int setPlateEncrypt(int32_t bEnable, int32_t dwMode, const char* pszPassword);
    int getPlateEncrypt(int32_t& bEnable, int32_t& dwMode);
    int setPlateEncryptPassword(const char* pszOldPassword, const char* pszNewPassword);
    int setPlateEncryptDefaults();

    // Identity
    int getDeviceInfo(tagVELORAKDeviceBaseInfo* pstInfo);

private:
    std::string subscriptionPath() const;

    std::atomic<int32_t> m_dwSubscriptionID = 0;
};

} // namespace ns_QrnSDK
