#pragma once

#include "config/network_records.h"
#include "core/LapiBase.h"
#include "core/channel_list.h"

namespace ns_QrnSDK {

// The network functions of a device. Each group of operations has a source file of its own.
class CNetWorkLAPI : public CLapiBase
{
public:
    // DNS and cloud
    int getDeviceDNSInfo(tagVELORAKDNSInfo* pstInfo);
    int setDeviceDNSInfo(const tagVELORAKDNSInfo* pstInfo);
    int getDeviceCloudInfo(tagVELORAKCloudInfo* pstInfo);

    // Channels: fills the table afresh.
    int updateBaseInfo();

    // Interfaces
    int getDevNICCap(tagstVELORAKNICCapInfo* pstInfo);
    int getNetworkCardInfo(tagVELORAKNetworkCardsInfo* pstInfo);
    int setNetworkCardInfo(const tagVELORAKNetworkCardsInfo* pstInfo);

    // Services
    int getNetWorkBandWidth(tagstVELORAKBandWithInfo* pstInfo);
    int getDevPort(tagVELORAKNetworkPortsInfo* pstPorts);
    int setDevPort(const tagVELORAKNetworkPortsInfo* pstPorts);
    // The request goes to port 80, whatever the login's port.
    int enableTelnet(int32_t bEnable);

private:
    CRWLock m_oChannelLock; // guards m_mapChannels, and is held across the request that fills it
    CChannelMap m_mapChannels;
};

} // namespace ns_QrnSDK
