// The JSON requests with a time-out or credentials of the caller's. Nothing in the library calls them.
#include "base/http.h"
#include "base/http_transfer.h"

namespace ns_QrnSDK {
namespace {

int requestWithTime(const char* pszName, tagJsonShape stShape, const std::string& strUrl,
                    const std::string& strHeader, const std::string* pstrBody, int dwSeconds,
                    std::string& strOut)
{
    return zeroOrFailed(
        CHttpTransfer(pszName, strUrl).exchangeJson(stShape, strHeader, pstrBody, dwSeconds, strOut));
}

int requestByAuth(const char* pszName, tagJsonShape stShape, const std::string& strUrl,
                  const char* pszCredentials, const std::string& strBody, std::string& strOut)
{
    CHttpTransfer oTransfer(pszName, strUrl);
    oTransfer.setBasicCredentials(pszCredentials);
    return zeroOrFailed(oTransfer.exchangeJson(stShape, "", &strBody, CHttp::m_dwConnectTimeout, strOut));
}

} // namespace

int CHttp::httpGetByHeaderWithTime(const std::string& strUrl, const std::string& strHeader, int dwSeconds,
                                   std::string& strOut)
{
    return requestWithTime(__func__, kJsonGet, strUrl, strHeader, nullptr, dwSeconds, strOut);
}

int CHttp::httpPostWithTime(const std::string& strUrl, const std::string& strHeader,
                            const std::string& strBody, int dwSeconds, std::string& strOut)
{
    return requestWithTime(__func__, kJsonPost, strUrl, strHeader, &strBody, dwSeconds, strOut);
}

int CHttp::httpPutWithTime(const std::string& strUrl, const std::string& strHeader,
                           const std::string& strBody, int dwSeconds, std::string& strOut)
{
    return requestWithTime(__func__, kJsonPut, strUrl, strHeader, &strBody, dwSeconds, strOut);
}

int CHttp::httpDeleteWithTime(const std::string& strUrl, const std::string& strHeader,
                              const std::string& strBody, int dwSeconds, std::string& strOut)
{
    return requestWithTime(__func__, kJsonDelete, strUrl, strHeader, &strBody, dwSeconds, strOut);
}

int CHttp::httpPutAllSetDiskMode(const std::string& strUrl, const std::string& strHeader,
                                 const std::string& strBody, std::string& strOut)
{
    constexpr int kSeconds = 20;
    return requestWithTime(__func__, kJsonPut, strUrl, strHeader, &strBody, kSeconds, strOut);
}

int CHttp::httpPostAllByAuth(const std::string& strUrl, const char* pszCredentials,
                             const std::string& strBody, std::string& strOut)
{
    return requestByAuth(__func__, kJsonPost, strUrl, pszCredentials, strBody, strOut);
}

int CHttp::httpPutAllByAuth(const std::string& strUrl, const char* pszCredentials, const std::string& strBody,
                            std::string& strOut)
{
    return requestByAuth(__func__, kJsonPut, strUrl, pszCredentials, strBody, strOut);
}

int CHttp::httpDeleteByHeader(const std::string& strUrl, const std::string& strHeader, std::string& strOut)
{
    const std::string strBlank = " ";
    CHttpTransfer oTransfer(__func__, strUrl);
    const int dwRet = oTransfer.exchangeJson(kJsonDelete, strHeader, &strBlank, m_dwConnectTimeout, strOut);
    strOut = oTransfer.challenge();
    return zeroOrFailed(dwRet);
}

} // namespace ns_QrnSDK
