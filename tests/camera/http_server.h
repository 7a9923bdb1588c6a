#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <thread>

namespace sim {

struct tagRequest
{
    std::string strMethod;
    std::string strTarget;                         // path and query
    std::map<std::string, std::string> mapHeaders; // names in lower case
    std::string strBody;

    std::string header(const std::string& strLowerName) const;
    // "PUT /LAPI/..."
    std::string line() const { return strMethod + " " + strTarget; }
};

// The bytes that answer a request.
struct tagAnswer
{
    std::string strBytes;
    bool bStall = false;     // then say no more, and keep the connection until the client gives up
    std::string strRepeated; // then send this again and again, until the client gives up

    // strHeaders holds whole lines.
    static tagAnswer http(int dwStatus, const std::string& strBody, const std::string& strHeaders = "");
    static tagAnswer stall() { return {"", true, ""}; }
    // A 200 whose body, a JSON envelope, never ends.
    static tagAnswer endless();
    static tagAnswer hangUp() { return {}; }
};

// Answers one request per connection, each on a thread of its own.
class CHttpServer
{
public:
    using CHandler = std::function<tagAnswer(const tagRequest&)>;

    // Port 0 takes a free one. Throws when it cannot listen.
    CHttpServer(const std::string& strAddress, uint16_t wPort, CHandler fnHandler);
    ~CHttpServer();

    uint16_t port() const { return m_wPort; }

private:
    struct tagConnection
    {
        int fd = -1;
        std::atomic<bool> bDone = false;
        std::thread oThread;
    };

    void acceptConnections();
    void serve(int fd) const;

    CHandler m_fnHandler;
    int m_fdListener = -1;
    uint16_t m_wPort = 0;
    std::thread m_oAcceptor;
};

bool sendAll(int fd, std::string_view svBytes);

} // namespace sim
