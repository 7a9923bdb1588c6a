#include "base/bp_log_mask.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

namespace ns_QrnSDK {
namespace {

constexpr char kBlanks[] = " \t\r\n";

// How a peer may write a quote: plainly, as an apostrophe, as a JSON or an HTML escape. Each may stand
// behind backslashes, as many as the levels of quoting that it is inside.
constexpr std::string_view kQuoteSpellings[] = {"\"",     "'",      "u0022", "u0027",
                                                "&quot;", "&apos;", "&#34;", "&#39;"};

struct tagQuote
{
    size_t uBackslashes;
    std::string_view svSpelling;

    size_t length() const { return uBackslashes + svSpelling.size(); }
    // Whether a quote closes one that this opened. Inside a value quoted behind n backslashes, a backslash
    // of the value's own stands as 2(n + 1) of them, and a quote of its own behind more than n.
    bool isClosedBy(const tagQuote& stOther) const
    {
        return stOther.svSpelling == svSpelling && stOther.uBackslashes >= uBackslashes &&
               (stOther.uBackslashes - uBackslashes) % (2 * (uBackslashes + 1)) == 0;
    }
};

// The quote that psz begins with, if any. A JSON escape needs its backslash.
std::optional<tagQuote> quoteAt(const char* psz)
{
    const size_t uBackslashes = strspn(psz, "\\");
    for (const std::string_view svSpelling : kQuoteSpellings)
        if ((uBackslashes > 0 || svSpelling[0] != 'u') &&
            strncmp(psz + uBackslashes, svSpelling.data(), svSpelling.size()) == 0)
            return tagQuote{uBackslashes, svSpelling};
    return std::nullopt;
}

// Blanks also as quoted peer text shows them, escaped once or more.
char* pastBlanks(char* psz)
{
    for (;;) {
        psz += strspn(psz, kBlanks);
        const size_t uBackslashes = strspn(psz, "\\");
        if (uBackslashes == 0 || !psz[uBackslashes] || !strchr("trn", psz[uBackslashes]))
            return psz;
        psz += uBackslashes + 1;
    }
}

// At most three asterisks stay, so that a secret's length does not show either.
void mask(char* pszValue, size_t uLength)
{
    const size_t uKept = std::min<size_t>(uLength, 3);
    memset(pszValue, '*', uKept);
    memmove(pszValue + uKept, pszValue + uLength, strlen(pszValue + uLength) + 1);
}

// Up to its closing quote, or to the end of a message cut inside it.
void maskQuoted(char* pszValue, const tagQuote& stOpening)
{
    size_t uLength = 0;
    while (pszValue[uLength]) {
        const std::optional<tagQuote> stQuote = quoteAt(pszValue + uLength);
        if (stQuote && stOpening.isClosedBy(*stQuote)) {
            uLength += stQuote->uBackslashes - stOpening.uBackslashes; // the value's own, before the quote's
            break;
        }
        uLength += stQuote ? stQuote->length() : 1;
    }
    mask(pszValue, uLength);
}

void maskWord(char* pszValue)
{
    mask(pszValue, strcspn(pszValue, " \t\r\n,;}]\"'\\&<"));
}

// After a member's name: its value, if a separator follows and either the name or the value is quoted.
void maskMemberValue(char* pszAfterName)
{
    const std::optional<tagQuote> stNameEnd = quoteAt(pszAfterName);
    char* psz = pastBlanks(pszAfterName + (stNameEnd ? stNameEnd->length() : 0));
    if (*psz != ':' && *psz != '=')
        return;
    psz = pastBlanks(psz + 1);
    if (const std::optional<tagQuote> stOpening = quoteAt(psz))
        maskQuoted(psz + stOpening->length(), *stOpening);
    else if (stNameEnd)
        maskWord(psz);
}

void maskAfter(char* pszMessage, const char* pszMarker, void (*pfnMask)(char*))
{
    for (char* psz = strcasestr(pszMessage, pszMarker); psz; psz = strcasestr(psz, pszMarker)) {
        psz += strlen(pszMarker);
        pfnMask(psz);
    }
}

// Of a name that is a word of its own, as "PIN" is; a letter or digit may end the quote before it.
void maskMembersNamed(char* pszMessage, const char* pszName)
{
    const size_t uLength = strlen(pszName);
    for (char* psz = strcasestr(pszMessage, pszName); psz; psz = strcasestr(psz + uLength, pszName)) {
        const bool bWordStarts = psz == pszMessage || !(isalpha(psz[-1] & 0xFF) || psz[-1] == '_');
        if (bWordStarts)
            maskMemberValue(psz + uLength);
    }
}

} // namespace

void maskSecrets(char* pszMessage)
{
    maskAfter(pszMessage, "response=\"", [](char* psz) { maskQuoted(psz, {0, "\""}); });
    maskAfter(pszMessage, "Authorization: Basic ", maskWord);
    maskMembersNamed(pszMessage, "PIN");
    maskAfter(pszMessage, "PlatePassword", maskMemberValue); // also the old and the new one of a change
}

} // namespace ns_QrnSDK
