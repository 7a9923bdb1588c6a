#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace ns_QrnSDK {

// Fills a fixed text field: cut to fit, terminated, the rest zeroed.
template <size_t N>
void copyText(char (&szField)[N], std::string_view svText)
{
    const size_t uLength = svText.copy(szField, N - 1);
    std::fill(szField + uLength, szField + N, '\0');
}

// Reads a fixed text field, which the application need not have terminated.
template <size_t N>
std::string textOf(const char (&szField)[N])
{
    return {szField, strnlen(szField, N)};
}

inline bool contains(std::string_view svText, std::string_view svPart)
{
    return svText.find(svPart) != std::string_view::npos;
}

// For a value in a URL's query.
std::string percentEncode(std::string_view svText);

std::string formatText(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

} // namespace ns_QrnSDK
