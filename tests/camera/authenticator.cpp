#include "tests/camera/authenticator.h"

#include <openssl/evp.h>

namespace sim {
namespace {

std::string parameterOf(const std::string& strHeader, const std::string& strName)
{
    const size_t uName = strHeader.find(" " + strName + "=");
    if (uName == std::string::npos)
        return "";
    const std::string strRest = strHeader.substr(uName + strName.size() + 2);
    return strRest[0] == '"' ? strRest.substr(1, strRest.find('"', 1) - 1)
                             : strRest.substr(0, strRest.find(','));
}

} // namespace

std::string base64(std::string_view svBytes)
{
    std::string strText((svBytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(strText.data()),
                    reinterpret_cast<const unsigned char*>(svBytes.data()), static_cast<int>(svBytes.size()));
    return strText;
}

std::string md5(std::string_view svBytes)
{
    unsigned char aucDigest[16];
    EVP_Digest(svBytes.data(), svBytes.size(), aucDigest, nullptr, EVP_md5(), nullptr);
    std::string strHex;
    for (const unsigned char ucByte : aucDigest)
        strHex += {"0123456789abcdef"[ucByte / 16], "0123456789abcdef"[ucByte % 16]};
    return strHex;
}

bool tagAuthenticator::accepts(const tagRequest& stRequest) const
{
    const std::string strHeader = stRequest.header("authorization");
    if (eScheme == EAuth::None || eScheme == EAuth::Unknown)
        return eScheme == EAuth::None;
    if (eScheme == EAuth::Basic)
        return strHeader == "Basic " + base64(strUser + ":" + strPassword);

    const auto given = [&](const char* pszName) { return parameterOf(strHeader, pszName); };
    const bool bQop = eScheme != EAuth::DigestWithoutQop;
    const std::string strExpected = md5(md5(strUser + ":" + strRealm + ":" + strPassword) + ":" + strNonce +
                                        ":" + (bQop ? given("nc") + ":" + given("cnonce") + ":auth:" : "") +
                                        md5(stRequest.strMethod + ":" + given("uri")));
    // The RFC allows the absolute form of the target too.
    const bool bUriMatches = given("uri") == stRequest.strTarget ||
                             given("uri") == "http://" + stRequest.header("host") + stRequest.strTarget;
    return strHeader.rfind("Digest ", 0) == 0 && given("username") == strUser && given("realm") == strRealm &&
           given("nonce") == strNonce && bUriMatches && given("qop") == (bQop ? "auth" : "") &&
           given("response") == strExpected;
}

std::string tagAuthenticator::challenge() const
{
    const std::string strDigest =
        "Digest realm=\"" + strRealm + "\", nonce=\"" + strNonce + "\", algorithm=MD5";
    const std::string strScheme = eScheme == EAuth::Digest ? strDigest + ", qop=\"auth\""
                                  : eScheme == EAuth::DigestWithQopList
                                      ? strDigest + ", qop=\"auth,auth-int\""
                                  : eScheme == EAuth::DigestWithoutQop ? strDigest
                                  : eScheme == EAuth::Basic            ? "Basic realm=\"" + strRealm + "\""
                                                                       : "Negotiate";
    return "WWW-Authenticate: " + strScheme + "\r\n";
}

} // namespace sim
