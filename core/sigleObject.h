#pragma once

#include <atomic>
#include <map>
#include <unordered_map>

#include "base/rwlock.h"
#include "config/TransChanel_thread.h"
#include "core/device.h"

namespace ns_QrnSDK {

// The SDK context: all that exists between VELORAK_Init and VELORAK_Cleanup.
class CSingleObject
{
public:
    static constexpr int kDefaultKeepAliveWait = 15;
    static constexpr int kDefaultKeepAliveTries = 3;

    int getLastError() const { return m_dwLastError; }
    void setLastError(int dwCode) { m_dwLastError = dwCode; }

    // Devices. A user ID is only ever compared, so the application may pass anything.
    CDeviceRef getDeviceRef(void* lpUserID) const;
    static void releaseDeviceRef(CDeviceRef pDevice) { pDevice.reset(); }
    CDeviceRef findLogin(const CLoginInfo& oLogin) const;
    void addDevice(CVELORAKice& oDevice);
    // Hands over the map's reference; null when the user ID is unknown.
    CDeviceRef removeDevice(void* lpUserID);
    // Stops their renewals and frees them, without telling the devices.
    void releaseAllDevices();

    // Keep-alive
    void setKeepAliveParam(int dwWaitTime, int dwTrytimes);
    void getKeepAliveParam(int& dwWaitTime, int& dwTrytimes) const;

    // Serial channels
    CTransChanelMap& serialChanels() { return m_oSerialChanels; }
    int startTransChanelThread();
    void stopTransChanelThread() { m_pTransChanelThread.reset(); }

    // Which device a running query belongs to
    void insertDevQryHandle(void* lpHandle, CVELORAKice* pDevice);
    void eraseDevQryHandle(void* lpHandle);
    CDeviceRef getDeviceHandle(void* lpHandle) const;

private:
    std::atomic<int> m_dwLastError = 0;

    mutable CRWLock m_oDeviceLock; // guards m_mapDevices; taken before any lock of a device
    std::unordered_map<void*, CDeviceRef> m_mapDevices;

    std::atomic<int> m_dwKeepAliveWait = kDefaultKeepAliveWait;
    std::atomic<int> m_dwKeepAliveTries = kDefaultKeepAliveTries;

    CTransChanelMap m_oSerialChanels;
    std::unique_ptr<CNetTransChanelRevThread> m_pTransChanelThread;

    mutable CRWLock m_oQueryLock; // guards m_mapQueryDevices
    std::map<void*, CVELORAKice*> m_mapQueryDevices;
};

// Set before the first of our threads starts and cleared after the last has ended.
inline std::atomic<CSingleObject*> s_pSingleObj = nullptr;

// For our own threads. The application's hold a CContextLease.
inline CSingleObject& sdkContext()
{
    return *s_pSingleObj;
}

} // namespace ns_QrnSDK
