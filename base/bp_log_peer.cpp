#include "base/bp_log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace ns_QrnSDK {
namespace {

// Writes the form that c takes in the log, and returns its length.
size_t escaped(unsigned char c, char (&szOut)[5])
{
    switch (c) {
    case '\r':
        return static_cast<size_t>(snprintf(szOut, sizeof szOut, "\\r"));
    case '\n':
        return static_cast<size_t>(snprintf(szOut, sizeof szOut, "\\n"));
    case '\t':
        return static_cast<size_t>(snprintf(szOut, sizeof szOut, "\\t"));
    default:
        break;
    }
    if (c < 0x20 || c == 0x7F)
        return static_cast<size_t>(snprintf(szOut, sizeof szOut, "\\x%02X", c));
    szOut[0] = static_cast<char>(c);
    szOut[1] = '\0';
    return 1;
}

} // namespace

CPeerText::CPeerText(const char* pszText)
    : CPeerText(pszText ? std::string_view(pszText, strnlen(pszText, kLogMessageSize - 1))
                        : std::string_view("(null)"))
{}

CPeerText::CPeerText(std::string_view svText)
{
    size_t uUsed = 0;
    for (const char c : svText) {
        char szForm[5];
        const size_t uLength = escaped(static_cast<unsigned char>(c), szForm);
        if (uUsed + uLength >= sizeof m_szText)
            break;
        memcpy(m_szText + uUsed, szForm, uLength);
        uUsed += uLength;
    }
    m_szText[uUsed] = '\0';
}

size_t CPeerText::lengthBeforeHalvedEscape(const char* pszMessage, size_t uLength)
{
    // The longest escape, \xNN, has three characters before its last. A backslash that the peer sent stands
    // as it is, and is let go too when it would look like the start of an escape.
    for (size_t uBack = 1; uBack <= std::min<size_t>(uLength, 3); ++uBack) {
        const char* pcStart = pszMessage + uLength - uBack;
        if (*pcStart != '\\')
            continue;
        const bool bHalved = uBack == 1 || (pcStart[1] == 'x' && (uBack == 2 || isxdigit(pcStart[2] & 0xFF)));
        return bHalved ? lengthBeforeHalvedEscape(pszMessage, uLength - uBack) : uLength;
    }
    return uLength;
}

} // namespace ns_QrnSDK
