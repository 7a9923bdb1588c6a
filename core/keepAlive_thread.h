#pragma once

#include <atomic>

#include "base/jthread.h"
#include "core/device.h"
#include "core/device_set.h"

namespace ns_QrnSDK {

// One device's turn in a cycle. It holds the device, so that no later login is judged by its answer.
class CKeepAliveDevice
{
public:
    explicit CKeepAliveDevice(void* lpUserID);

    // VELORAK_E_USERID_NOT_FOUND when it has been logged out.
    int keepAlive(uint32_t& udwSession) const;
    // Notes the outcome. False when the device is given up: it is then offline, and reported.
    bool judge(int dwResult, uint32_t udwSession, uint32_t udwTries) const;

private:
    bool giveUp(int32_t dwException, const char* pszReason = nullptr) const;

    void* const m_lpUserID;
    const CDeviceRef m_pDevice;
    std::string m_strUrl;
};

// Keeps the sessions of its devices alive, and drops those that it has to give up.
class CKeepAliveThread : public JThread, public CDeviceSet
{
public:
    static constexpr uint32_t kDefaultInterval = 15;
    static constexpr uint32_t kDefaultTries = 3;

    CKeepAliveThread() : CDeviceSet("The keep device is exist", "The keep device is not exit") {}
    ~CKeepAliveThread() override { Stop(); }

    // The seconds between the starts of two cycles, and the failures in a row that lose a device.
    void setConnectTime(uint32_t udwInterval, uint32_t udwTries);

private:
    void* Thread() override;
    void runCycle();

    std::atomic<uint32_t> m_udwInterval = kDefaultInterval;
    std::atomic<uint32_t> m_udwTries = kDefaultTries;
};

} // namespace ns_QrnSDK
