#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "base/bp_log.h"
#include "base/handles.h"
#include "base/qrnsdk_func.h"
#include "base/sockets.h"

namespace ns_QrnSDK {
namespace {

// The connection need not complete: the kernel has chosen the local address as soon as it starts.
bool startConnection(int fd, const addrinfo& stPeer)
{
    if (connect(fd, stPeer.ai_addr, stPeer.ai_addrlen) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;

    constexpr int kWaitMilliseconds = 10;
    pollfd stWatched = {fd, POLLIN | POLLOUT, 0};
    if (poll(&stWatched, 1, kWaitMilliseconds) != 0)
        return true;
    int dwError = 0;
    socklen_t uSize = sizeof dwError;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &dwError, &uSize) == 0 && dwError == 0;
}

int localIPFailure(const char* pszStep)
{
    LOG_ERROR("Get local IP address fail%s", pszStep);
    return -1;
}

} // namespace

int CCommonFunc::GetLocalIP(const std::string& strHost, uint16_t wPort, std::string& strLocalIP)
{
    addrinfo stHints = {};
    stHints.ai_socktype = SOCK_STREAM;
    addrinfo* pstFound = nullptr;
    if (getaddrinfo(strHost.c_str(), std::to_string(wPort).c_str(), &stHints, &pstFound) != 0)
        return localIPFailure(", getaddrinfo");
    const COwned<addrinfo, freeaddrinfo> pstPeer(pstFound);

    const CDescriptor oSocket(socket(pstPeer->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!oSocket)
        return localIPFailure(", socket");
    if (!setSocketOption(oSocket.get(), SOL_SOCKET, SO_REUSEADDR, 1))
        return localIPFailure(", setsockopt");
    if (!startConnection(oSocket.get(), *pstPeer))
        return localIPFailure("");

    sockaddr_storage stLocal = {};
    auto* pstLocal = reinterpret_cast<sockaddr*>(&stLocal);
    socklen_t uSize = sizeof stLocal;
    char szLocal[NI_MAXHOST] = "";
    if (getsockname(oSocket.get(), pstLocal, &uSize) != 0 ||
        getnameinfo(pstLocal, uSize, szLocal, sizeof szLocal, nullptr, 0, NI_NUMERICHOST) != 0)
        return localIPFailure(", getsockname");
    if (strcmp(szLocal, "0.0.0.0") == 0) {
        LOG_ERROR("Get local IP address fail, local IP : %s", szLocal);
        return -1;
    }
    strLocalIP.assign(szLocal, strcspn(szLocal, "%")); // The name of our interface means nothing to a device.
    return 0;
}

bool CCommonFunc::IsValidIPV4(const char* pszAddress)
{
    if (!pszAddress || strchr(pszAddress, ' '))
        return false;
    const uint32_t udwAddress = ntohl(inet_addr(pszAddress));
    return udwAddress != INADDR_ANY && udwAddress != INADDR_NONE && udwAddress != 0xFFFF0000;
}

} // namespace ns_QrnSDK
