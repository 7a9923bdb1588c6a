#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "base/bp_log.h"
#include "base/function_ref.h"
#include "base/json.h"
#include "core/login_info.h"
#include "core/nonce_cache.h"
#include "velorak/errors.h"

namespace ns_QrnSDK {

enum class EHttpMethod
{
    Get,
    Put,
    PutWithoutBody,
    Post,
    Delete
};

// A device's answer to one request.
class CLapiReply
{
public:
    explicit CLapiReply(std::string strUrl) : m_strUrl(std::move(strUrl)) {}

    // Reads the envelope and returns its status. When that runs short of memory, the text stays for
    // takeText.
    int parse(std::string strText);
    std::string takeText() { return std::move(m_strText); }

    const cJSON* data() const { return m_pData; }
    const cJSON* createdID() const { return m_pCreatedID; }
    const char* url() const { return m_strUrl.c_str(); }
    const char* text() const { return m_strText.c_str(); }

    // For a reply without the list that was asked for: logs that, and returns VELORAK_E_FAILED.
    int missingList(const char* pszName, tagLogSite stSite = tagLogSite::here()) const;

private:
    std::string m_strUrl;
    std::string m_strText;
    CJson m_oRoot;
    const cJSON* m_pData = nullptr;
    const cJSON* m_pCreatedID = nullptr;
};

// The request procedure: sends with the cached nonce, answers a challenge once, reads the envelope, and logs
// what went wrong. An operation gets one from CLapiBase and says only what is its own:
//
//     return get("/LAPI/V1.0/...")
//         .sendFailText("HTTP GET getRule fail, retcode: %d, url : %s")
//         .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), stRule, kRuleMembers); });
//
// The result is 0, CHttp's code, VELORAK_E_AUTH_FAILED for a challenge that it cannot answer, or the
// envelope's status.
class CLapiRequest
{
public:
    // Sends the request with the given Authorization line, which may be empty.
    using CTransport = CFunctionRef<int(const std::string& strHeader, std::string& strReply)>;

    CLapiRequest(EHttpMethod eMethod, std::string strPath, std::string strBody, CLoginInfo oLogin,
                 CNonceCache& oNonceCache, tagLogSite stSite = tagLogSite::here());

    // Log wording: %d is the code, the first %s the URL, the second the reply.
    using CSendWording = CLogWording<1>;
    using CParseWording = CLogWording<2>;
    CLapiRequest& sendFailText(CSendWording oWording) { return sendFailText(oWording, oWording); }
    CLapiRequest& sendFailText(CSendWording oFirstSend, CSendWording oResend);
    CLapiRequest& parseFailText(CParseWording oWording);
    // The result when the request does not get through, in place of CHttp's.
    CLapiRequest& sendFailCode(int dwCode);

    // Where a reply that came but could not be read for want of memory is moved, for another try at it once
    // memory is back. It must outlive the request.
    CLapiRequest& keepsUnread(std::string& strUnread);

    // To the device's port 80, whatever the login's port. The scheme is "http" or "HTTP".
    CLapiRequest& onDefaultPort(const char* pszScheme);
    CLapiRequest& toUrl(std::string strUrl);

    // Checks the envelope only.
    int send()
    {
        return read([](const CLapiReply&) {});
    }
    // Hands a successful reply to fnRead, which returns the result or nothing.
    template <typename Fn>
    int read(const Fn& fnRead)
    {
        CLapiReply oReply(m_strUrl);
        if (const int dwRet = fetch(oReply))
            return dwRet;
        if constexpr (std::is_void_v<decltype(fnRead(oReply))>) {
            fnRead(oReply);
            return 0;
        } else {
            return fnRead(oReply);
        }
    }

    // For a GET. Anything but a complete 200 is VELORAK_E_FAILED, and leaves an existing file as it was; so
    // does, to a file, a 200 whose body is an envelope that refuses, which gives its status.
    int download(const char* pszFile);
    int download(char* pcBuffer, int dwBufferSize, int* pdwRealSize);
    // For a POST. Fails with the status of an envelope that refuses, else for an HTTP status from 400.
    int upload(const char* pszFile);

    // The challenge handling alone, over any transport.
    int exchange(CTransport fnTransport, std::string& strReply);
    // Its middle step: the line that answers a challenge, or false. stNonce stands in for what that lacks.
    bool answerChallenge(const std::string& strChallenge, const std::string& strMethod,
                         tagDigestNonce stNonce, std::string& strHeader);
    // Whether it ended at a challenge that it could not answer: neither Digest nor Basic, or a Digest that
    // offers only a qop that cannot be computed. The device then has had no response to judge.
    bool metUnansweredChallenge() const { return m_bUnanswered; }

private:
    int fetch(CLapiReply& oReply);
    int sendJson(const std::string& strHeader, std::string& strReply) const;
    int sendFailure(const CSendWording& oWording, int dwRet) const;
    int downloadResult(int dwStatus) const;
    // For auth-int; null when the body is not known before it is sent.
    const std::string* knownBody() const { return m_bBodyKnown ? &m_strBody : nullptr; }

    EHttpMethod m_eMethod;
    std::string m_strPath;
    std::string m_strBody;
    CLoginInfo m_oLogin;
    std::string m_strUrl;
    CNonceCache& m_oNonceCache;

    tagLogSite m_stSite;
    CSendWording m_oFirstSendFail = "HTTP request fail, retcode: %d, url : %s";
    CSendWording m_oResendFail = m_oFirstSendFail;
    CParseWording m_oParseFail = "Parse responce fail, retcode : %d, url : %s, response : %s";
    std::optional<int> m_sendFailCode;
    std::string* m_pstrUnread = nullptr;
    bool m_bBodyKnown = true;
    bool m_bUnanswered = false;
};

} // namespace ns_QrnSDK
