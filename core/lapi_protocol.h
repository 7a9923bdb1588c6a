#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "core/auth_challenge.h"
#include "core/login_info.h"

namespace ns_QrnSDK {

// The texts of the LAPI interface: URLs, Authorization lines, challenges and the response envelope. They
// stand apart from CLapiManager, which inherits them, so that a module can use them without knowing its
// owner.
//
// A method token is the HTTP method with a colon: "PUT:".
class CLapiProtocol
{
public:
    // The device's address as it stands in a URL.
    static std::string hostOf(const CLoginInfo& oLogin);
    static std::string urlOf(const CLoginInfo& oLogin, const std::string& strPath);

    // The Digest line for a known nonce and the login's realm. Without a nonce there is no line, nor for
    // auth-int without the body; pstrBody is null for a body that is not known before it is sent.
    static std::string CreateAuthHeader(const std::string& strMethod, const CLoginInfo& oLogin,
                                        const std::string& strNonce, const std::string& strQop,
                                        const std::string& strUri, const std::string* pstrBody);
    static std::string CreateHeaderByNonce(const std::string& strNonce);

    static bool isHttpAuth(const std::string& strReply);
    // The challenges of a reply: those of the line that CHttp puts first, and of the header blocks it keeps.
    static std::vector<tagAuthChallenge> challengesOf(std::string_view svReply);
    // Whether the reply's headers, where CHttp keeps them, have status 401.
    static bool asksForCredentials(std::string_view svReply);
    // The first challenge of the scheme that can be answered as it stands, or null: one whose values hold no
    // control character, and for Digest one for MD5, which a challenge that names no algorithm means. A
    // response to another algorithm could only fail, and count against the account.
    static const tagAuthChallenge* answerableOf(const std::vector<tagAuthChallenge>& lstChallenges,
                                                std::string_view svScheme);
    static bool offers(const std::vector<tagAuthChallenge>& lstChallenges, std::string_view svScheme);
    // The qop to answer a Digest challenge with: "auth" whenever it is offered, else "auth-int" if it is and
    // the body is known, and empty for a challenge that offers none. Nothing when none offered can be
    // answered.
    static std::optional<std::string> qopOf(const tagAuthChallenge& stChallenge, bool bBodyKnown);
    // Answers a Digest challenge, or returns false when qopOf finds nothing to answer it with. strNonce and
    // strQop take its values; strNonce stands in for one that it lacks.
    static bool httpDigestAuth(const CLoginInfo& oLogin, const std::string& strMethod,
                               const tagAuthChallenge& stChallenge, const std::string& strUri,
                               const std::string* pstrBody, std::string& strNonce, std::string& strQop,
                               std::string& strHeader);
    static bool CalcHttpDigest(const CLoginInfo& oLogin, const std::string& strMethod,
                               const std::string& strUri, const tagAuthChallenge& stChallenge,
                               const std::string* pstrBody, std::string& strNonce, std::string& strQop,
                               std::string& strHeader);
    static void encodeToBase64(const std::string& strUser, const std::string& strPassword,
                               std::string& strHeader);

    // From the first brace, since a challenge line or headers may stand before the body. Empty without JSON.
    static CJson jsonOfMessage(std::string_view svMessage);
    // The readers of the envelope below look past a challenge line and header blocks, into the body.
    //
    // Returns the device's status, or VELORAK_E_BAD_RESPONSE. The nodes, which point into oRoot, are handed
    // out for status 0 and for the refusals of a login, whose "Data" tells of the lock-out.
    static int parseResponse(const char* pszReply, const cJSON*& pCreatedID, const cJSON*& pData,
                             CJson& oRoot);
    // Hands them out, and returns 0, whatever the status.
    static int parseResponseIgnoreStatus(const char* pszReply, const cJSON*& pCreatedID, const cJSON*& pData,
                                         CJson& oRoot);
    // For replies that need not be an envelope: the status, if there is one.
    static std::optional<int> statusOfReply(const std::string& strReply);

    // The last "CreatedID" of any device.
    static uint32_t getCreatedID() { return m_udwCreatedID; }

private:
    static int readEnvelope(const char* pszReply, bool bIgnoreStatus, const cJSON*& pCreatedID,
                            const cJSON*& pData, CJson& oRoot);

    static inline std::atomic<uint32_t> m_udwCreatedID = 0;
};

} // namespace ns_QrnSDK
