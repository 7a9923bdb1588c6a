// Requests that know nothing of challenges. Nothing in the library calls them.
#include "base/http.h"
#include "base/http_transfer.h"

namespace ns_QrnSDK {
namespace {

// Returns libcurl's code.
int performAppending(CHttpTransfer& oTransfer, std::string& strOut)
{
    oTransfer.setTimeouts(CHttp::m_dwConnectTimeout);
    const CURLcode eRet = oTransfer.performLogged();
    strOut += oTransfer.body();
    return eRet;
}

int postBody(const char* pszName, const std::string& strUrl, const char* pszCredentials,
             const std::string& strBody, std::string& strOut)
{
    CHttpTransfer oTransfer(pszName, strUrl);
    oTransfer.setBasicCredentials(pszCredentials);
    oTransfer.setHeaders({kNoExpectHeader});
    oTransfer.setBody(strBody);
    return zeroOrFailed(performAppending(oTransfer, strOut));
}

} // namespace

int CHttp::httpGet(const std::string& strUrl, std::string& strOut)
{
    CHttpTransfer oTransfer(__func__, strUrl);
    const int dwRet = performAppending(oTransfer, strOut);
    return dwRet == CURLE_OPERATION_TIMEDOUT ? VELORAK_E_TIMEOUT : zeroOrFailed(dwRet);
}

int CHttp::httpGetAll(const std::string& strUrl, const std::string& strHeader, const std::string& strBody,
                      std::string& strOut)
{
    CHttpTransfer oTransfer(__func__, strUrl);
    oTransfer.setHeaders({kJsonHeader, strHeader.c_str()});
    oTransfer.setBody(strBody);
    return zeroOrFailed(performAppending(oTransfer, strOut));
}

int CHttp::httpGetByAuth(const std::string& strUrl, const char* pszCredentials, std::string& strOut)
{
    constexpr int kUnauthorized = 401;
    CHttpTransfer oTransfer(__func__, strUrl);
    oTransfer.setBasicCredentials(pszCredentials);
    oTransfer.set(CURLOPT_USERAGENT, "libcurl-agent/1.0");
    if (performAppending(oTransfer, strOut) != 0)
        return VELORAK_E_FAILED;
    return oTransfer.status() == kUnauthorized ? kUnauthorized : 0;
}

int CHttp::httpPostBody(const std::string& strUrl, const std::string& strBody, std::string& strOut)
{
    return postBody(__func__, strUrl, nullptr, strBody, strOut);
}

int CHttp::httpPostBodyByAuth(const std::string& strUrl, const char* pszCredentials,
                              const std::string& strBody, std::string& strOut)
{
    return postBody(__func__, strUrl, pszCredentials, strBody, strOut);
}

int CHttp::httpPosts(const std::string& strUrl, const std::string& strBody, const char* pszCaFile,
                     std::string& strOut)
{
    // libcurl verifies peer and host unless it is told not to.
    CHttpTransfer oTransfer(__func__, strUrl);
    if (pszCaFile)
        oTransfer.set(CURLOPT_CAINFO, pszCaFile);
    oTransfer.set(CURLOPT_HEADER, 1L);
    oTransfer.setBody(strBody);
    return performAppending(oTransfer, strOut);
}

int CHttp::httpGetEncode(std::string& strText)
{
    const CHttpTransfer oTransfer(__func__, "");
    const COwned<char, curl_free> pszEscaped(
        curl_easy_escape(oTransfer.handle(), strText.c_str(), static_cast<int>(strText.size())));
    if (!pszEscaped)
        return VELORAK_E_FAILED;
    strText = pszEscaped.get();
    return 0;
}

} // namespace ns_QrnSDK
