#include "core/login_manager.h"

#include "velorak/errors.h"

namespace ns_QrnSDK {

int CLoginManager::setDevLoginParamV2(void* lpUserID, const std::string& strDevIP,
                                      const std::string& strUserName, const std::string& strPassword,
                                      int dwPort, tagVELORAKLoginProto eLoginProto)
{
    if (!lpUserID)
        return VELORAK_E_NOT_PRESENT;
    m_lpUserID = lpUserID;
    m_strDevIP = strDevIP;
    m_strPassword = strPassword;
    m_strUserName = strUserName;
    m_dwPort = dwPort;
    m_bLoggedIn = 0;
    m_bParamSet = 1;
    m_eLoginProto = eLoginProto;
    return 0;
}

} // namespace ns_QrnSDK
