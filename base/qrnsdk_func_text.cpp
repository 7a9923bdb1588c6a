// Small helpers for texts and numbers. Nothing in the library calls them.
#include <cstdlib>

#include "base/qrnsdk_func.h"

namespace ns_QrnSDK {
namespace {

// Not tolower, which follows the host's locale.
int lowered(unsigned char ucLetter)
{
    return ucLetter >= 'A' && ucLetter <= 'Z' ? ucLetter - 'A' + 'a' : ucLetter;
}

} // namespace

void CCommonFunc::MultiBytesToUTF8(const char* pszSrc, int dwSize, char* pszDst)
{
    if (pszSrc && pszDst && dwSize > 0)
        pszDst[std::string_view(pszSrc).copy(pszDst, dwSize - 1)] = '\0';
}

void CCommonFunc::UTF8ToMultiBytes(const char* pszSrc, int dwSize, char* pszDst)
{
    MultiBytesToUTF8(pszSrc, dwSize, pszDst);
}

int CCommonFunc::StrCaseCmp(const char* pszLeft, const char* pszRight)
{
    if (!pszLeft || !pszRight)
        return pszLeft != pszRight;
    while (*pszLeft && lowered(*pszLeft) == lowered(*pszRight)) {
        ++pszLeft;
        ++pszRight;
    }
    return lowered(*pszLeft) - lowered(*pszRight);
}

void CCommonFunc::StrToLower(char* pszText)
{
    for (; pszText && *pszText; ++pszText)
        *pszText = static_cast<char>(lowered(*pszText));
}

int CCommonFunc::StrToInt(const char* pszText)
{
    return static_cast<int>(StrToLong(pszText));
}

long CCommonFunc::StrToLong(const char* pszText)
{
    return pszText ? strtol(pszText, nullptr, 10) : -1;
}

int CCommonFunc::RoundingNumbers(int dwTenths)
{
    return dwTenths / 10 + (dwTenths % 10 >= 5);
}

} // namespace ns_QrnSDK
