#pragma once

#include <atomic>
#include <map>

#include "core/device.h"
#include "core/lapi_manager.h"
#include "core/parkApi_thread.h"

namespace ns_QrnSDK {

// A device that is reached over the LAPI interface.
class CNetLAPI final : public CVELORAKice
{
public:
    CNetLAPI();

    // clang-format off

    // State
    int getDevVersionType() const override { return getLoginInfo().m_dwVersionType; }
    int checkSupportFunc(const std::string& strFunction) const override { return CLapiManager::checkSupportFunc(strFunction, getDevVersionType()); }
    bool getDevOnline() const override { return m_bOnline; }
    void setDevOnline(bool bOnline) override { m_bOnline = bOnline; }
    void setLoginInfo(const CLoginInfo& oLogin) override;
    void setNonceInfo(CNonceCache* pNonceCache) override { m_oLapi.setNonceInfo(pNonceCache); }
    CLoginInfo getLoginInfo() const override { return m_oLapi.getLoginInfo(); }
    void getAlarmID(std::string&) const override {}
    void getDeviceUrl(std::string&) const override {}

    // Queries
    void insertQueryMap(void* lpHandle, std::unique_ptr<CBaseQuery> pQuery) override;
    void clearQueryMap() override;
    void eraseFindHandle(void* lpHandle) override;
    CBaseQuery* getFindHandle(void* lpHandle) const override;

    // Session
    int getRSAPublicKey(CLoginInfo& oLogin) override;
    int login(const CLoginInfo& oLogin, int dwUnused, tagstVELORAKSELogInfo* pstLockout) override;
    int logout() override { return m_oLapi.logout(); }
    int keepAlive(uint32_t& udwSession) override { return m_oLapi.keepAlive(udwSession); }

    // Events
    int startParkApiThread() override;
    int stopParkApiThread() override;
    int subscribe(int dwType) override;
    int unSubscribe() override;
    int reNew() override { return m_oLapi.reNew(); }
    int subscribe_V30() override;
    int unSubscribe_V30() override;
    int reNew_V30() override;

    // Configuration
    int getDeviceInfo(tagVELORAKDeviceBaseInfo* pstInfo) override;

    // Gate and triggers
    int setOPenSDKProgram(int32_t dwMode) override { return m_oLapi.setOPenSDKProgram(dwMode); }
    int setLapiTrigger() override { return m_oLapi.setLapiTrigger(); }
    int setLapiTriggerSubHttp() override { return m_oLapi.setLapiTriggerSubHttp(); }
    int setGateControl(uint32_t udwCommand) override { return m_oLapi.setGateControl(udwCommand); }

    // What the keep-alive and re-subscribe threads note of a device
    int getKeepAliveCnt() const override { return m_dwKeepAliveCnt; }
    void setKeepAliveCnt(int dwCount) override { m_dwKeepAliveCnt = dwCount; }
    int getAlarmKeepAliveCnt() const override { return m_dwAlarmKeepAliveCnt; }
    void setAlarmKeepAliveCnt(int dwCount) override { m_dwAlarmKeepAliveCnt = dwCount; }
    int getWanAlarmKeepAliveCnt() const override { return m_dwWanAlarmKeepAliveCnt; }
    void setWanAlarmKeepAliveCnt(int dwCount) override { m_dwWanAlarmKeepAliveCnt = dwCount; }
    bool isWanAlarmType() const override { return false; }
    void getSession(uint32_t& udwSession) const override { udwSession = m_udwSession; }
    void setSession(uint32_t udwSession) override { m_udwSession = udwSession; }
    int getNetWorkModeClient() const override { return 0; }

    // clang-format on

private:
    int readVersionType(int& dwVersionType);
    // Returns the code, and logs it unless it is 0. In the wording %s is the address and %p the user ID.
    int logged(int dwRet, const char* pszWording, tagLogSite stSite = tagLogSite::here()) const;

    std::atomic<bool> m_bOnline = false;
    std::atomic<bool> m_bSubscribed = false;
    std::atomic<uint32_t> m_udwSession = 0;
    std::atomic<int> m_dwKeepAliveCnt = 0;
    std::atomic<int> m_dwAlarmKeepAliveCnt = 0;
    std::atomic<int> m_dwWanAlarmKeepAliveCnt = 0;

    mutable CRWLock m_oQueryLock; // guards m_mapQueries
    std::map<void*, std::unique_ptr<CBaseQuery>> m_mapQueries;

    CNonceCache m_oNonceCache;
    CRWLock m_oLoginLock; // makes one step of reading, changing and storing the request layer's login record
    CLapiManager m_oLapi;
    CParkApiThread m_oApiThread;
};

} // namespace ns_QrnSDK
