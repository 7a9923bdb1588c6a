#include "config/NetTransChanel.h"

#include <arpa/inet.h>

#include "base/bp_log.h"
#include "base/guarded.h"
#include "base/handles.h"
#include "base/sockets.h"
#include "base/text.h"

namespace ns_QrnSDK {
namespace {

// As sendto. An address or a port that is none must not become some other host's.
ssize_t sendDatagram(int fd, std::string_view svBytes, const tagVELORAKSerialAddress& stPeer)
{
    in_addr stAddress;
    if (inet_pton(AF_INET, textOf(stPeer.IPAddress).c_str(), &stAddress) != 1 ||
        stAddress.s_addr == INADDR_ANY || stPeer.Port < 1 || stPeer.Port > UINT16_MAX)
        return -1;
    const sockaddr_in stTo = ipv4Endpoint(ntohl(stAddress.s_addr), stPeer.Port);
    return sendto(fd, svBytes.data(), svBytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&stTo),
                  sizeof stTo);
}

} // namespace

bool CNetTransChanel::hasPeer(const std::string& strAddress, uint16_t wPort) const
{
    return m_stEntry.PeerAddress.Port == wPort && textOf(m_stEntry.PeerAddress.IPAddress) == strAddress;
}

bool CNetTransChanel::send(std::string_view svBytes) const
{
    const CDescriptor oSocket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!oSocket) {
        LOG_ERROR("VELORAK_SerialSend. sock_sendfd fail : %d", oSocket.get());
        return false;
    }
    const ssize_t llSent = sendDatagram(oSocket.get(), svBytes, m_stEntry.PeerAddress);
    if (llSent < 0)
        LOG_ERROR("VELORAK_SerialSend. send_num : %zd", llSent);
    return llSent >= 0;
}

void CNetTransChanel::deliver(std::string_view svBytes)
{
    if (!m_pfnData)
        return;
    // A copy, as the callback may write to it and the next channel gets the same datagram.
    char acBytes[VELORAK_SERIAL_DATA_MAX + 1] = {};
    const auto llSize = static_cast<int64_t>(svBytes.copy(acBytes, VELORAK_SERIAL_DATA_MAX));
    runGuarded("Serial data callback",
               [&] { m_pfnData(this, m_dwSerialNum, acBytes, llSize, m_lpUserData); });
}

} // namespace ns_QrnSDK
