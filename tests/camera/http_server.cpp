/*
 * Serves one HTTP request per connection over plain sockets. An acceptor thread gives each
 * connection its own thread, which reads the request, calls the handler, sends the answer and
 * shuts the socket down. The acceptor alone joins those threads and closes their descriptors,
 * either when a later connection arrives or at the end. Destroying the server shuts the listener
 * down, which ends the accept loop and then every open connection.
 */
#include "tests/camera/http_server.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <system_error>

namespace sim {
namespace {

bool receiveMore(int fd, std::string& strBytes)
{
    char acChunk[65536];
    const ssize_t lCount = recv(fd, acChunk, sizeof acChunk, 0);
    // recv gives -1 on an error, which as a size would be huge; it is cut to 0 so that nothing is
    // appended.
    strBytes.append(acChunk, std::max<ssize_t>(lCount, 0));
    return lCount > 0;
}

tagRequest parseHead(const std::string& strHead)
{
    tagRequest stRequest;
    std::istringstream oLines(strHead);
    std::string strName;
    std::string strValue;
    // Reads the method and target, then discards the rest of the first line.
    std::getline(oLines >> stRequest.strMethod >> stRequest.strTarget, strValue);
    // A value ends at the carriage return, and the line feed is skipped as white space before the
    // next name. The last line has no carriage return and ends with the text.
    while (std::getline(oLines >> std::ws, strName, ':') && std::getline(oLines >> std::ws, strValue, '\r')) {
        // Names are stored in lower case, the form header() expects. A repeated name keeps the
        // last value.
        std::transform(strName.begin(), strName.end(), strName.begin(), ::tolower);
        stRequest.mapHeaders[strName] = strValue;
    }
    return stRequest;
}

std::optional<tagRequest> receiveRequest(int fd)
{
    std::string strBytes;
    size_t uHeadEnd = 0;
    while ((uHeadEnd = strBytes.find("\r\n\r\n")) == std::string::npos)
        if (!receiveMore(fd, strBytes))
            return std::nullopt;

    tagRequest stRequest = parseHead(strBytes.substr(0, uHeadEnd));
    // The reads may already have brought part of the body along; the 4 skips the blank line's
    // "\r\n\r\n".
    stRequest.strBody = strBytes.substr(uHeadEnd + 4);
    // Such a client may hold its body back until it gets this line, so it must go out before the
    // body is awaited.
    if (stRequest.header("expect") == "100-continue")
        sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    // The leading zero makes a missing header count as 0 and leaves a given number unchanged:
    // "012" is read as decimal 12.
    const size_t uLength = std::stoul("0" + stRequest.header("content-length"));
    while (stRequest.strBody.size() < uLength)
        if (!receiveMore(fd, stRequest.strBody))
            return std::nullopt;
    return stRequest;
}

// Port 0 asks for any free port; wPort then receives the one in use. Throws if the address is not
// numeric or cannot be listened on.
int listenOn(const std::string& strAddress, uint16_t& wPort)
{
    addrinfo stHints = {};
    stHints.ai_flags = AI_NUMERICHOST;
    stHints.ai_socktype = SOCK_STREAM;
    addrinfo* pstLocal = nullptr;
    if (getaddrinfo(strAddress.c_str(), std::to_string(wPort).c_str(), &stHints, &pstLocal) != 0)
        throw std::invalid_argument(strAddress);

    const int fd = socket(pstLocal->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int bOn = 1;
    // Allows the same port to be bound again soon after a stop, while old connections still linger
    // in the system.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &bOn, sizeof bOn);
    const bool bListening = bind(fd, pstLocal->ai_addr, pstLocal->ai_addrlen) == 0 &&
                            listen(fd, SOMAXCONN) == 0 &&
                            getsockname(fd, pstLocal->ai_addr, &pstLocal->ai_addrlen) == 0;
    // Saved at once, since the calls below may change errno.
    const int dwError = errno;
    wPort = ntohs(reinterpret_cast<sockaddr_in*>(pstLocal->ai_addr)->sin_port); // the same place for IPv6
    freeaddrinfo(pstLocal);
    if (!bListening) {
        close(fd);
        throw std::system_error(dwError, std::generic_category(), "listening on " + strAddress);
    }
    return fd;
}

} // namespace

bool sendAll(int fd, std::string_view svBytes)
{
    while (!svBytes.empty()) {
        // May take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
        // an error instead of a SIGPIPE that would end the process.
        const ssize_t lSent = send(fd, svBytes.data(), svBytes.size(), MSG_NOSIGNAL);
        if (lSent <= 0)
            return false;
        svBytes.remove_prefix(lSent);
    }
    return true;
}

std::string tagRequest::header(const std::string& strLowerName) const
{
    const auto it = mapHeaders.find(strLowerName);
    return it != mapHeaders.end() ? it->second : "";
}

// Extra headers must be whole lines, each with its own line break.
tagAnswer tagAnswer::http(int dwStatus, const std::string& strBody, const std::string& strHeaders)
{
    return {"HTTP/1.1 " + std::to_string(dwStatus) + (dwStatus == 200 ? " OK\r\n" : " Not OK\r\n") +
                strHeaders + "Content-Length: " + std::to_string(strBody.size()) +
                "\r\nConnection: close\r\n\r\n" + strBody,
            false, ""};
}

tagAnswer tagAnswer::endless()
{
    // Opens a JSON string that never closes and gives no length, so the client cannot tell where
    // the body ends.
    return {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n{\"Response\":{\"StatusCode\":0,\"Data\":\"", false,
            std::string(65536, 'x')};
}

CHttpServer::CHttpServer(const std::string& strAddress, uint16_t wPort, CHandler fnHandler)
    : m_fnHandler(std::move(fnHandler)), m_wPort(wPort)
{
    // Done before the thread starts: a failure throws with no thread to join, and on return the
    // port is known and open.
    m_fdListener = listenOn(strAddress, m_wPort);
    m_oAcceptor = std::thread([this] { acceptConnections(); });
}

CHttpServer::~CHttpServer()
{
    // Wakes the acceptor out of accept4. The descriptor is closed only after the join, so its
    // number cannot be reused while the acceptor still needs it.
    shutdown(m_fdListener, SHUT_RDWR);
    m_oAcceptor.join();
    close(m_fdListener);
}

void CHttpServer::acceptConnections()
{
    const auto finish = [](tagConnection& stConnection) {
        // Frees a thread blocked in reading or sending, so that the join can end. A handler that
        // is still running must return by itself.
        shutdown(stConnection.fd, SHUT_RDWR);
        if (stConnection.oThread.joinable())
            stConnection.oThread.join();
        close(stConnection.fd);
        return true;
    };

    // A list, because each thread keeps a reference to its entry, which must stay valid while
    // others are added and removed.
    std::list<tagConnection> lstConnections;
    for (int fd; (fd = accept4(m_fdListener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        tagConnection& stConnection = lstConnections.emplace_back();
        stConnection.fd = fd;
        try {
            stConnection.oThread = std::thread([this, &stConnection] {
                serve(stConnection.fd);
                stConnection.bDone = true;
            });
        } catch (const std::system_error&) {
            // In a process that is out of memory, as a camera that is overloaded: the request goes
            // unanswered.
            stConnection.bDone = true;
        }
        // Finished threads are collected only when a new connection arrives. finish returns true,
        // so the entry is removed once joined and closed.
        lstConnections.remove_if([&](tagConnection& stOld) { return stOld.bDone && finish(stOld); });
    }
    std::for_each(lstConnections.begin(), lstConnections.end(), finish);
}

void CHttpServer::serve(int fd) const
{
    if (const std::optional<tagRequest> request = receiveRequest(fd)) {
        const tagAnswer stAnswer = m_fnHandler(*request);
        sendAll(fd, stAnswer.strBytes);
        // Goes on until sending fails, because the client has gone or finish has shut the socket
        // down.
        while (!stAnswer.strRepeated.empty() && sendAll(fd, stAnswer.strRepeated)) {
        }
        // Keeps the connection open after the answer, dropping whatever arrives, until the client
        // closes it or the server ends.
        for (std::string strIgnored; stAnswer.bStall && receiveMore(fd, strIgnored);) {
        }
    }
    // Shows the client the end right away, as the descriptor itself may stay open until the next
    // connection.
    shutdown(fd, SHUT_RDWR);
}

} // namespace sim
