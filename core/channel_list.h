#pragma once

#include <map>
#include <string>

#include "core/login_info.h"

namespace ns_QrnSDK {

class CChlInfoLAPI
{
public:
    int32_t m_bOnline = 0;
    int32_t m_bBound = 0;
    std::string m_strName;
    std::string m_strResID;
};

// By channel number.
using CChannelMap = std::map<int, CChlInfoLAPI>;

// A device's video channels. CLapiManager inherits these; the network module uses them without it.
class CLapiChannels
{
public:
    // Adds to the map. It sends strAuthHeader as it is, and answers no challenge.
    static int GetChannelList(const CLoginInfo& oLogin, const std::string& strAuthHeader,
                              CChannelMap& mapChannels);
    // The hexadecimal number after the first 14 characters, which it overwrites with zeros.
    static long getChlIDByRes(std::string& strCode);
};

} // namespace ns_QrnSDK
