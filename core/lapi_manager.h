#pragma once

#include <array>

#include "config/system_LAPI.h"
#include "core/channel_list.h"
#include "core/lapi_protocol.h"
#include "core/security_LAPI.h"
#include "park/park_LAPI.h"

namespace ns_QrnSDK {

// The request layer of one device: it owns the modules and takes each operation to the one that performs it.
class CLapiManager : public CLapiProtocol, public CLapiChannels
{
public:
    // The login record. A request under way during a change uses the old one or the new.
    void setLoginInfo(const CLoginInfo& oLogin);
    CLoginInfo getLoginInfo() const;
    void setLocalIP(const std::string& strAddress);
    void setNonceInfo(CNonceCache* pNonceCache);
    std::string getRelam() const { return m_oSecurity.getLoginInfo().m_strRealm; }
    std::string getServerIP() const { return m_oSecurity.getLoginInfo().m_strDevIP; }
    std::string getLocalIP() const { return m_oSecurity.getLoginInfo().m_strLocalIP; }

    // Cameras count their channels from 0, applications from 1.
    int convIPCChannelID(int dwChannel) const;

    // Firmware
    static int convertToVersionType(const std::string& strFirmwareVersion);
    static int checkSupportFunc(const std::string& strFunction, int dwVersionType);

    // The public key, into oLogin. The V1.1 request starts without a nonce; neither touches the device's
    // cache.
    static int getRSAPublicKeyEx(CLoginInfo& oLogin);
    static int getRSAPublicKey(CLoginInfo& oLogin, const tagDigestNonce& stNonce);

    // clang-format off

    // Session
    int login(CLoginInfo& oLogin, tagstVELORAKSELogInfo* pstLockout, uint32_t& udwSession) { return m_oSecurity.login(oLogin, pstLockout, udwSession); }
    int logout() { return m_oSecurity.logout(); }
    int keepAlive(uint32_t& udwSession) { return m_oSecurity.keepAlive(udwSession); }

    // Events
    int subscribe() { return m_oSystem.subscribe(0); }
    int reNew() { return m_oSystem.reNew(); }
    int unSubscribe() { return m_oSystem.unSubscribe(); }

    // Configuration
    int getDeviceInfo(tagVELORAKDeviceBaseInfo* pstInfo) { return m_oSystem.getDeviceInfo(pstInfo); }

    // Gate and triggers
    int setOPenSDKProgram(int32_t dwMode) { return m_oPark.setOPenSDKProgram(dwMode); }
    int setLapiTrigger() { return m_oPark.setLapiTrigger(); }
    int setLapiTriggerSubHttp() { return m_oPark.setLapiTriggerSubHttp(); }
    int setGateControl(uint32_t udwCommand) { return m_oPark.setGateControl(udwCommand); }

    // clang-format on

private:
    std::array<CLapiBase*, 3> modules() { return {&m_oSystem, &m_oSecurity, &m_oPark}; }

    mutable CRWLock m_oLoginLock; // guards m_oLogin; taken before a module's lock
    CLoginInfo m_oLogin;

    CPARKLAPI m_oPark;
    CSecurityLAPI m_oSecurity;
    CSystemLAPI m_oSystem;
};

} // namespace ns_QrnSDK
