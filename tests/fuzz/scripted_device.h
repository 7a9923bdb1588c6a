#pragma once

#include <string_view>

// From now on each connection that the library makes is answered with the next of these replies, and after
// the last with the first again. They are whole HTTP messages, with a line "--" between them. libcurl reads
// them from a socket pair, so all that the library does with a reply is real, and nothing reaches a network.
void scriptReplies(std::string_view svReplies);
