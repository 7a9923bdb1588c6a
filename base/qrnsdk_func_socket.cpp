// Addresses, and sending over a blocking socket. Nothing in the library calls these.
#include <arpa/inet.h>
#include <netdb.h>

#include <algorithm>
#include <optional>

#include "base/bp_log.h"
#include "base/handles.h"
#include "base/qrnsdk_func.h"
#include "base/sockets.h"
#include "velorak/errors.h"

namespace ns_QrnSDK {
namespace {

// pstPeer is null for a connected socket.
int sendWhole(int fd, std::string_view svBytes, const sockaddr_in* pstPeer)
{
    const ssize_t lSent = sendto(fd, svBytes.data(), svBytes.size(), MSG_NOSIGNAL,
                                 reinterpret_cast<const sockaddr*>(pstPeer), pstPeer ? sizeof *pstPeer : 0);
    return lSent == static_cast<ssize_t>(svBytes.size()) ? 0 : -1;
}

} // namespace

bool CCommonFunc::IsValidIPV6(const char* pszAddress)
{
    unsigned char aucAddress[sizeof(in6_addr)];
    const auto isAll = [&](unsigned char ucByte) {
        return std::count(std::begin(aucAddress), std::end(aucAddress), ucByte) == sizeof aucAddress;
    };
    return pszAddress && inet_pton(AF_INET6, pszAddress, aucAddress) == 1 && !isAll(0) && !isAll(0xFF);
}

int CCommonFunc::getHostByDomain(const std::string& strDomain, std::string& strAddress)
{
    if (endpointOf(strDomain.c_str(), 0)) {
        strAddress = strDomain;
        return 0;
    }

    addrinfo stHints = {};
    stHints.ai_family = AF_INET;
    addrinfo* pstFound = nullptr;
    const int dwRet = getaddrinfo(strDomain.c_str(), nullptr, &stHints, &pstFound);
    const COwned<addrinfo, freeaddrinfo> pstHost(pstFound);
    if (dwRet == 0) {
        strAddress = dottedText(reinterpret_cast<const sockaddr_in*>(pstHost->ai_addr)->sin_addr);
        return 0;
    }
    if (dwRet == EAI_NODATA)
        LOG_ERROR("Invalid host info. Get Host By Domain fail.");
    else
        LOG_ERROR("getHostByDomain fail, device domain : %s, pHost : %p", strDomain.c_str(),
                  static_cast<void*>(pstFound));
    return VELORAK_E_CONNECT_FAILED;
}

int CCommonFunc::createSocket(const char* pszAddress, uint16_t wPort, int dwType, int& fd)
{
    if (dwType != kSocketTcp && dwType != kSocketUdp)
        return 0;
    CDescriptor oSocket(socket(AF_INET, (dwType == kSocketTcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0));
    if (!oSocket)
        return -1;
    if (dwType == kSocketTcp) {
        const std::optional<sockaddr_in> peer = endpointOf(pszAddress, wPort);
        if (!peer || connect(oSocket.get(), reinterpret_cast<const sockaddr*>(&*peer), sizeof *peer) != 0)
            return -1;
    }
    fd = oSocket.release();
    return 0;
}

void CCommonFunc::closeSocket(int fd)
{
    close(fd);
}

int CCommonFunc::sendDate(int fd, const char* pszAddress, uint16_t wPort, int dwType, int dwLength,
                          const char* pcData)
{
    if (!pcData || dwLength < 0 || dwLength > UINT16_MAX)
        return -1;
    const std::string_view svData(pcData, dwLength);
    if (dwType == kSocketTcp) {
        std::string strFrame = {'$', '\0', static_cast<char>(dwLength >> 8), static_cast<char>(dwLength)};
        return sendWhole(fd, strFrame.append(svData), nullptr);
    }
    const std::optional<sockaddr_in> peer = endpointOf(pszAddress, wPort);
    return dwType == kSocketUdp && peer ? sendWhole(fd, svData, &*peer) : -1;
}

} // namespace ns_QrnSDK
