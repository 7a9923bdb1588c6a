// Sending to a multicast group. Nothing calls it: devices are found by broadcast.
#include "base/bp_log.h"
#include "base/sockets.h"
#include "discovery/DiscoveryO.h"

namespace ns_QrnSDK {

int CDiscovery::InitMcastSoap(in_addr stLocal, tagSendingContext* pstContext)
{
    constexpr int kHops = 10;
    if (!pstContext) {
        LOG_ERROR("invalid param");
        return -1;
    }
    if (InitUcastSoap(stLocal, *pstContext) != 0) {
        LOG_ERROR("soap2kvr_bind(ip:0 port:%d) failed", m_oPort.number());
        return -1;
    }
    setSocketOption(pstContext->oSocket.get(), IPPROTO_IP, IP_MULTICAST_IF, stLocal);
    setSocketOption(pstContext->oSocket.get(), IPPROTO_IP, IP_MULTICAST_TTL, kHops);
    return 0;
}

} // namespace ns_QrnSDK
