#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ns_QrnSDK {

// Address and port in host byte order.
sockaddr_in ipv4Endpoint(uint32_t udwAddress, uint16_t wPort);
// From any form that inet_aton takes; empty for null or anything else.
std::optional<sockaddr_in> endpointOf(const char* pszAddress, uint16_t wPort);

std::string dottedText(in_addr stAddress);

bool bindTo(int fd, uint32_t udwAddress, uint16_t wPort);

// Binds an IPv4 socket, on every interface, to the first port in [udwBegin, udwEnd) that it can have.
// Returns that port, or 0.
uint16_t bindFirstFreePort(int fd, uint32_t udwBegin, uint32_t udwEnd);

template <typename T>
bool setSocketOption(int fd, int dwLevel, int dwOption, const T& value)
{
    return setsockopt(fd, dwLevel, dwOption, &value, sizeof value) == 0;
}

} // namespace ns_QrnSDK
