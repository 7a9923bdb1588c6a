/*
 * Plays the server's side of HTTP authentication: it judges a request's Authorization header and
 * words the challenge sent when that fails. For the digest schemes, accepts splits the header into
 * parameters, recomputes the response from its own user, realm, password and nonce plus the
 * client's uri, nc and cnonce, and compares the two as text. Both methods are const and keep
 * nothing between calls, so the result depends on the fields and the request alone.
 */
#include "tests/camera/authenticator.h"

#include <openssl/evp.h>

#include <algorithm>
#include <map>

namespace sim {
namespace {

// The name=value pairs of an Authorization header, the quoted values without their escapes.
std::map<std::string, std::string> parametersOf(std::string_view svHeader)
{
    std::map<std::string, std::string> mapParameters;
    // Drops the scheme word. Without a space, find gives npos, which is cut to the size, so the
    // view becomes empty and the map stays empty.
    svHeader.remove_prefix(std::min(svHeader.find(' '), svHeader.size()));
    while (!svHeader.empty()) {
        const size_t uEquals = svHeader.find('=');
        if (uEquals == std::string_view::npos)
            break;
        // Skips the separators left by the previous pair: in `, nonce="ab"` the name starts at 2.
        // An equals sign is no separator, so uName cannot pass uEquals.
        const size_t uName = svHeader.find_first_not_of(", ");
        std::string strName(svHeader.substr(uName, uEquals - uName));
        svHeader.remove_prefix(uEquals + 1);
        std::string strValue;
        if (!svHeader.empty() && svHeader[0] == '"') {
            size_t uAt = 1;
            // A backslash is dropped and the character after it taken as it is, so an escaped
            // quote does not end the value. A backslash that is the very last character is kept.
            for (; uAt < svHeader.size() && svHeader[uAt] != '"'; ++uAt)
                strValue +=
                    svHeader[uAt] == '\\' && uAt + 1 < svHeader.size() ? svHeader[++uAt] : svHeader[uAt];
            // Steps over the closing quote too; the limit covers a value whose quote is never
            // closed.
            svHeader.remove_prefix(std::min(uAt + 1, svHeader.size()));
        } else {
            strValue = svHeader.substr(0, svHeader.find(','));
            svHeader.remove_prefix(strValue.size());
        }
        // When a name is repeated, emplace keeps the first value.
        mapParameters.emplace(std::move(strName), std::move(strValue));
    }
    return mapParameters;
}

// Adds the escapes that parametersOf takes away, so a realm holding a quote survives the round
// trip.
std::string quoted(const std::string& strValue)
{
    std::string strQuoted = "\"";
    for (const char c : strValue)
        strQuoted += c == '"' || c == '\\' ? std::string{'\\', c} : std::string{c};
    return strQuoted + '"';
}

} // namespace

std::string base64(std::string_view svBytes)
{
    // Four characters for each started group of three bytes: 5 bytes give (5 + 2) / 3 * 4 = 8. The
    // NUL that EVP_EncodeBlock adds falls on the string's own terminator.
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
    // Lower-case digits, high half first: 175 gives 10 and 15, so "af". The case matters, as the
    // results are hashed again and compared as text.
    for (const unsigned char ucByte : aucDigest)
        strHex += {"0123456789abcdef"[ucByte / 16], "0123456789abcdef"[ucByte % 16]};
    return strHex;
}

bool tagAuthenticator::accepts(const tagRequest& stRequest) const
{
    const std::string strHeader = stRequest.header("authorization");
    // None takes every request, Unknown refuses every one, whatever the header holds.
    if (eScheme == EAuth::None || eScheme == EAuth::Unknown)
        return eScheme == EAuth::None;
    if (eScheme == EAuth::Basic)
        return strHeader == "Basic " + base64(strUser + ":" + strPassword);

    const std::map<std::string, std::string> mapGiven = parametersOf(strHeader);
    const auto given = [&](const char* pszName) {
        const auto it = mapGiven.find(pszName);
        return it != mapGiven.end() ? it->second : "";
    };
    // Also the value demanded of the client, so under DigestWithoutQop a request that names a qop
    // is refused.
    const std::string strQop = eScheme == EAuth::DigestWithoutQop    ? ""
                               : eScheme == EAuth::DigestWithAuthInt ? "auth-int"
                                                                     : "auth";
    // With auth-int the hash of the body is added, so a changed body changes the expected
    // response.
    const std::string strA2 =
        stRequest.strMethod + ":" + given("uri") + (strQop == "auth-int" ? ":" + md5(stRequest.strBody) : "");
    // Without a qop the nc, cnonce and qop part is left out altogether, colons included.
    const std::string strExpected =
        md5(md5(strUser + ":" + strRealm + ":" + strPassword) + ":" + strNonce + ":" +
            (strQop.empty() ? "" : given("nc") + ":" + given("cnonce") + ":" + strQop + ":") + md5(strA2));
    // The RFC allows the absolute form of the target too.
    const bool bUriMatches = given("uri") == stRequest.strTarget ||
                             given("uri") == "http://" + stRequest.header("host") + stRequest.strTarget;
    // The uri was hashed as the client gave it, so it must also be compared with the real target;
    // otherwise a response made for another path would pass.
    return strHeader.rfind("Digest ", 0) == 0 && given("username") == strUser && given("realm") == strRealm &&
           given("nonce") == strNonce && bUriMatches && given("qop") == strQop &&
           given("response") == strExpected;
}

std::string tagAuthenticator::challenge() const
{
    const std::string strDigest =
        "Digest realm=" + quoted(strRealm) + ", nonce=" + quoted(strNonce) + ", algorithm=MD5";
    const std::string strScheme = !strChallenge.empty()      ? strChallenge
                                  : eScheme == EAuth::Digest ? strDigest + ", qop=\"auth\""
                                  : eScheme == EAuth::DigestWithQopList
                                      ? strDigest + ", qop=\"auth,auth-int\""
                                  : eScheme == EAuth::DigestWithAuthInt ? strDigest + ", qop=\"auth-int\""
                                  : eScheme == EAuth::DigestWithoutQop  ? strDigest
                                  : eScheme == EAuth::Basic             ? "Basic realm=" + quoted(strRealm)
                                                                        : "Negotiate";
    // Ends in a line break because tagAnswer::http puts it straight before its Content-Length
    // line.
    return "WWW-Authenticate: " + strScheme + "\r\n";
}

} // namespace sim
