#include "core/sigleObject.h"

namespace ns_QrnSDK {

CDeviceRef CSingleObject::getDeviceRef(void* lpUserID) const
{
    const CReadGuard oGuard(m_oDeviceLock);
    const auto it = m_mapDevices.find(lpUserID);
    return it != m_mapDevices.end() ? shareRef(*it->second) : nullptr;
}

CDeviceRef CSingleObject::findLogin(const CLoginInfo& oLogin) const
{
    const CReadGuard oGuard(m_oDeviceLock);
    for (const auto& [lpUserID, pDevice] : m_mapDevices)
        if (pDevice->getLoginInfo().isSameLogin(oLogin))
            return shareRef(*pDevice);
    return nullptr;
}

void CSingleObject::addDevice(CVELORAKice& oDevice)
{
    const CWriteGuard oGuard(m_oDeviceLock);
    m_mapDevices.emplace(&oDevice, shareRef(oDevice));
}

CDeviceRef CSingleObject::removeDevice(void* lpUserID)
{
    const CWriteGuard oGuard(m_oDeviceLock);
    auto entry = m_mapDevices.extract(lpUserID);
    return entry ? std::move(entry.mapped()) : nullptr;
}

void CSingleObject::releaseAllDevices()
{
    decltype(m_mapDevices) mapDevices;
    {
        const CWriteGuard oGuard(m_oDeviceLock);
        mapDevices.swap(m_mapDevices);
    }
    // Offline first, so that no renewal under way follows its failure with more requests.
    for (const auto& [lpUserID, pDevice] : mapDevices)
        pDevice->setDevOnline(false);
    for (const auto& [lpUserID, pDevice] : mapDevices)
        pDevice->stopParkApiThread();
}

void CSingleObject::setKeepAliveParam(int dwWaitTime, int dwTrytimes)
{
    m_dwKeepAliveWait = dwWaitTime;
    m_dwKeepAliveTries = dwTrytimes;
}

void CSingleObject::getKeepAliveParam(int& dwWaitTime, int& dwTrytimes) const
{
    dwWaitTime = m_dwKeepAliveWait;
    dwTrytimes = m_dwKeepAliveTries;
}

int CSingleObject::startTransChanelThread()
{
    m_pTransChanelThread = std::make_unique<CNetTransChanelRevThread>(m_oSerialChanels);
    return m_pTransChanelThread->BindAndStart();
}

void CSingleObject::insertDevQryHandle(void* lpHandle, CVELORAKice* pDevice)
{
    const CWriteGuard oGuard(m_oQueryLock);
    m_mapQueryDevices.emplace(lpHandle, pDevice);
}

void CSingleObject::eraseDevQryHandle(void* lpHandle)
{
    const CWriteGuard oGuard(m_oQueryLock);
    m_mapQueryDevices.erase(lpHandle);
}

CDeviceRef CSingleObject::getDeviceHandle(void* lpHandle) const
{
    const CReadGuard oGuard(m_oQueryLock);
    const auto it = m_mapQueryDevices.find(lpHandle);
    return it != m_mapQueryDevices.end() ? getDeviceRef(it->second) : nullptr;
}

} // namespace ns_QrnSDK
