#include "core/parkReconnect_thread.h"

namespace ns_QrnSDK {
namespace {

// A device that refuses connections fails in no time.
constexpr std::chrono::seconds kPauseAfterFailure(1);

} // namespace

int CParkDeviceReconnectThread::setParkDeviceReconnectCallBack(VELORAK_DeviceReconnectCallBack_PF pfnAttempt)
{
    const CWriteGuard oGuard(m_oQueueLock);
    m_pfnAttempt = pfnAttempt;
    if (!pfnAttempt)
        m_lstQueue.clear();
    Wake();
    return 0;
}

int CParkDeviceReconnectThread::reportDeviceReconnectEvent(CVELORAKice& oDevice, void* lpUserData)
{
    const CWriteGuard oGuard(m_oQueueLock);
    if (!m_pfnAttempt)
        return VELORAK_E_NOT_PRESENT;
    LOG_INFO("report ParkDeviceReconnectThread, lpUserID:%p", static_cast<void*>(&oDevice));
    m_lstQueue.push_back({++m_ullLastTicket, shareRef(oDevice), lpUserData});
    Wake();
    return 0;
}

int CParkDeviceReconnectThread::deleteDeviceReconnectEvent(void* lpUserID)
{
    const CWriteGuard oGuard(m_oQueueLock);
    m_lstQueue.remove_if([&](const tagEntry& stEntry) { return stEntry.pDevice.get() == lpUserID; });
    Wake();
    return 0;
}

void* CParkDeviceReconnectThread::Thread()
{
    SetName("DeviceReconnect");
    CClock::time_point tNotBefore = CClock::now();
    while (IsRunning()) {
        const std::optional<tagEntry> entry = firstEntry();
        if (!entry) {
            WaitForWork();
            continue;
        }
        if (!awaitTurn(*entry, std::max(tNotBefore, CClock::now() + std::chrono::seconds(m_udwRecWaitTime))))
            continue;

        const VELORAK_DeviceReconnectCallBack_PF pfnAttempt = m_pfnAttempt;
        const bool bFailed = pfnAttempt && pfnAttempt(entry->pDevice.get(), entry->lpUserData) == 0;
        if (bFailed)
            tNotBefore = CClock::now() + kPauseAfterFailure;
        endTurn(*entry, bFailed);
    }
    return nullptr;
}

std::optional<CParkDeviceReconnectThread::tagEntry> CParkDeviceReconnectThread::firstEntry() const
{
    const CReadGuard oGuard(m_oQueueLock);
    if (m_lstQueue.empty())
        return std::nullopt;
    const tagEntry& stFirst = m_lstQueue.front();
    return tagEntry{stFirst.ullTicket, shareRef(*stFirst.pDevice), stFirst.lpUserData};
}

// The caller holds the lock.
bool CParkDeviceReconnectThread::isFirst(const tagEntry& stEntry) const
{
    return !m_lstQueue.empty() && m_lstQueue.front().ullTicket == stEntry.ullTicket;
}

// False when the entry is withdrawn first, or the thread is to end.
bool CParkDeviceReconnectThread::awaitTurn(const tagEntry& stEntry, CClock::time_point tDue)
{
    while (WaitForWork(tDue)) {
        const CReadGuard oGuard(m_oQueueLock);
        if (!isFirst(stEntry))
            return false;
        if (CClock::now() >= tDue)
            return true;
    }
    return false;
}

void CParkDeviceReconnectThread::endTurn(const tagEntry& stEntry, bool bAgain)
{
    const CWriteGuard oGuard(m_oQueueLock);
    if (!isFirst(stEntry))
        return;
    if (bAgain)
        m_lstQueue.splice(m_lstQueue.end(), m_lstQueue, m_lstQueue.begin());
    else
        m_lstQueue.pop_front();
}

} // namespace ns_QrnSDK
