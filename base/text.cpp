#include "base/text.h"

#include <cstdarg>
#include <cstdio>

namespace ns_QrnSDK {

std::string percentEncode(std::string_view svText)
{
    constexpr std::string_view kUnreserved =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string strEncoded;
    for (const char c : svText) {
        if (kUnreserved.find(c) != std::string_view::npos)
            strEncoded += c;
        else
            strEncoded += formatText("%%%02X", static_cast<unsigned char>(c));
    }
    return strEncoded;
}

std::string formatText(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const int dwLength = vsnprintf(nullptr, 0, pszFormat, args);
    va_end(args);

    std::string strText(std::max(dwLength, 0), '\0');
    va_start(args, pszFormat);
    vsnprintf(strText.data(), strText.size() + 1, pszFormat, args);
    va_end(args);
    return strText;
}

} // namespace ns_QrnSDK
