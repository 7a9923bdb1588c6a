#include "config/TransChanel_map.h"

#include "base/bp_log.h"

namespace ns_QrnSDK {

CTransChanelMap::CTransChanelMap()
{
    m_oMutex.Init();
    m_oCallbackEnded.Init(&m_oMutex);
}

void CTransChanelMap::add(CNetTransChanel& oChanel)
{
    const CMutexGuard oGuard(m_oMutex);
    m_mapChanels.emplace(&oChanel, shareRef(oChanel));
}

CChanelRef CTransChanelMap::find(void* lpHandle) const
{
    const CMutexGuard oGuard(m_oMutex);
    const auto it = m_mapChanels.find(lpHandle);
    return it != m_mapChanels.end() ? shareRef(*it->second) : nullptr;
}

bool CTransChanelMap::remove(void* lpHandle)
{
    const CMutexGuard oGuard(m_oMutex);
    return m_mapChanels.erase(lpHandle) != 0;
}

CTransChanelMap::CChanels CTransChanelMap::removeAllOf(const CVELORAKice& oDevice)
{
    CChanels mapRemoved;
    const CMutexGuard oGuard(m_oMutex);
    for (auto it = m_mapChanels.begin(); it != m_mapChanels.end();) {
        const auto itChanel = it++;
        if (&itChanel->second->device() == &oDevice)
            mapRemoved.insert(m_mapChanels.extract(itChanel));
    }
    return mapRemoved;
}

void CTransChanelMap::awaitCallbackOf(void* lpHandle)
{
    awaitCallback([&](const CNetTransChanel& oChanel) { return &oChanel == lpHandle; });
}

void CTransChanelMap::awaitCallbacksOf(const CVELORAKice& oDevice)
{
    awaitCallback([&](const CNetTransChanel& oChanel) { return &oChanel.device() == &oDevice; });
}

void CTransChanelMap::callbackHolders(void* lpHandle, std::thread::id idWaiter, CHolders& lstHolders) const
{
    callbackHolder([&](const CNetTransChanel& oChanel) { return &oChanel == lpHandle; }, idWaiter,
                   lstHolders);
}

void CTransChanelMap::callbackHolders(const CVELORAKice& oDevice, std::thread::id idWaiter,
                                      CHolders& lstHolders) const
{
    callbackHolder([&](const CNetTransChanel& oChanel) { return &oChanel.device() == &oDevice; }, idWaiter,
                   lstHolders);
}

void CTransChanelMap::callbackHolder(CFunctionRef<bool(const CNetTransChanel&)> fnConcerns,
                                     std::thread::id idWaiter, CHolders& lstHolders) const
{
    const CMutexGuard oGuard(m_oMutex);
    if (awaitsCallback(fnConcerns, idWaiter))
        lstHolders.push_back(m_idCallbackThread);
}

void CTransChanelMap::awaitCallback(CFunctionRef<bool(const CNetTransChanel&)> fnConcerns)
{
    const std::thread::id idSelf = std::this_thread::get_id();
    {
        const CMutexGuard oGuard(m_oMutex);
        if (!awaitsCallback(fnConcerns, idSelf))
            return;
    }
    LOG_INFO("Waiting for the serial callback under way");
    const CMutexGuard oGuard(m_oMutex);
    while (awaitsCallback(fnConcerns, idSelf))
        m_oCallbackEnded.wait();
}

bool CTransChanelMap::awaitsCallback(CFunctionRef<bool(const CNetTransChanel&)> fnConcerns,
                                     std::thread::id idWaiter) const
{
    return m_pInCallback && m_idCallbackThread != idWaiter && fnConcerns(*m_pInCallback);
}

void CTransChanelMap::deliver(const std::string& strAddress, uint16_t wPort, std::string_view svBytes)
{
    for (const CChanelRef& pChanel : findByPeer(strAddress, wPort)) {
        if (!beginCallback(*pChanel))
            continue;
        pChanel->deliver(svBytes);
        endCallback();
    }
}

std::vector<CChanelRef> CTransChanelMap::findByPeer(const std::string& strAddress, uint16_t wPort) const
{
    std::vector<CChanelRef> lstFound;
    const CMutexGuard oGuard(m_oMutex);
    for (const auto& [lpHandle, pChanel] : m_mapChanels)
        if (pChanel->hasPeer(strAddress, wPort))
            lstFound.push_back(shareRef(*pChanel));
    return lstFound;
}

// False when the channel has been removed since it was found, perhaps by the callback before.
bool CTransChanelMap::beginCallback(CNetTransChanel& oChanel)
{
    const CMutexGuard oGuard(m_oMutex);
    if (m_mapChanels.count(&oChanel) == 0)
        return false;
    m_pInCallback = &oChanel;
    m_idCallbackThread = std::this_thread::get_id();
    return true;
}

void CTransChanelMap::endCallback()
{
    const CMutexGuard oGuard(m_oMutex);
    m_pInCallback = nullptr;
    m_oCallbackEnded.broadcast();
}

} // namespace ns_QrnSDK
