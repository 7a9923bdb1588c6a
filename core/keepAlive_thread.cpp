#include "core/keepAlive_thread.h"

#include "base/bp_log.h"
#include "core/context_lease.h"

namespace ns_QrnSDK {

CKeepAliveDevice::CKeepAliveDevice(void* lpUserID)
    : m_lpUserID(lpUserID), m_pDevice(sdkContext().getDeviceRef(lpUserID))
{
    if (m_pDevice)
        m_pDevice->getDeviceUrl(m_strUrl);
}

int CKeepAliveDevice::keepAlive(uint32_t& udwSession) const
{
    const auto gone = [&] {
        LOG_ERROR("keepAlive. Not find the device userID : %p", m_lpUserID);
        return VELORAK_E_USERID_NOT_FOUND;
    };
    if (!m_pDevice)
        return gone();
    const CDeviceUse oUse(m_pDevice->uses());
    if (!oUse)
        return gone();
    const int dwRet = m_pDevice->keepAlive(udwSession);
    if (dwRet != 0)
        LOG_ERROR("Device keep alive fail, retcode : %d, url : %s, userID : %p", dwRet, m_strUrl.c_str(),
                  m_lpUserID);
    return dwRet;
}

bool CKeepAliveDevice::judge(int dwResult, uint32_t udwSession, uint32_t udwTries) const
{
    if (!m_pDevice)
        return true; // Its login is about to enter it in the device map.

    switch (dwResult) {
    case 0: {
        uint32_t udwOurs = 0;
        m_pDevice->getSession(udwOurs);
        if (udwOurs != 0 && udwSession != 0 && udwOurs != udwSession)
            return giveUp(VELORAK_EXCEPTION_ALIVE_FAILED, "Device reboot");
        m_pDevice->setKeepAliveCnt(0);
        m_pDevice->setDevOnline(true);
        return true;
    }
    case VELORAK_DEVICE_CODE_NO_USER:
        return giveUp(VELORAK_EXCEPTION_ALIVE_FAILED, "No user");
    case VELORAK_DEVICE_CODE_NOT_VALID_PERIOD:
        return giveUp(VELORAK_EXCEPTION_NOT_VALID_PERIOD, "Not Valid Period");
    case VELORAK_DEVICE_CODE_11213:
        return giveUp(VELORAK_EXCEPTION_ALIVE_CODE_11213);
    default:
        const uint32_t udwFailures = std::min(m_pDevice->getKeepAliveCnt() + 1U, udwTries);
        m_pDevice->setKeepAliveCnt(static_cast<int>(udwFailures));
        return udwFailures < udwTries || giveUp(VELORAK_EXCEPTION_ALIVE_FAILED);
    }
}

bool CKeepAliveDevice::giveUp(int32_t dwException, const char* pszReason) const
{
    if (pszReason)
        LOG_ERROR("Device %s keepalive faild, %s", m_pDevice->getLoginInfo().m_strDevIP.c_str(), pszReason);
    m_pDevice->setDevOnline(false);
    CSingleObject::reportExceptionEvent(m_pDevice.get(), dwException, {});
    return false;
}

void CKeepAliveThread::setConnectTime(uint32_t udwInterval, uint32_t udwTries)
{
    m_udwTries = udwTries;
    m_udwInterval = udwInterval;
    Wake();
}

void* CKeepAliveThread::Thread()
{
    SetName("CKeepAliveThread");
    CClock::time_point tLast = CClock::now();
    const auto due = [&] { return tLast + std::chrono::seconds(m_udwInterval); };
    while (WaitForWork(due())) {
        if (CClock::now() < due())
            continue;
        tLast = CClock::now();
        runCycle();
    }
    return nullptr;
}

void CKeepAliveThread::runCycle()
{
    for (void* lpUserID : devices()) {
        // The devices before it may have taken many time-outs.
        if (!IsRunning() || !holds(lpUserID) || requestsRefused() != 0)
            continue;
        const CKeepAliveDevice oDevice(lpUserID);
        uint32_t udwSession = 0;
        const int dwResult = oDevice.keepAlive(udwSession);
        // Under the lock, so that the reconnection which a notice sets off finds the device gone from here.
        review(lpUserID, [&] { return oDevice.judge(dwResult, udwSession, m_udwTries); });
    }
}

} // namespace ns_QrnSDK
