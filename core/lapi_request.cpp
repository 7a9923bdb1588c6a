#include "core/lapi_request.h"

#include <algorithm>
#include <new>

#include "base/http.h"
#include "core/context_lease.h"
#include "core/lapi_protocol.h"

namespace ns_QrnSDK {
namespace {

const char* tokenOf(EHttpMethod eMethod)
{
    switch (eMethod) {
    case EHttpMethod::Get:
        return "GET:";
    case EHttpMethod::Post:
        return "POST:";
    case EHttpMethod::Delete:
        return "DELETE:";
    default:
        return "PUT:";
    }
}

// A device may answer a download with 200 and an envelope that refuses, in the place of the file.
int refusalIn(const std::string& strBody)
{
    const size_t uStart = strBody.find_first_not_of(" \t\r\n");
    if (uStart == std::string::npos || strBody[uStart] != '{')
        return 0;
    return CLapiProtocol::statusOfReply(strBody).value_or(0);
}

} // namespace

int CLapiReply::parse(std::string strText)
{
    m_strText = std::move(strText);
    return CLapiProtocol::parseResponse(text(), m_pCreatedID, m_pData, m_oRoot);
}

int CLapiReply::missingList(const char* pszName, tagLogSite stSite) const
{
    LOG_AT(kLogError, stSite, "%s List is NULL, url : %s, response : %s", pszName, url(),
           CPeerText(text()).c_str());
    return VELORAK_E_FAILED;
}

CLapiRequest::CLapiRequest(EHttpMethod eMethod, std::string strPath, std::string strBody, CLoginInfo oLogin,
                           CNonceCache& oNonceCache, tagLogSite stSite)
    : m_eMethod(eMethod), m_strPath(std::move(strPath)), m_strBody(std::move(strBody)),
      m_oLogin(std::move(oLogin)), m_strUrl(CLapiProtocol::urlOf(m_oLogin, m_strPath)),
      m_oNonceCache(oNonceCache), m_stSite(stSite)
{}

CLapiRequest& CLapiRequest::keepsUnread(std::string& strUnread)
{
    m_pstrUnread = &strUnread;
    return *this;
}

CLapiRequest& CLapiRequest::sendFailText(CSendWording oFirstSend, CSendWording oResend)
{
    m_oFirstSendFail = oFirstSend;
    m_oResendFail = oResend;
    return *this;
}

CLapiRequest& CLapiRequest::parseFailText(CParseWording oWording)
{
    m_oParseFail = oWording;
    return *this;
}

CLapiRequest& CLapiRequest::sendFailCode(int dwCode)
{
    m_sendFailCode = dwCode;
    return *this;
}

CLapiRequest& CLapiRequest::onDefaultPort(const char* pszScheme)
{
    return toUrl(std::string(pszScheme) + "://" + CLapiProtocol::hostOf(m_oLogin) + m_strPath);
}

CLapiRequest& CLapiRequest::toUrl(std::string strUrl)
{
    m_strUrl = std::move(strUrl);
    return *this;
}

int CLapiRequest::exchange(CTransport fnTransport, std::string& strReply)
{
    // The clean-up waits for what is under way, so a call of several requests ends with the one it is at.
    if (const int dwRet = requestsRefused())
        return dwRet;
    const std::string strMethod = tokenOf(m_eMethod);
    const tagDigestNonce stNonce = m_oNonceCache.load();
    std::string strHeader = CLapiProtocol::CreateAuthHeader(strMethod, m_oLogin, stNonce.strNonce,
                                                            stNonce.strQop, m_strPath, knownBody());
    if (const int dwRet = fnTransport(strHeader, strReply))
        return sendFailure(m_oFirstSendFail, dwRet);
    if (!CLapiProtocol::isHttpAuth(strReply))
        return 0;

    if (!answerChallenge(strReply, strMethod, stNonce, strHeader))
        return VELORAK_E_AUTH_FAILED;
    // A second challenge goes unanswered: more tries with a wrong password would only lock the account.
    const int dwRet = fnTransport(strHeader, strReply);
    return dwRet == 0 ? 0 : sendFailure(m_oResendFail, dwRet);
}

bool CLapiRequest::answerChallenge(const std::string& strChallenge, const std::string& strMethod,
                                   tagDigestNonce stNonce, std::string& strHeader)
{
    const std::vector<tagAuthChallenge> lstChallenges = CLapiProtocol::challengesOf(strChallenge);
    if (const tagAuthChallenge* pDigest = CLapiProtocol::answerableOf(lstChallenges, "Digest")) {
        // A response to a qop that we cannot compute would count as a wrong password.
        if (CLapiProtocol::httpDigestAuth(m_oLogin, strMethod, *pDigest, m_strPath, knownBody(),
                                          stNonce.strNonce, stNonce.strQop, strHeader)) {
            m_oNonceCache.store(stNonce);
            return true;
        }
    } else if (CLapiProtocol::answerableOf(lstChallenges, "Basic")) {
        CLapiProtocol::encodeToBase64(m_oLogin.m_strUserName, m_oLogin.m_strPassword, strHeader);
        return true;
    }
    m_bUnanswered = true;
    LOG_AT(kLogError, m_stSite, "Http Authentication mode not supported, retcode: %d, url : %s",
           VELORAK_E_AUTH_FAILED, m_strUrl.c_str());
    return false;
}

int CLapiRequest::fetch(CLapiReply& oReply)
{
    std::string strText;
    const auto transport = [&](const std::string& strHeader, std::string& strReply) {
        return sendJson(strHeader, strReply);
    };
    if (const int dwRet = exchange(transport, strText))
        return dwRet;
    int dwRet = 0;
    try {
        dwRet = oReply.parse(std::move(strText));
    } catch (const std::bad_alloc&) {
        if (m_pstrUnread)
            *m_pstrUnread = oReply.takeText();
        throw;
    }
    if (dwRet != 0)
        logWorded(m_stSite, m_oParseFail, dwRet, nullptr, oReply.url(), oReply.text());
    return dwRet;
}

int CLapiRequest::sendJson(const std::string& strHeader, std::string& strReply) const
{
    switch (m_eMethod) {
    case EHttpMethod::Get:
        return CHttp::httpGetByHeader(m_strUrl, strHeader, strReply);
    case EHttpMethod::Put:
        return CHttp::httpPutAll(m_strUrl, strHeader, m_strBody, strReply);
    case EHttpMethod::PutWithoutBody:
        return CHttp::httpPutByHeader(m_strUrl, strHeader, strReply);
    case EHttpMethod::Post:
        return CHttp::httpPostAll(m_strUrl, strHeader, m_strBody, strReply);
    case EHttpMethod::Delete:
        return CHttp::httpDeleteAll(m_strUrl, strHeader, m_strBody, strReply);
    }
    return VELORAK_E_FAILED;
}

int CLapiRequest::sendFailure(const CSendWording& oWording, int dwRet) const
{
    logWorded(m_stSite, oWording, dwRet, nullptr, m_strUrl.c_str());
    return m_sendFailCode.value_or(dwRet);
}

int CLapiRequest::download(const char* pszFile)
{
    int dwStatus = 0;
    int dwRefusal = 0;
    const auto refuses = [&](const std::string& strBody) {
        dwRefusal = refusalIn(strBody);
        if (dwRefusal != 0)
            logWorded(m_stSite, m_oParseFail, dwRefusal, nullptr, m_strUrl.c_str(), strBody.c_str());
        return dwRefusal != 0;
    };
    const auto transport = [&](const std::string& strHeader, std::string& strReply) {
        dwRefusal = 0;
        return CHttp::httpGetFileByHeader(m_strUrl, strHeader, pszFile, strReply, &dwStatus, refuses);
    };
    std::string strText;
    const int dwRet = exchange(transport, strText);
    if (dwRet != 0)
        return dwRet;
    return dwRefusal != 0 ? dwRefusal : downloadResult(dwStatus);
}

int CLapiRequest::download(char* pcBuffer, int dwBufferSize, int* pdwRealSize)
{
    int dwStatus = 0;
    const auto transport = [&](const std::string& strHeader, std::string& strReply) {
        return CHttp::httpGetDataByHeader(m_strUrl, strHeader, dwBufferSize, pcBuffer, pdwRealSize, strReply,
                                          &dwStatus);
    };
    std::string strText;
    const int dwRet = exchange(transport, strText);
    return dwRet != 0 ? dwRet : downloadResult(dwStatus);
}

int CLapiRequest::downloadResult(int dwStatus) const
{
    if (dwStatus == 200)
        return 0;
    LOG_AT(kLogError, m_stSite, "Download fail, HTTP status : %d, url : %s", dwStatus, m_strUrl.c_str());
    return VELORAK_E_FAILED;
}

int CLapiRequest::upload(const char* pszFile)
{
    // libcurl builds the form as it sends it.
    m_bBodyKnown = false;
    int dwStatus = 0;
    const auto transport = [&](const std::string& strHeader, std::string& strReply) {
        return CHttp::httpPostFileByForm(m_strUrl, strHeader, pszFile, strReply, &dwStatus);
    };
    std::string strText;
    if (const int dwRet = exchange(transport, strText))
        return dwRet;

    int dwRet = CLapiProtocol::statusOfReply(strText).value_or(0);
    if (dwRet == 0 && dwStatus >= 400)
        dwRet = VELORAK_E_FAILED;
    if (dwRet != 0)
        logWorded(m_stSite, m_oParseFail, dwRet, nullptr, m_strUrl.c_str(), strText.c_str());
    return dwRet;
}

} // namespace ns_QrnSDK
