#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ns_QrnSDK {

// One challenge of a "WWW-Authenticate" line. Its scheme and the names of its parameters are matched without
// regard to case.
struct tagAuthChallenge
{
    std::string strScheme;
    std::vector<std::pair<std::string, std::string>> lstParams; // values without quotes and escapes

    bool is(std::string_view svScheme) const;
    // The parameter's value, or null when the challenge lacks it.
    const std::string* param(std::string_view svName) const;
    // The same, empty when it lacks it.
    std::string value(std::string_view svName) const;
    // Whether a value holds a control character other than the tab that a quoted string may hold. An answer
    // that carried one back could end its header line and begin another.
    bool holdsControls() const;
};

// The challenges of a header's value, the text after its colon: each a scheme with a token68 or a list of
// name=value pairs, whose values are tokens or quoted strings with backslash escapes. What breaks that syntax
// ends the list; the challenges before it stand.
std::vector<tagAuthChallenge> parseChallenges(std::string_view svValue);

// A value as a quoted string, its quotes and backslashes escaped, as parseChallenges reads it back.
std::string quotedString(const std::string& strValue);

} // namespace ns_QrnSDK
