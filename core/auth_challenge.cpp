#include "core/auth_challenge.h"

#include <strings.h>

#include <algorithm>

namespace ns_QrnSDK {
namespace {

bool sameName(std::string_view svA, std::string_view svB)
{
    return svA.size() == svB.size() && strncasecmp(svA.data(), svB.data(), svA.size()) == 0;
}

bool isLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isTokenChar(char c)
{
    return isLetterOrDigit(c) ||
           (c != '\0' && std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos);
}

bool isToken68Char(char c)
{
    return isLetterOrDigit(c) || (c != '\0' && std::string_view("-._~+/").find(c) != std::string_view::npos);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads challenges from the front of the text.
class CChallengeReader
{
public:
    explicit CChallengeReader(std::string_view svText) : m_svText(svText) {}

    std::vector<tagAuthChallenge> challenges()
    {
        std::vector<tagAuthChallenge> lstChallenges;
        for (;;) {
            skip([](char c) { return isSpace(c) || c == ','; });
            const std::string_view svScheme = take(isTokenChar);
            if (svScheme.empty())
                return lstChallenges;
            tagAuthChallenge& stChallenge = lstChallenges.emplace_back();
            stChallenge.strScheme = svScheme;
            readParameters(stChallenge);
        }
    }

private:
    // Up to the next challenge's scheme. A comma missing between two parameters is forgiven.
    void readParameters(tagAuthChallenge& stChallenge)
    {
        skip(isSpace);
        if (skipToken68())
            return;
        for (;;) {
            skip([](char c) { return isSpace(c) || c == ','; });
            const std::string_view svStart = m_svText;
            const std::string_view svName = take(isTokenChar);
            skip(isSpace);
            if (svName.empty() || !takeChar('=')) {
                m_svText = svStart;
                return;
            }
            skip(isSpace);
            std::string strValue = takeChar('"') ? quotedRest() : std::string(take(isTokenChar));
            if (!stChallenge.param(svName))
                stChallenge.lstParams.emplace_back(svName, std::move(strValue));
        }
    }

    // A token68, as "Negotiate" has it, stands alone after its scheme.
    bool skipToken68()
    {
        std::string_view svRest = m_svText;
        const auto skipIn = [&](auto fnIs) {
            const size_t uLength = std::find_if_not(svRest.begin(), svRest.end(), fnIs) - svRest.begin();
            svRest.remove_prefix(uLength);
            return uLength;
        };
        if (skipIn(isToken68Char) == 0)
            return false;
        skipIn([](char c) { return c == '='; });
        skipIn(isSpace);
        if (!svRest.empty() && svRest.front() != ',')
            return false;
        m_svText = svRest;
        return true;
    }

    // After the opening quote. A value that is never closed runs to the end.
    std::string quotedRest()
    {
        std::string strValue;
        while (!m_svText.empty()) {
            char c = m_svText.front();
            m_svText.remove_prefix(1);
            if (c == '"')
                break;
            if (c == '\\' && !m_svText.empty()) {
                c = m_svText.front();
                m_svText.remove_prefix(1);
            }
            strValue += c;
        }
        return strValue;
    }

    template <typename Fn>
    std::string_view take(const Fn& fnIs)
    {
        const size_t uLength = std::find_if_not(m_svText.begin(), m_svText.end(), fnIs) - m_svText.begin();
        const std::string_view svTaken = m_svText.substr(0, uLength);
        m_svText.remove_prefix(uLength);
        return svTaken;
    }

    template <typename Fn>
    void skip(const Fn& fnIs)
    {
        take(fnIs);
    }

    bool takeChar(char c)
    {
        if (m_svText.empty() || m_svText.front() != c)
            return false;
        m_svText.remove_prefix(1);
        return true;
    }

    std::string_view m_svText;
};

} // namespace

bool tagAuthChallenge::is(std::string_view svScheme) const
{
    return sameName(strScheme, svScheme);
}

const std::string* tagAuthChallenge::param(std::string_view svName) const
{
    const auto it = std::find_if(lstParams.begin(), lstParams.end(),
                                 [&](const auto& stParam) { return sameName(stParam.first, svName); });
    return it != lstParams.end() ? &it->second : nullptr;
}

std::string tagAuthChallenge::value(std::string_view svName) const
{
    const std::string* pValue = param(svName);
    return pValue ? *pValue : std::string();
}

bool tagAuthChallenge::holdsControls() const
{
    const auto isControl = [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; };
    return std::any_of(lstParams.begin(), lstParams.end(), [&](const auto& stParam) {
        return std::any_of(stParam.second.begin(), stParam.second.end(), isControl);
    });
}

std::vector<tagAuthChallenge> parseChallenges(std::string_view svValue)
{
    return CChallengeReader(svValue).challenges();
}

std::string quotedString(const std::string& strValue)
{
    std::string strQuoted = "\"";
    for (const char c : strValue) {
        if (c == '"' || c == '\\')
            strQuoted += '\\';
        strQuoted += c;
    }
    return strQuoted + '"';
}

} // namespace ns_QrnSDK
