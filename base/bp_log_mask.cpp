#include "base/bp_log_mask.h"

#include <algorithm>
#include <cstring>

namespace ns_QrnSDK {
namespace {

constexpr char kBlanks[] = " \t\r\n";

// Blanks also as quoted peer text shows them, escaped.
char* pastBlanks(char* psz)
{
    for (;;) {
        psz += strspn(psz, kBlanks);
        if (psz[0] != '\\' || !psz[1] || !strchr("trn", psz[1]))
            return psz;
        psz += 2;
    }
}

size_t quotedLength(const char* pszValue)
{
    size_t uLength = 0;
    while (pszValue[uLength] && pszValue[uLength] != '"')
        uLength += pszValue[uLength] == '\\' && pszValue[uLength + 1] ? 2 : 1;
    return uLength;
}

// At most three asterisks stay, so that a secret's length does not show either.
void mask(char* pszValue, size_t uLength)
{
    const size_t uKept = std::min<size_t>(uLength, 3);
    memset(pszValue, '*', uKept);
    memmove(pszValue + uKept, pszValue + uLength, strlen(pszValue + uLength) + 1);
}

void maskQuoted(char* pszValue)
{
    mask(pszValue, quotedLength(pszValue));
}

void maskWord(char* pszValue)
{
    mask(pszValue, strcspn(pszValue, " \t\r\n,}\""));
}

void maskJsonValue(char* pszAfterKey)
{
    char* psz = pastBlanks(pszAfterKey);
    if (*psz++ != ':')
        return;
    psz = pastBlanks(psz);
    if (*psz == '"')
        maskQuoted(psz + 1);
    else
        maskWord(psz);
}

void maskAfter(char* pszMessage, const char* pszMarker, void (*pfnMask)(char*))
{
    for (char* psz = strcasestr(pszMessage, pszMarker); psz; psz = strcasestr(psz, pszMarker)) {
        psz += strlen(pszMarker);
        pfnMask(psz);
    }
}

} // namespace

void maskSecrets(char* pszMessage)
{
    maskAfter(pszMessage, "response=\"", maskQuoted);
    maskAfter(pszMessage, "Authorization: Basic ", maskWord);
    maskAfter(pszMessage, "\"PIN\"", maskJsonValue);
    maskAfter(pszMessage, "PlatePassword\"", maskJsonValue); // also the old and the new one of a change
}

} // namespace ns_QrnSDK
