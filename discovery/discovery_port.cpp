#include "discovery/discovery_port.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "base/bp_log.h"
#include "base/sockets.h"

namespace ns_QrnSDK {
namespace {

constexpr int kPortsTried = 100;
constexpr size_t kMaxDatagram = 65536;
constexpr int kSocketBuffer = 2 * 1024 * 1024;
constexpr timeval kSendTimeout = {3, 0};

CDescriptor openSocket()
{
    CDescriptor oSocket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (oSocket) {
        setSocketOption(oSocket.get(), SOL_SOCKET, SO_SNDBUF, kSocketBuffer);
        setSocketOption(oSocket.get(), SOL_SOCKET, SO_RCVBUF, kSocketBuffer);
        setSocketOption(oSocket.get(), SOL_SOCKET, SO_SNDTIMEO, kSendTimeout);
    }
    return oSocket;
}

} // namespace

bool CDiscoveryPort::GetFreePort(int32_t dwBase)
{
    m_strBuffer.resize(kMaxDatagram);
    m_oSocket = openSocket();

    const auto wBase = static_cast<uint16_t>(dwBase);
    bool bBound = false;
    for (int i = 0; i < kPortsTried && !bBound; ++i)
        bBound = bindTo(descriptor(), INADDR_ANY, static_cast<uint16_t>(wBase + i));
    if (!bBound) {
        LOG_ERROR("soap2kvr_bind(ip:%s port:%d) failed", "0.0.0.0", wBase);
        // Devices answer to wherever the message came from.
        bBound = bindTo(descriptor(), INADDR_ANY, 0);
    }

    sockaddr_in stLocal = {};
    socklen_t uSize = sizeof stLocal;
    if (!bBound || getsockname(descriptor(), reinterpret_cast<sockaddr*>(&stLocal), &uSize) != 0)
        return false;
    m_wPort = ntohs(stLocal.sin_port);
    return true;
}

std::optional<std::string_view> CDiscoveryPort::receive(sockaddr_in& stSender)
{
    socklen_t uSize = sizeof stSender;
    const ssize_t lLength = recvfrom(descriptor(), m_strBuffer.data(), m_strBuffer.size(), MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&stSender), &uSize);
    if (lLength < 0)
        return std::nullopt;
    return std::string_view(m_strBuffer.data(), lLength);
}

// The listener's own socket would not do for sending. A probe to a vacant address stays charged to its socket
// for the seconds that ARP takes to give up, and a range of those would fill the buffer and stall.
//
// Bound to a local address, a sender would receive the answers in the listener's place. Bound to the
// broadcast address it gets only copies of broadcasts, and may still send from any address.
CDescriptor CDiscoveryPort::openSender()
{
    CDescriptor oSender = openSocket();
    setSocketOption(oSender.get(), SOL_SOCKET, SO_REUSEADDR, 1);

    // The port is shared for this moment only, so that nobody else can move in.
    const CWriteGuard oGuard(m_oSharingLock);
    setSocketOption(descriptor(), SOL_SOCKET, SO_REUSEADDR, 1);
    if (!bindTo(oSender.get(), INADDR_BROADCAST, m_wPort))
        oSender.reset();
    setSocketOption(descriptor(), SOL_SOCKET, SO_REUSEADDR, 0);
    return oSender;
}

int sendDatagram(int fd, in_addr stSource, const sockaddr_in& stTarget, std::string_view svDatagram)
{
    in_pktinfo stInfo = {};
    stInfo.ipi_spec_dst = stSource;
    alignas(cmsghdr) char abyControl[CMSG_SPACE(sizeof stInfo)] = {};
    iovec stData = {const_cast<char*>(svDatagram.data()), svDatagram.size()};
    msghdr stMessage = {};
    stMessage.msg_name = const_cast<sockaddr_in*>(&stTarget);
    stMessage.msg_namelen = sizeof stTarget;
    stMessage.msg_iov = &stData;
    stMessage.msg_iovlen = 1;
    stMessage.msg_control = abyControl;
    stMessage.msg_controllen = sizeof abyControl;

    cmsghdr* pstControl = CMSG_FIRSTHDR(&stMessage);
    pstControl->cmsg_level = IPPROTO_IP;
    pstControl->cmsg_type = IP_PKTINFO;
    pstControl->cmsg_len = CMSG_LEN(sizeof stInfo);
    memcpy(CMSG_DATA(pstControl), &stInfo, sizeof stInfo);
    return TEMP_FAILURE_RETRY(sendmsg(fd, &stMessage, MSG_NOSIGNAL)) >= 0 ? 0 : errno;
}

} // namespace ns_QrnSDK
