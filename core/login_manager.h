#pragma once

#include <string>

#include "base/rwlock.h"
#include "velorak/login.h"

namespace ns_QrnSDK {

// One device's login parameters. Nothing in the library uses it.
class CLoginManager
{
public:
    // 0, or VELORAK_E_NOT_PRESENT for a null handle, which changes nothing.
    int setDevLoginParamV2(void* lpUserID, const std::string& strDevIP, const std::string& strUserName,
                           const std::string& strPassword, int dwPort, tagVELORAKLoginProto eLoginProto);

    void* m_lpUserID = nullptr;
    std::string m_strDevIP;
    std::string m_strPassword;
    std::string m_strUserName;
    int32_t m_bLoggedIn = 0;
    int32_t m_bParamSet = 0;
    CRWLock m_oLock; // for an owner that shares the object; the setter does not take it
    int32_t m_dwReserved = 0;
    int32_t m_dwPort = 0;
    int32_t m_dwReserved2 = 0;
    tagVELORAKLoginProto m_eLoginProto = {};
};

} // namespace ns_QrnSDK
