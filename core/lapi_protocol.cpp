#include "core/lapi_protocol.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "base/bp_log.h"
#include "base/bp_md5.h"
#include "base/qrnsdk_func.h"
#include "velorak/errors.h"

namespace ns_QrnSDK {
namespace {

// RFC 2617 with MD5. The nonce count is always 1; every line has a client nonce of its own instead. auth-int
// needs the body.
std::string digestLine(const std::string& strMethod, const CLoginInfo& oLogin, const std::string& strRealm,
                       const std::string& strNonce, const std::string& strQop, const std::string& strUri,
                       const std::string* pstrBody)
{
    std::string strHashedQop;
    std::string strSentQop;
    if (!strQop.empty()) {
        char szClientNonce[32];
        CCommonFunc::CalcNonce(sizeof szClientNonce, szClientNonce);
        strHashedQop = std::string("00000001:") + szClientNonce + ":" + strQop + ":";
        strSentQop = ", qop=" + strQop + ", nc=00000001, cnonce=\"" + szClientNonce + "\"";
    }
    const bool bHashesBody = strQop == "auth-int" && pstrBody;
    const std::string strA2 = strMethod + strUri + (bHashesBody ? ":" + md5Hex(*pstrBody) : "");
    const std::string strHA1 = md5Hex(oLogin.m_strUserName + ":" + strRealm + ":" + oLogin.m_strPassword);
    const std::string strResponse = md5Hex(strHA1 + ":" + strNonce + ":" + strHashedQop + md5Hex(strA2));
    return "Authorization: Digest username=" + quotedString(oLogin.m_strUserName) +
           ", realm=" + quotedString(strRealm) + ", nonce=" + quotedString(strNonce) +
           ", uri=" + quotedString(strUri) + ", response=\"" + strResponse + "\"" + strSentQop;
}

std::optional<int> responseCodeOf(const cJSON* pResponse)
{
    if (!memberOf(pResponse, "ResponseCode"))
        return std::nullopt;
    int32_t dwCode = 0;
    CJsonFunc::GetINT32(pResponse, "ResponseCode", dwCode);
    return dwCode;
}

// "StatusCode" is the finer of the two and so counts, unless "ResponseCode" says that the user is gone.
std::optional<int> statusOf(const cJSON* pResponse)
{
    const std::optional<int> responseCode = responseCodeOf(pResponse);
    int32_t dwStatus = 0;
    if (responseCode != VELORAK_DEVICE_CODE_NO_USER &&
        CJsonFunc::GetINT32(pResponse, "StatusCode", dwStatus) == 0)
        return dwStatus;
    return responseCode;
}

// The line that svText begins with, without its line feed; it is taken from svText, and is all of it when
// no line feed follows.
std::string_view takeLine(std::string_view& svText)
{
    const std::string_view svLine = svText.substr(0, svText.find('\n'));
    svText.remove_prefix(std::min(svLine.size() + 1, svText.size()));
    return svLine;
}

// What follows the challenge line that CHttp may put first, and the header blocks (a "100 Continue" among
// them) that some replies keep: a header may hold braces, and the envelope is the body's. The challenges met
// on the way go to plstChallenges, each the text after the header's name, and the status of the last block
// to pdwStatus.
std::string_view bodyOf(std::string_view svReply, std::vector<std::string_view>* plstChallenges = nullptr,
                        int* pdwStatus = nullptr)
{
    constexpr std::string_view kChallengeName = "WWW-Authenticate:";
    const auto note = [&](std::string_view svLine) {
        const size_t uName = svLine.find(kChallengeName);
        if (plstChallenges && uName != std::string_view::npos)
            plstChallenges->push_back(svLine.substr(uName + kChallengeName.size()));
    };
    if (contains(svReply.substr(0, svReply.find('\n')), kChallengeName))
        note(takeLine(svReply));
    while (svReply.substr(0, 5) == "HTTP/") {
        if (pdwStatus)
            *pdwStatus = atoi(std::string(svReply.substr(svReply.find(' ') + 1, 3)).c_str());
        // A block ends with an empty line. Some servers end their lines with a bare line feed.
        for (std::string_view svLine = takeLine(svReply); !svLine.empty() && svLine != "\r";
             svLine = takeLine(svReply)) {
            note(svLine);
            if (svReply.empty())
                return {};
        }
    }
    return svReply;
}

bool comesWithData(int dwStatus)
{
    return dwStatus == 0 || dwStatus == VELORAK_E_AUTH_FAILED || dwStatus == VELORAK_DEVICE_CODE_11211 ||
           dwStatus == VELORAK_DEVICE_CODE_3;
}

} // namespace

std::string CLapiProtocol::hostOf(const CLoginInfo& oLogin)
{
    const std::string& strAddress = oLogin.m_strDevIP;
    return contains(strAddress, ":") && strAddress[0] != '[' ? "[" + strAddress + "]" : strAddress;
}

std::string CLapiProtocol::urlOf(const CLoginInfo& oLogin, const std::string& strPath)
{
    return "HTTP://" + hostOf(oLogin) + ":" + std::to_string(static_cast<uint16_t>(oLogin.m_dwPort)) +
           strPath;
}

std::string CLapiProtocol::CreateAuthHeader(const std::string& strMethod, const CLoginInfo& oLogin,
                                            const std::string& strNonce, const std::string& strQop,
                                            const std::string& strUri, const std::string* pstrBody)
{
    if (strNonce.empty() || (strQop == "auth-int" && !pstrBody))
        return "";
    return digestLine(strMethod, oLogin, oLogin.m_strRealm, strNonce, strQop, strUri, pstrBody);
}

std::string CLapiProtocol::CreateHeaderByNonce(const std::string& strNonce)
{
    return "Authorization: Digest nonce=" + quotedString(strNonce);
}

bool CLapiProtocol::isHttpAuth(const std::string& strReply)
{
    return contains(strReply, "WWW-Authenticate:");
}

std::vector<tagAuthChallenge> CLapiProtocol::challengesOf(std::string_view svReply)
{
    std::vector<std::string_view> lstLines;
    bodyOf(svReply, &lstLines);
    std::vector<tagAuthChallenge> lstChallenges;
    for (const std::string_view svLine : lstLines)
        for (tagAuthChallenge& stChallenge : parseChallenges(svLine))
            lstChallenges.push_back(std::move(stChallenge));
    return lstChallenges;
}

bool CLapiProtocol::asksForCredentials(std::string_view svReply)
{
    int dwStatus = 0;
    bodyOf(svReply, nullptr, &dwStatus);
    return dwStatus == 401;
}

const tagAuthChallenge* CLapiProtocol::answerableOf(const std::vector<tagAuthChallenge>& lstChallenges,
                                                    std::string_view svScheme)
{
    const auto isAnswerable = [&](const tagAuthChallenge& stChallenge) {
        if (!stChallenge.is(svScheme) || stChallenge.holdsControls())
            return false;
        const std::string strAlgorithm = stChallenge.value("algorithm");
        return !stChallenge.is("Digest") || strAlgorithm.empty() ||
               strcasecmp(strAlgorithm.c_str(), "MD5") == 0;
    };
    const auto it = std::find_if(lstChallenges.begin(), lstChallenges.end(), isAnswerable);
    return it != lstChallenges.end() ? &*it : nullptr;
}

bool CLapiProtocol::offers(const std::vector<tagAuthChallenge>& lstChallenges, std::string_view svScheme)
{
    return std::any_of(lstChallenges.begin(), lstChallenges.end(),
                       [&](const tagAuthChallenge& stChallenge) { return stChallenge.is(svScheme); });
}

std::optional<std::string> CLapiProtocol::qopOf(const tagAuthChallenge& stChallenge, bool bBodyKnown)
{
    const std::string* pOffered = stChallenge.param("qop");
    if (!pOffered || pOffered->find_first_not_of(" \t,") == std::string::npos)
        return "";
    bool bAuthInt = false;
    std::istringstream oOptions(*pOffered);
    for (std::string strOption; std::getline(oOptions >> std::ws, strOption, ',');) {
        strOption.erase(strOption.find_last_not_of(" \t") + 1);
        if (strOption == "auth")
            return strOption;
        bAuthInt = bAuthInt || strOption == "auth-int";
    }
    return bAuthInt && bBodyKnown ? std::optional<std::string>("auth-int") : std::nullopt;
}

bool CLapiProtocol::httpDigestAuth(const CLoginInfo& oLogin, const std::string& strMethod,
                                   const tagAuthChallenge& stChallenge, const std::string& strUri,
                                   const std::string* pstrBody, std::string& strNonce, std::string& strQop,
                                   std::string& strHeader)
{
    return CalcHttpDigest(oLogin, strMethod, strUri, stChallenge, pstrBody, strNonce, strQop, strHeader);
}

bool CLapiProtocol::CalcHttpDigest(const CLoginInfo& oLogin, const std::string& strMethod,
                                   const std::string& strUri, const tagAuthChallenge& stChallenge,
                                   const std::string* pstrBody, std::string& strNonce, std::string& strQop,
                                   std::string& strHeader)
{
    // A challenge without qop asks for an answer without one, whatever the last challenge said.
    const std::optional<std::string> qop = qopOf(stChallenge, pstrBody != nullptr);
    if (!qop)
        return false;
    strQop = *qop;
    if (const std::string* pNonce = stChallenge.param("nonce"))
        strNonce = *pNonce;
    strHeader = digestLine(strMethod, oLogin, stChallenge.value("realm"), strNonce, strQop, strUri, pstrBody);
    return true;
}

void CLapiProtocol::encodeToBase64(const std::string& strUser, const std::string& strPassword,
                                   std::string& strHeader)
{
    strHeader = "Authorization: Basic " + CCommonFunc::Base64Encode(strUser + ":" + strPassword);
}

CJson CLapiProtocol::jsonOfMessage(std::string_view svMessage)
{
    const size_t uStart = svMessage.find('{');
    return uStart == std::string_view::npos ? CJson() : CJson::parse(svMessage.substr(uStart));
}

int CLapiProtocol::parseResponse(const char* pszReply, const cJSON*& pCreatedID, const cJSON*& pData,
                                 CJson& oRoot)
{
    return readEnvelope(pszReply, false, pCreatedID, pData, oRoot);
}

int CLapiProtocol::parseResponseIgnoreStatus(const char* pszReply, const cJSON*& pCreatedID,
                                             const cJSON*& pData, CJson& oRoot)
{
    return readEnvelope(pszReply, true, pCreatedID, pData, oRoot);
}

std::optional<int> CLapiProtocol::statusOfReply(const std::string& strReply)
{
    const CJson oTree = jsonOfMessage(bodyOf(strReply));
    const cJSON* pResponse = memberOf(oTree.get(), "Response");
    return pResponse ? statusOf(pResponse) : std::nullopt;
}

int CLapiProtocol::readEnvelope(const char* pszReply, bool bIgnoreStatus, const cJSON*& pCreatedID,
                                const cJSON*& pData, CJson& oRoot)
{
    if (!pszReply) {
        LOG_ERROR("Parse response, Invalid param.RetBuf : %p", static_cast<const void*>(pszReply));
        return VELORAK_E_INVALID_PARAM;
    }
    CJson oTree = jsonOfMessage(bodyOf(pszReply));
    if (!oTree) {
        LOG_ERROR("Parse response message fail, RetBuf : %s", CPeerText(pszReply).c_str());
        return VELORAK_E_BAD_RESPONSE;
    }
    const cJSON* pResponse = memberOf(oTree.get(), "Response");
    if (!pResponse)
        return VELORAK_E_BAD_RESPONSE;

    if (responseCodeOf(pResponse) == VELORAK_DEVICE_CODE_NO_USER) {
        LOG_ERROR("Parse response, Get ResponseCode: %d", VELORAK_DEVICE_CODE_NO_USER);
        return VELORAK_DEVICE_CODE_NO_USER;
    }
    const int dwStatus = statusOf(pResponse).value_or(VELORAK_E_FAILED);
    if (!bIgnoreStatus && !comesWithData(dwStatus))
        return dwStatus;
    if (bIgnoreStatus && dwStatus != 0) {
        std::string strStatus;
        CJsonFunc::GetStdString(pResponse, "StatusString", strStatus);
        LOG_ERROR("Parse response, StatusCode[%d], StatusString[%s]", dwStatus, CPeerText(strStatus).c_str());
    }

    const cJSON* pFoundID = memberOf(pResponse, "CreatedID");
    if (pFoundID)
        m_udwCreatedID = CJsonFunc::GetUIntFromJson(pFoundID);
    else
        LOG_ERROR("Parse response, Get CreatedID failed. RetBuf : %s", CPeerText(pszReply).c_str());
    const cJSON* pFoundData = memberOf(pResponse, "Data");
    if (!pFoundData) {
        LOG_ERROR("Parse response, Get Data failed. RetBuf : %s", CPeerText(pszReply).c_str());
        return VELORAK_E_BAD_RESPONSE;
    }

    pCreatedID = pFoundID;
    pData = pFoundData;
    oRoot = std::move(oTree);
    return bIgnoreStatus ? 0 : dwStatus;
}

} // namespace ns_QrnSDK
