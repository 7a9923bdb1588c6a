// What the library is measured against: the work that cannot be avoided, and nothing else.
#pragma once

#include <string>
#include <vector>

namespace bench {

// A JSON POST on a fresh libcurl handle. The Authorization line is ready-made, and the reply is only
// collected.
bool barePost(const std::string& strUrl, const std::string& strAuthorization, const char* pszBody);

// Parses a pushed request, and decodes its one picture into the buffer, which must be large enough.
std::string_view barePicture(const char* pszRequest, std::vector<char>& lstBuffer);

} // namespace bench
