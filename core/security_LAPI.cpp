#include "core/security_LAPI.h"

#include "base/http.h"
#include "base/qrnsdk_func.h"
#include "core/context_lease.h"
#include "core/lapi_protocol.h"

namespace ns_QrnSDK {
namespace {

constexpr char kLoginPath[] = "/LAPI/V1.0/System/Security/Login";

std::string loginBody(const CLoginInfo& oLogin)
{
    const int dwAddressType = CCommonFunc::IsValidIPV4(oLogin.m_strDevIP.c_str()) ? 0 : 1;
    const auto address = [&](const std::string& strAddress) -> CJson {
        return CJson::object().add("Address", strAddress).add("AddressType", dwAddressType);
    };
    return CJson::object()
        .add("LocalAddress", address(oLogin.m_strLocalIP))
        .add("ServerPort", oLogin.m_dwPort)
        .add("ServerAddress", address(oLogin.m_strDevIP))
        .formatted();
}

} // namespace

// This is the request that first fills the nonce cache, so it cannot follow the usual procedure.
int CSecurityLAPI::login(CLoginInfo& oLogin, tagLockoutFacts* pstLockout, uint32_t& udwSession)
{
    // As the procedure does, once the clean-up has begun.
    if (const int dwRet = requestsRefused())
        return dwRet;
    if (CCommonFunc::GetLocalIP(oLogin.m_strDevIP, oLogin.m_dwPort, oLogin.m_strLocalIP) != 0)
        LOG_ERROR("Get local ip address failed. ip : %s, port : %d, user : %s", oLogin.m_strDevIP.c_str(),
                  oLogin.m_dwPort, oLogin.m_strUserName.c_str());

    const std::string strUrl = CLapiProtocol::urlOf(oLogin, kLoginPath);
    const std::string strBody = loginBody(oLogin);
    if (const int dwRet = takeChallenge(oLogin, strUrl, strBody))
        return dwRet;

    std::string strText;
    if (const int dwRet = CHttp::httpPutAll(strUrl, oLogin.m_strAuthHeader, strBody, strText)) {
        LOG_ERROR("Login, Http Put login fail, url : %s, header : %s", strUrl.c_str(),
                  CPeerText(oLogin.m_strAuthHeader).c_str());
        return dwRet;
    }

    CLapiReply oReply(strUrl);
    if (const int dwRet = oReply.parse(std::move(strText))) {
        LOG_ERROR("Login, Parse response fail, retcode : %d, url : %s, response : %s", dwRet, oReply.url(),
                  CPeerText(oReply.text()).c_str());
        if (pstLockout && oReply.data()) {
            const auto readFact = [&](const char* pszName, std::optional<int32_t>& oFact) {
                if (int32_t dwValue = 0; CJsonFunc::GetINT32(oReply.data(), pszName, dwValue) == 0)
                    oFact = dwValue;
            };
            readFact("RemainLockTimes", pstLockout->dwRemainLockTimes);
            readFact("RemainUnlockTime", pstLockout->dwRemainUnlockTime);
        }
        return dwRet;
    }
    CJsonFunc::GetKeepAliveUINT32(oReply.data(), "Session", udwSession);
    setLoginInfo(oLogin);
    return 0;
}

int CSecurityLAPI::takeChallenge(CLoginInfo& oLogin, const std::string& strUrl, const std::string& strBody)
{
    std::string strReply;
    // A reply that came is read even where the transfer failed, as at a header that libcurl would not take.
    CHttp::httpPutByHeader(strUrl, oLogin.m_strAuthHeader, strReply);
    if (strReply.empty()) {
        LOG_ERROR("Login, Http Put Connect the device faild, url : %s, header : %s", strUrl.c_str(),
                  CPeerText(oLogin.m_strAuthHeader).c_str());
        return VELORAK_E_CONNECT_FAILED;
    }

    // The login answers with Digest alone, and needs its nonce; a device that asks for no credentials gets
    // none. One that asks for them otherwise would get the login without, whatever it made of that. libcurl
    // ends a reply at a header that it will not read, such as one that holds a NUL, and that may be the
    // challenge: the status still shows that credentials were asked for.
    std::vector<tagAuthChallenge> lstChallenges = CLapiProtocol::challengesOf(strReply);
    const bool bAsked =
        CLapiProtocol::asksForCredentials(strReply) || CLapiProtocol::offers(lstChallenges, "Digest");
    std::erase_if(lstChallenges,
                  [](const tagAuthChallenge& stChallenge) { return stChallenge.value("nonce").empty(); });
    const tagAuthChallenge* pDigest = CLapiProtocol::answerableOf(lstChallenges, "Digest");
    const tagAuthChallenge stChallenge = pDigest ? *pDigest : tagAuthChallenge();
    const std::optional<std::string> qop = CLapiProtocol::qopOf(stChallenge, true);
    if (!qop || (bAsked && !pDigest)) {
        // A response that the device cannot check would count against the account.
        LOG_ERROR("Http Authentication mode not supported, retcode: %d, url : %s", VELORAK_E_AUTH_FAILED,
                  strUrl.c_str());
        return VELORAK_E_AUTH_FAILED;
    }
    oLogin.m_strRealm = stChallenge.value("realm");
    const tagDigestNonce stNonce = {stChallenge.value("nonce"), *qop};
    nonceCache().store(stNonce);
    oLogin.m_strAuthHeader = CLapiProtocol::CreateAuthHeader("PUT:", oLogin, stNonce.strNonce, stNonce.strQop,
                                                             kLoginPath, &strBody);
    return 0;
}

int CSecurityLAPI::keepAlive(uint32_t& udwSession)
{
    return put("/LAPI/V1.0/System/Security/KeepAlive", kBlankBody)
        .sendFailText("Http Put KeepAlive fail, url : %s")
        .parseFailText("KeepAlive, Parse response fail, retcode : %d, url : %s, response : %s")
        .read([&](const CLapiReply& oReply) {
            CJsonFunc::GetKeepAliveUINT32(oReply.data(), "Session", udwSession);
        });
}

int CSecurityLAPI::logout()
{
    return put("/LAPI/V1.0/System/Security/Logout", kBlankBody)
        .sendFailText("Http Put Logout fail, url : %s")
        .parseFailText("Logout, Parse response fail, retcode : %d, url : %s, response : %s")
        .send();
}

} // namespace ns_QrnSDK
