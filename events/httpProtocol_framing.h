#pragma once

#include <string>

namespace ns_QrnSDK {

inline constexpr std::string_view kResponseMarker = "HTTP/1.1 ";

// Removes the first whole response or notification from what has been received, with all that stands before
// it, and returns it. Empty when there is none yet.
//
// A body is a JSON object of the stated length; any other message is dropped. Nothing is decided by bytes
// that have not arrived, so the messages are the same wherever the stream was split.
std::string takeHttpMessage(std::string& strReceived);

} // namespace ns_QrnSDK
