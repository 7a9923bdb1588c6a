#pragma once

#include <memory>
#include <string>

#include "VELORAKSDK.h"
#include "core/login_info.h"
#include "core/nonce_cache.h"
#include "core/ref_object.h"

namespace ns_QrnSDK {

class CVELORAKice;
using CDeviceRef = CRef<CVELORAKice>;

// A search that is running on a device.
class CBaseQuery
{
public:
    virtual ~CBaseQuery() = default;
};

// A device, and all that the library can do with one. Its address is the application's user ID.
// Any thread that holds a reference may call any operation. Those that return int give 0 or an error code.
class CVELORAKice : public CRefObject
{
public:
    // What the login roads pass to subscribe.
    static constexpr int kAllEvents = 1024;

    // Null for an unknown protocol.
    static CDeviceRef CreateDevice(int dwLoginProto, int dwDevType);

    // State
    virtual int getDevVersionType() const = 0;
    virtual int checkSupportFunc(const std::string& strFunction) const = 0;
    virtual bool getDevOnline() const = 0;
    virtual void setDevOnline(bool bOnline) = 0;
    virtual void setLoginInfo(const CLoginInfo& oLogin) = 0;
    virtual void setNonceInfo(CNonceCache* pNonceCache) = 0;
    virtual CLoginInfo getLoginInfo() const = 0;
    virtual void getAlarmID(std::string& strAlarmID) const = 0;
    virtual void getDeviceUrl(std::string& strUrl) const = 0;

    // Queries
    virtual void insertQueryMap(void* lpHandle, std::unique_ptr<CBaseQuery> pQuery) = 0;
    virtual void clearQueryMap() = 0;
    virtual void eraseFindHandle(void* lpHandle) = 0;
    virtual CBaseQuery* getFindHandle(void* lpHandle) const = 0;

    // Session
    virtual int getRSAPublicKey(CLoginInfo& oLogin) = 0;
    virtual int login(const CLoginInfo& oLogin, int dwUnused, tagstVELORAKSELogInfo* pstLockout) = 0;
    virtual int logout() = 0;
    virtual int keepAlive(uint32_t& udwSession) = 0;

    // Events
    virtual int startParkApiThread() = 0;
    virtual int stopParkApiThread() = 0;
    virtual int subscribe(int dwType) = 0;
    virtual int unSubscribe() = 0;
    virtual int reNew() = 0;
    virtual int subscribe_V30() = 0;
    virtual int unSubscribe_V30() = 0;
    virtual int reNew_V30() = 0;

    // Configuration
    virtual int getDeviceInfo(tagVELORAKDeviceBaseInfo* pstInfo) = 0;

    // Gate and triggers
    virtual int setOPenSDKProgram(int32_t dwMode) = 0;
    virtual int setLapiTrigger() = 0;
    virtual int setLapiTriggerSubHttp() = 0;
    virtual int setGateControl(uint32_t udwCommand) = 0;

    // What the keep-alive and re-subscribe threads note of a device
    virtual int getKeepAliveCnt() const = 0;
    virtual void setKeepAliveCnt(int dwCount) = 0;
    virtual int getAlarmKeepAliveCnt() const = 0;
    virtual void setAlarmKeepAliveCnt(int dwCount) = 0;
    virtual int getWanAlarmKeepAliveCnt() const = 0;
    virtual void setWanAlarmKeepAliveCnt(int dwCount) = 0;
    virtual bool isWanAlarmType() const = 0;
    virtual void getSession(uint32_t& udwSession) const = 0;
    virtual void setSession(uint32_t udwSession) = 0;
    virtual int getNetWorkModeClient() const = 0;
};

} // namespace ns_QrnSDK
