#include "tests/camera/serial_port.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace sim {
namespace {

sockaddr_in endpoint(const std::string& strAddress, uint16_t wPort)
{
    return {AF_INET, htons(wPort), {inet_addr(strAddress.c_str())}, {}};
}

} // namespace

CSerialPort::CSerialPort(std::string strAddress, uint16_t wPort)
    : m_strAddress(std::move(strAddress)), m_fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in stLocal = endpoint(m_strAddress, wPort);
    auto* pstLocal = reinterpret_cast<sockaddr*>(&stLocal);
    socklen_t uSize = sizeof stLocal;
    if (bind(m_fd, pstLocal, uSize) != 0 || getsockname(m_fd, pstLocal, &uSize) != 0) {
        close(m_fd);
        throw std::runtime_error("the serial port cannot bind " + m_strAddress);
    }
    m_wPort = ntohs(stLocal.sin_port);
}

CSerialPort::~CSerialPort()
{
    close(m_fd);
}

void CSerialPort::sendTo(uint16_t wPort, const std::string& strBytes) const
{
    const sockaddr_in stTo = endpoint("127.0.0.1", wPort);
    sendto(m_fd, strBytes.data(), strBytes.size(), 0, reinterpret_cast<const sockaddr*>(&stTo), sizeof stTo);
}

std::string CSerialPort::receive() const
{
    constexpr int kWaitMilliseconds = 30'000;
    pollfd stWatched = {m_fd, POLLIN, 0};
    if (poll(&stWatched, 1, kWaitMilliseconds) != 1)
        throw std::runtime_error("no datagram reached the serial port");
    std::string strBytes(UINT16_MAX, '\0');
    strBytes.resize(recv(m_fd, strBytes.data(), strBytes.size(), 0));
    return strBytes;
}

} // namespace sim
