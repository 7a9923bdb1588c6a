// An input is a reply that challenges, as CHttp hands it over: the challenge line first, then what it kept.
// What the parser reads must read the same once written back, and the answer to it must be one line that
// carries the challenge's realm and nonce as they stand.
#include <algorithm>

#include "core/lapi_protocol.h"
#include "tests/fuzz/fuzz.h"

using namespace ns_QrnSDK;

namespace {

std::string writtenBack(const std::vector<tagAuthChallenge>& lstChallenges)
{
    std::string strText;
    for (const tagAuthChallenge& stChallenge : lstChallenges) {
        strText += (strText.empty() ? "" : ", ") + stChallenge.strScheme;
        const char* pszSeparator = " ";
        for (const auto& [strName, strValue] : stChallenge.lstParams) {
            strText += pszSeparator + strName + "=" + quotedString(strValue);
            pszSeparator = ", ";
        }
    }
    return strText;
}

bool sameChallenges(const std::vector<tagAuthChallenge>& lstA, const std::vector<tagAuthChallenge>& lstB)
{
    return std::equal(lstA.begin(), lstA.end(), lstB.begin(), lstB.end(),
                      [](const auto& stA, const auto& stB) {
                          return stA.strScheme == stB.strScheme && stA.lstParams == stB.lstParams;
                      });
}

// A tab is the one control character that a header's value may hold.
bool isOneLine(const std::string& strLine)
{
    return std::none_of(strLine.begin(), strLine.end(),
                        [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
}

void expectAnswer(const tagAuthChallenge& stChallenge)
{
    CLoginInfo oLogin;
    oLogin.m_strUserName = "admin";
    oLogin.m_strPassword = "open-sesame";
    const std::string strBody = "{}";
    std::string strNonce = "cached";
    std::string strQop;
    std::string strHeader;
    if (!CLapiProtocol::CalcHttpDigest(oLogin, "PUT:", "/LAPI/V1.0/System/Security/Login", stChallenge,
                                       &strBody, strNonce, strQop, strHeader))
        return;
    expect(isOneLine(strHeader), "the Authorization line is one line");

    constexpr std::string_view kName = "Authorization: ";
    expect(std::string_view(strHeader).substr(0, kName.size()) == kName, "the line names its header");
    const std::vector<tagAuthChallenge> lstRead =
        parseChallenges(std::string_view(strHeader).substr(kName.size()));
    expect(lstRead.size() == 1 && lstRead[0].is("Digest"), "the answer is one Digest credential");
    expect(lstRead[0].value("realm") == stChallenge.value("realm"),
           "the answer carries the realm as it stands");
    expect(lstRead[0].value("nonce") == strNonce, "the answer carries the nonce as it stands");
}

} // namespace

void fuzzOne(std::string_view svInput)
{
    const std::vector<tagAuthChallenge> lstChallenges = CLapiProtocol::challengesOf(svInput);
    for (const tagAuthChallenge& stChallenge : lstChallenges)
        expect(!stChallenge.strScheme.empty(), "a challenge has a scheme");
    expect(sameChallenges(parseChallenges(writtenBack(lstChallenges)), lstChallenges),
           "what is read, written back, reads the same");

    if (const tagAuthChallenge* pDigest = CLapiProtocol::answerableOf(lstChallenges, "Digest"))
        expectAnswer(*pDigest);
}
