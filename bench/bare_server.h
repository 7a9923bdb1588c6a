#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

namespace bench {

// The least that receives HTTP requests: one thread, one buffer, one request per connection. It listens on
// every loopback address.
class CBareServer
{
public:
    // The request is followed by a terminator. The connection is closed afterwards.
    using CHandler = std::function<void(int fd, std::string_view svRequest)>;

    CBareServer(size_t uLargestRequest, CHandler fnHandler);
    ~CBareServer();

    uint16_t port() const { return m_wPort; }

private:
    void serve();
    std::string_view receive(int fd);

    const CHandler m_fnHandler;
    std::vector<char> m_lstBuffer;
    const int m_fdListener;
    uint16_t m_wPort = 0;
    std::thread m_oThread;
};

} // namespace bench
