#pragma once

#include <optional>
#include <vector>

#include "VELORAKSDK.h"
#include "base/jcond.h"
#include "config/osd_records.h"
#include "core/LapiBase.h"

namespace ns_QrnSDK {

struct tagVELORAKUpgradeDevice
{
    int32_t UpgradeType;
};

// The system functions of a device. Each group of operations has a source file of its own.
class CSystemLAPI : public CLapiBase
{
public:
    // Subscription: the device is to push its events to our address and this port. A subscription that is
    // known is cancelled first, so that the device holds one at most. Each of the three is one step for the
    // device's subscriptions, whatever other threads do meanwhile. A cancellation that the device leaves
    // unanswered is sent again by each of them, until the device answers it or the subscription expires.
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
    // Of the record, these use szDeviceID alone.
    int getDeviceIDInfo(tagVELORAKVehiclesInfo* pstInfo);
    int setDeviceIDInfo(const tagVELORAKVehiclesInfo* pstInfo);

    // Time
    int getSystemTimeCfg(tagVELORAKSystemTimesInfo* pstTime);
    int setSyncTime(const tagVELORAKSystemTimesInfo* pstTime);

    // Network interface 1
    int GetNetworkConfig(tagVELORAKNetworkInterfaceInfo* pstInterface);
    int ModifyNetworkConfig(const tagVELORAKNetworkInterfaceInfo* pstInterface);

    // Reboot and firmware upgrade
    int reboot();
    int upgradeDevice(const tagVELORAKUpgradeDevice* pstUpgrade, std::string& strTaskNo);
    int uploadDevFirmware(const std::string& strFile, const std::string& strTaskNo);
    int upDateDevStatus(int32_t& dwStatus);

    // Lens, on-screen display and fill light
    int ctrlZoomFocus(int32_t dwCommand);
    int getOSDContentStyle(tagVELORAKOsdoldContentStyle* pstStyle);
    int setOSDContentStyle(const tagVELORAKOsdoldContentStyle* pstStyle);
    int getOSDContent(tagVELORAKOldOsdContent* pstContent);
    // VELORAK_E_INVALID_PARAM for a count that is larger than its list.
    int setOSDContent(const tagVELORAKOldOsdContent* pstContent);
    int lampCtrl(const tagVELORAKLampCtrlInfo* pstLamp);

private:
    struct tagSubscription
    {
        int32_t dwID = 0; // 0 when the device granted it without one
        CClock::time_point tExpiry;
    };

    static std::string subscriptionPath(int32_t dwID);
    // The caller holds m_oSubscriptionLock.
    int cancel(const tagSubscription& stSubscription);
    void retryCancellations();
    // The ID that a grant gives, 0 for one without.
    static int32_t grantedID(const CLapiReply& oReply);

    CRWLock m_oSubscriptionLock; // guards the three below, and is held across their requests
    std::optional<tagSubscription> m_oSubscription; // the one that the device granted, until it is cancelled
    std::vector<tagSubscription> m_lstUncancelled;  // the oldest first
    std::string m_strUnreadGrant; // a grant that came when memory was short, whose subscription is owed a
                                  // cancellation once it is read
};

} // namespace ns_QrnSDK
