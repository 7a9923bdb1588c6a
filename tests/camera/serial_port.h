#pragma once

#include <cstdint>
#include <string>

namespace sim {

// The device's end of a serial channel: a UDP socket on a loopback address.
class CSerialPort
{
public:
    // Port 0 takes a free one. Throws when it cannot bind.
    explicit CSerialPort(std::string strAddress = "127.0.0.1", uint16_t wPort = 0);
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    const std::string& address() const { return m_strAddress; }
    uint16_t port() const { return m_wPort; }

    // One datagram to that port of 127.0.0.1.
    void sendTo(uint16_t wPort, const std::string& strBytes) const;
    // The next datagram. Throws when none comes.
    std::string receive() const;

private:
    const std::string m_strAddress;
    uint16_t m_wPort = 0;
    const int m_fd;
};

} // namespace sim
