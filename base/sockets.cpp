#include "base/sockets.h"

#include <arpa/inet.h>

namespace ns_QrnSDK {

sockaddr_in ipv4Endpoint(uint32_t udwAddress, uint16_t wPort)
{
    return {AF_INET, htons(wPort), {htonl(udwAddress)}, {}};
}

std::optional<sockaddr_in> endpointOf(const char* pszAddress, uint16_t wPort)
{
    in_addr stAddress = {};
    if (!pszAddress || inet_aton(pszAddress, &stAddress) == 0)
        return std::nullopt;
    return ipv4Endpoint(ntohl(stAddress.s_addr), wPort);
}

std::string dottedText(in_addr stAddress)
{
    char szText[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, &stAddress, szText, sizeof szText);
}

bool bindTo(int fd, uint32_t udwAddress, uint16_t wPort)
{
    const sockaddr_in stLocal = ipv4Endpoint(udwAddress, wPort);
    return bind(fd, reinterpret_cast<const sockaddr*>(&stLocal), sizeof stLocal) == 0;
}

uint16_t bindFirstFreePort(int fd, uint32_t udwBegin, uint32_t udwEnd)
{
    for (uint32_t udwPort = udwBegin; udwPort < udwEnd && udwPort <= UINT16_MAX; ++udwPort) {
        if (bindTo(fd, INADDR_ANY, udwPort))
            return udwPort;
    }
    return 0;
}

} // namespace ns_QrnSDK
