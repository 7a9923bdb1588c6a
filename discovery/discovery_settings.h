// What the application sets through the Discovery_ functions, for both engines.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "base/immortal.h"
#include "base/rwlock.h"

namespace ns_QrnSDK {

struct tagDiscoverySettings
{
    std::atomic<int32_t> g_dwDiscoveryPort = 3705; // where the search for a local port begins
    CShared<std::string> g_strDiscoveryAddr; // unless empty, unicasts leave from the first local address
    CShared<std::string> g_strNicName;       // unless empty, the only interface whose addresses count
};

inline tagDiscoverySettings& discoverySettings()
{
    static CImmortal<tagDiscoverySettings> s_stSettings;
    return *s_stSettings;
}

} // namespace ns_QrnSDK
