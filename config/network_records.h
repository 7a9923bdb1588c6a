// The network module's records that the application never sees. A count is the device's own statement, and
// may exceed the size of its list.
#pragma once

#include <algorithm>

#include "velorak/network.h"

namespace ns_QrnSDK {

// How many of the entries that a count speaks of are in the list.
template <typename Entry, size_t N>
size_t entriesIn(const Entry (&)[N], uint32_t udwCount)
{
    return std::min<size_t>(udwCount, N);
}

struct tagstVELORAKNICCapInfo
{
    uint32_t WorkModeNum;
    uint32_t WorkModeList[8];
    uint32_t NICNum;
    uint32_t PortWorkModeNum;
    uint32_t PortWorkModeList[16];
};

// In the device's units.
struct tagBandWidthUse
{
    uint32_t Total;
    uint32_t Live;
    uint32_t ReplayAndDownload;
    uint32_t Free;
};

struct tagstVELORAKBandWithInfo
{
    tagBandWidthUse Input;
    tagBandWidthUse Output;
    int32_t CurrentStreamNum;
    int32_t TotalStreamNum;
};

struct tagVELORAKNetworkPortsInfo
{
    uint32_t HTTPPort;
    uint32_t HTTPSPort;
    uint32_t RTSPPort;
};

struct tagVELORAKNetworkCardsInfo
{
    uint32_t Num;
    uint32_t DefaultRouteNIC;
    uint32_t WorkMode;
    tagVELORAKNetworkInterfaceInfo NetworkInterfaceList[128];
};

} // namespace ns_QrnSDK
