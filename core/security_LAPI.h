#pragma once

#include "core/LapiBase.h"
#include "velorak/login.h"

namespace ns_QrnSDK {

// The device's session.
class CSecurityLAPI : public CLapiBase
{
public:
    // Completes oLogin with the local address, the realm and the Authorization line. pstLockout may be null.
    int login(CLoginInfo& oLogin, tagLockoutFacts* pstLockout, uint32_t& udwSession);
    int keepAlive(uint32_t& udwSession);
    int logout();

private:
    int takeChallenge(CLoginInfo& oLogin, const std::string& strUrl, const std::string& strBody);
};

} // namespace ns_QrnSDK
