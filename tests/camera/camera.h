#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "tests/camera/authenticator.h"
#include "tests/camera/http_server.h"

namespace sim {

// A LAPI response around the given JSON.
std::string envelope(const std::string& strData, int dwStatus = 0);
tagAnswer success(const std::string& strData = "null");
tagAnswer refusal(int dwStatus);

// A licence-plate camera on a real socket. It knows sessions, subscriptions, the gate and triggers; what else
// it answers, it is told. Every function may be called from any thread, and from a handler.
class CCamera
{
public:
    using CHandler = CHttpServer::CHandler;

    explicit CCamera(std::string strAddress = "127.0.0.1", uint16_t wPort = 0);

    const std::string& address() const { return m_strAddress; }
    uint16_t port() const { return m_wPort; }

    // While it is off, connections are refused.
    void switchOff() { m_server.reset(); }
    void switchOn();

    tagAuthenticator authenticator() const;
    void setAuthenticator(const tagAuthenticator& stAuthenticator);
    void setScheme(EAuth eScheme);
    void changeNonce();

    // A route is "METHOD /path?query"; one that ends in * stands for all that begin so. It replaces an equal
    // route, and the longest that matches wins.
    void on(const std::string& strRoute, CHandler fnHandler);
    void on(const std::string& strRoute, const tagAnswer& stAnswer);
    // In place of the route's answer to the next request that passes authentication.
    void answerNext(tagAnswer stAnswer);
    // Requests of an existing route wait for fnRelease to return true, at most a minute, and are then
    // answered as before.
    void hold(const std::string& strRoute, std::function<bool()> fnRelease);

    // A setting is the "Data" of a GET of its path, and is replaced by the body of a PUT.
    void setSetting(const std::string& strPath, const std::string& strJson);
    std::string setting(const std::string& strPath) const;

    // The requests that passed authentication since the last call, and how many have not.
    std::vector<tagRequest> takeRequests();
    int takeChallengeCount();
    // Requests that have been received and not yet answered, and all that have been received.
    int requestsInFlight() const { return m_dwInFlight; }
    int requestsReceived() const { return m_dwReceived; }

private:
    tagAnswer handle(const tagRequest& stRequest);
    tagAnswer answer(const tagRequest& stRequest);
    CHandler handlerFor(const tagRequest& stRequest);

    const std::string m_strAddress;
    uint16_t m_wPort;

    mutable std::mutex m_oMutex; // guards all below but the server; not held while a handler runs
    tagAuthenticator m_stAuthenticator;
    std::map<std::string, CHandler> m_mapRoutes;
    std::map<std::string, std::string> m_mapSettings;
    std::deque<tagAnswer> m_lstNextAnswers;
    std::vector<tagRequest> m_lstRequests;
    int m_dwChallenges = 0;
    std::atomic<int> m_dwInFlight = 0;
    std::atomic<int> m_dwReceived = 0;

    std::optional<CHttpServer> m_server; // last, so that its threads end first
};

} // namespace sim
