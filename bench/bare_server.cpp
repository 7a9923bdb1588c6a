#include "bench/bare_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "bench/measure.h"

namespace bench {
namespace {

// Known once the head is there.
std::optional<size_t> wholeSize(std::string_view svStart)
{
    constexpr std::string_view kHeadEnd = "\r\n\r\n";
    constexpr std::string_view kLength = "Content-Length:";
    const size_t uHeadEnd = svStart.find(kHeadEnd);
    if (uHeadEnd == std::string_view::npos)
        return std::nullopt;
    const size_t uAt = svStart.substr(0, uHeadEnd).find(kLength);
    const size_t uBody =
        uAt == std::string_view::npos ? 0 : strtoul(&svStart[uAt + kLength.size()], nullptr, 10);
    return uHeadEnd + kHeadEnd.size() + uBody;
}

} // namespace

CBareServer::CBareServer(size_t uLargestRequest, CHandler fnHandler)
    : m_fnHandler(std::move(fnHandler)), m_lstBuffer(uLargestRequest + 1),
      m_fdListener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in stLocal = {};
    socklen_t uLength = sizeof stLocal;
    require(setsockopt(m_fdListener, SOL_SOCKET, SO_BINDTODEVICE, "lo", sizeof "lo") == 0 &&
                listen(m_fdListener, SOMAXCONN) == 0 &&
                getsockname(m_fdListener, reinterpret_cast<sockaddr*>(&stLocal), &uLength) == 0,
            "listening");
    m_wPort = ntohs(stLocal.sin_port);
    m_oThread = std::thread([this] { serve(); });
}

CBareServer::~CBareServer()
{
    shutdown(m_fdListener, SHUT_RDWR);
    m_oThread.join();
    close(m_fdListener);
}

void CBareServer::serve()
{
    for (int fd; (fd = accept4(m_fdListener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; close(fd))
        if (const std::string_view svRequest = receive(fd); !svRequest.empty())
            m_fnHandler(fd, svRequest);
}

// Empty when it ends early or does not fit.
std::string_view CBareServer::receive(int fd)
{
    size_t uSize = 0;
    for (std::optional<size_t> whole; !whole || uSize < *whole;) {
        const ssize_t lCount = recv(fd, &m_lstBuffer[uSize], m_lstBuffer.size() - 1 - uSize, 0);
        if (lCount <= 0)
            return {};
        uSize += lCount;
        m_lstBuffer[uSize] = '\0';
        if (!whole)
            whole = wholeSize({m_lstBuffer.data(), uSize});
    }
    return {m_lstBuffer.data(), uSize};
}

} // namespace bench
