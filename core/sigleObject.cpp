#include "core/sigleObject.h"

#include <algorithm>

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

CDeviceRef CSingleObject::findDeviceAt(const std::string& strAddress, int dwPort) const
{
    const CReadGuard oGuard(m_oDeviceLock);
    for (auto [it, itEnd] = m_mapByAddress.equal_range(strAddress); it != itEnd; ++it)
        if (dwPort == 0 || it->second->getLoginInfo().m_dwPort == dwPort)
            return shareRef(*it->second);
    return nullptr;
}

void CSingleObject::addDevice(CVELORAKice& oDevice)
{
    const CLoginInfo oLogin = oDevice.getLoginInfo();
    // Built first, so that running out of memory leaves the device in neither map.
    decltype(m_mapByAddress) mapEntry = {{oLogin.m_strDevIP, &oDevice}};
    const CWriteGuard oGuard(m_oDeviceLock);
    m_mapDevices.emplace(&oDevice, shareRef(oDevice));
    // A push names no port, so the earliest login at its sender's address takes it; the login succeeds all
    // the same, as a device may answer at two ports.
    if (const auto itEarlier = m_mapByAddress.find(oLogin.m_strDevIP); itEarlier != m_mapByAddress.end())
        LOG_ERROR("Login warning, IP : %s, port : %d, userID : %p. Its events go to userID : %p, logged in "
                  "earlier at port : %d, since a device's events are known by their address alone",
                  oLogin.m_strDevIP.c_str(), oLogin.m_dwPort, static_cast<void*>(&oDevice),
                  static_cast<void*>(itEarlier->second), itEarlier->second->getLoginInfo().m_dwPort);
    m_mapByAddress.merge(mapEntry);
}

CSingleObject::tagTakenDevice CSingleObject::takeDevice(void* lpUserID)
{
    tagTakenDevice stTaken;
    const CWriteGuard oGuard(m_oDeviceLock);
    stTaken.stDevice = m_mapDevices.extract(lpUserID);
    // A device has one address entry, which addDevice made.
    const auto itAddress = std::find_if(m_mapByAddress.begin(), m_mapByAddress.end(),
                                        [&](const auto& stEntry) { return stEntry.second == lpUserID; });
    if (itAddress != m_mapByAddress.end())
        stTaken.stAddress = m_mapByAddress.extract(itAddress);
    return stTaken;
}

void CSingleObject::putBack(tagTakenDevice stTaken)
{
    const CWriteGuard oGuard(m_oDeviceLock);
    m_mapDevices.insert(std::move(stTaken.stDevice));
    if (!stTaken.stAddress.empty())
        m_mapByAddress.insert(std::move(stTaken.stAddress));
}

void CSingleObject::releaseAllDevices()
{
    decltype(m_mapDevices) mapDevices;
    {
        const CWriteGuard oGuard(m_oDeviceLock);
        mapDevices.swap(m_mapDevices);
        m_mapByAddress.clear();
    }
    // Offline, so that no renewal under way follows its failure with more requests. All threads are told
    // before any is waited for, so that they end side by side.
    for (const auto& [lpUserID, pDevice] : mapDevices) {
        pDevice->setDevOnline(false);
        pDevice->closeParkApiThread();
    }
    for (const auto& [lpUserID, pDevice] : mapDevices)
        pDevice->stopParkApiThread();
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
