#pragma once

#include <cstddef>
#include <string_view>

namespace ns_QrnSDK {

// Finds the end of one pushed request: the brace that closes its first. Headers are not read, not even
// Content-Length.
class CPushFramer
{
public:
    // The longest request, as it is sent: request line, headers and body.
    static constexpr size_t kMostBytes = 4 * 1024 * 1024;

    // Takes all that has been received so far, and goes on where it left off.
    bool isComplete(std::string_view svReceived);

private:
    size_t m_uScanned = 0;
    size_t m_uDepth = 0;
    bool m_bInString = false;
    bool m_bComplete = false;
};

} // namespace ns_QrnSDK
