#pragma once

#include <cstddef>
#include <string_view>

namespace ns_QrnSDK {

inline constexpr int kUnknownCharset = -1;

// Zeroes the output and converts into it as far as it can; a result that fills it is not terminated.
// Returns 0, kUnknownCharset with the output untouched, or iconv's errno.
int convertCharset(const char* pszFrom, const char* pszTo, std::string_view svInput, char* pcOutput,
                   size_t uOutputSize);

} // namespace ns_QrnSDK
