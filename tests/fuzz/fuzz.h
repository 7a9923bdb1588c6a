// What the fuzz targets share.
#pragma once

#include <string_view>

// Each target defines this. A fault is what the sanitizers catch, an exception, or an expectation that fails.
void fuzzOne(std::string_view svInput);

void expect(bool bHolds, const char* pszWhat);

// An application reads such a field without a limit.
template <size_t N>
void expectTerminated(const char (&szField)[N])
{
    expect(std::string_view(szField, N).find('\0') != std::string_view::npos, "a text field is terminated");
}

// Takes what precedes the separator, or else all, off the text, and drops the separator.
std::string_view takeUntil(std::string_view& svText, std::string_view svSeparator);
