/*
 * Simulates a camera's web interface with a table of routes that tests can change while it runs.
 * The server calls handle on a thread of its own for each connection; answer then checks the
 * authentication, records the request and picks either a queued answer or the route's handler.
 * Routes, settings, queue and records share one mutex, which is released before a handler runs, so
 * that handlers can call back into the camera.
 */
#include "tests/camera/camera.h"

#include <thread>
#include <utility>

namespace sim {

using CLock = std::lock_guard<std::mutex>;

// The data goes in as raw JSON, so a string needs its own quotes. ResponseCode is only 0 or 1:
// status 11201 gives ResponseCode 1 and StatusCode 11201.
std::string envelope(const std::string& strData, int dwStatus)
{
    return R"({"Response":{"CreatedID":-1,"ResponseCode":)" + std::to_string(dwStatus != 0) +
           R"(,"StatusCode":)" + std::to_string(dwStatus) + R"(,"StatusString":"","Data":)" + strData + "}}";
}

tagAnswer success(const std::string& strData)
{
    return tagAnswer::http(200, envelope(strData));
}

// The HTTP status is still 200; the failure shows only in the JSON.
tagAnswer refusal(int dwStatus)
{
    return tagAnswer::http(200, envelope("null", dwStatus));
}

CCamera::CCamera(std::string strAddress, uint16_t wPort) : m_strAddress(std::move(strAddress)), m_wPort(wPort)
{
    // The route that matches everything. handlerFor relies on it to end its search.
    on("*", tagAnswer::http(404, "No such resource"));
    on("PUT /LAPI/V1.0/System/Security/Login", success(R"({"Session":1001})"));
    on("PUT /LAPI/V1.0/System/Security/KeepAlive", success(R"({"Session":1001})"));
    on("PUT /LAPI/V1.0/System/Security/Logout", success());
    on("GET /LAPI/V1.1/System/Security/RSA", success(R"({"RSAPublicKeyE":"65537","RSAPublicKeyN":"3233"})"));
    on("POST /LAPI/V1.0/System/Event/Subscription", success(R"({"ID":7})"));
    on("PUT /LAPI/V1.0/System/Event/Subscription/7", success());
    on("DELETE /LAPI/V1.0/System/Event/Subscription/7", success());
    on("POST /LAPI/V1.0/ParkingLots/Entrances/Lanes/0/GateControl", success());
    on("PUT /LAPI/V1.0/Intelligent/GateContrl?Open", success());
    on("PUT /LAPI/V1.0/Smart/CaptureExecution?*", success());
    setSetting("/LAPI/V1.0/Channel/0/System/DeviceBasicInfo",
               R"({"DeviceModel":"Simulated","SerialNumber":"SIM0001","FirmwareVersion":"QMTR-G3301.1.0"})");
    // Comes last, since requests may arrive as soon as the server exists and need the routes
    // above.
    switchOn();
}

void CCamera::switchOn()
{
    m_server.emplace(m_strAddress, m_wPort,
                     [this](const tagRequest& stRequest) { return handle(stRequest); });
    // With port 0 the system picks one. It is kept, so that the camera comes back on the same port
    // after switchOff.
    if (m_wPort == 0)
        m_wPort = m_server->port();
}

tagAuthenticator CCamera::authenticator() const
{
    const CLock oLock(m_oMutex);
    return m_stAuthenticator;
}

void CCamera::setAuthenticator(const tagAuthenticator& stAuthenticator)
{
    const CLock oLock(m_oMutex);
    m_stAuthenticator = stAuthenticator;
}

void CCamera::setScheme(EAuth eScheme)
{
    const CLock oLock(m_oMutex);
    m_stAuthenticator.eScheme = eScheme;
}

void CCamera::changeNonce()
{
    const CLock oLock(m_oMutex);
    // Derived from the old nonce, so each run sees the same sequence. Requests signed with the old
    // one are challenged, as accepts compares it exactly.
    m_stAuthenticator.strNonce = md5(m_stAuthenticator.strNonce);
}

void CCamera::on(const std::string& strRoute, CHandler fnHandler)
{
    const CLock oLock(m_oMutex);
    m_mapRoutes[strRoute] = std::move(fnHandler);
}

void CCamera::on(const std::string& strRoute, const tagAnswer& stAnswer)
{
    on(strRoute, [stAnswer](const tagRequest&) { return stAnswer; });
}

void CCamera::answerNext(tagAnswer stAnswer)
{
    const CLock oLock(m_oMutex);
    m_lstNextAnswers.push_back(std::move(stAnswer));
}

void CCamera::hold(const std::string& strRoute, std::function<bool()> fnRelease)
{
    const CLock oLock(m_oMutex);
    // The route must be given exactly as it was registered; at() throws for an unknown one and
    // does no prefix matching.
    CHandler& fnHandler = m_mapRoutes.at(strRoute);
    // The old handler is moved into the new one before the slot is overwritten, so holds on one
    // route can be nested.
    fnHandler = [fnRelease = std::move(fnRelease),
                 fnAnswer = std::move(fnHandler)](const tagRequest& stRequest) {
        // The limit keeps a release that never comes from blocking the server's destructor for
        // good, since that joins the thread waiting here.
        const auto tDeadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!fnRelease() && std::chrono::steady_clock::now() < tDeadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return fnAnswer(stRequest);
    };
}

void CCamera::setSetting(const std::string& strPath, const std::string& strJson)
{
    // Registers both routes anew on every call, a PUT included, so a hold or a special answer
    // placed on them is lost.
    on("GET " + strPath, [this, strPath](const tagRequest&) { return success(setting(strPath)); });
    on("PUT " + strPath, [this, strPath](const tagRequest& stRequest) {
        setSetting(strPath, stRequest.strBody);
        return success();
    });
    // Taken only now because on() locks the same mutex, which is not recursive.
    const CLock oLock(m_oMutex);
    m_mapSettings[strPath] = strJson;
}

std::string CCamera::setting(const std::string& strPath) const
{
    const CLock oLock(m_oMutex);
    return m_mapSettings.at(strPath);
}

std::vector<tagRequest> CCamera::takeRequests()
{
    const CLock oLock(m_oMutex);
    return std::exchange(m_lstRequests, {});
}

int CCamera::takeChallengeCount()
{
    const CLock oLock(m_oMutex);
    return std::exchange(m_dwChallenges, 0);
}

tagAnswer CCamera::handle(const tagRequest& stRequest)
{
    ++m_dwReceived;
    ++m_dwInFlight;
    // Runs between the two counts, so a request waiting in a hold is in flight. The count drops
    // before the bytes are sent.
    tagAnswer stAnswer = answer(stRequest);
    --m_dwInFlight;
    return stAnswer;
}

tagAnswer CCamera::answer(const tagRequest& stRequest)
{
    std::unique_lock oLock(m_oMutex);
    // A refused request is neither recorded nor given a queued answer, so answerNext survives a
    // round of challenge and retry.
    if (!m_stAuthenticator.accepts(stRequest)) {
        ++m_dwChallenges;
        return tagAnswer::http(401, envelope(R"({"RemainLockTimes":4,"RemainUnlockTime":300})", 11201),
                               m_stAuthenticator.challenge());
    }
    m_lstRequests.push_back(stRequest);
    if (!m_lstNextAnswers.empty()) {
        tagAnswer stAnswer = std::move(m_lstNextAnswers.front());
        m_lstNextAnswers.pop_front();
        return stAnswer;
    }
    // A copy, since a handler may replace its own route while it runs, as the PUT of a setting
    // does.
    const CHandler fnHandler = handlerFor(stRequest);
    // Handlers take this mutex themselves through setting and setSetting, and a held one would
    // block all other requests.
    oLock.unlock();
    return fnHandler(stRequest);
}

// The caller must hold the mutex.
CCamera::CHandler CCamera::handlerFor(const tagRequest& stRequest)
{
    std::string strLine = stRequest.line();
    auto it = m_mapRoutes.find(strLine);
    // Shortens the line one character at a time: for "GET /ab" it tries "GET /ab*", "GET /a*" and
    // so on, down to "*". The first hit is therefore the longest match, and the "*" route stops
    // uLength from falling below 0.
    for (size_t uLength = strLine.size(); it == m_mapRoutes.end(); --uLength)
        it = m_mapRoutes.find(strLine.substr(0, uLength) + "*");
    return it->second;
}

} // namespace sim
