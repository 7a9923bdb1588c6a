#include "tests/camera/pushing_camera.h"

#include <arpa/inet.h>
#include <cJSON.h>
#include <poll.h>
#include <unistd.h>

#include <memory>

namespace sim {

using namespace std::string_literals;

// Both Huffman tables have one code, a zero bit: "no change" and "end of block". 32 blocks take 8 bytes.
std::string greyJpeg()
{
    const std::string strOneCode = "\x01"s + std::string(16, '\0');
    const std::string strQuantisation = "\xFF\xDB\x00\x43\x00"s + std::string(64, '\x01');
    const std::string strFrame = "\xFF\xC0\x00\x0B\x08\x00\x20\x00\x40\x01\x01\x11\x00"s;
    const std::string strHuffman = "\xFF\xC4\x00\x26\x00"s + strOneCode + "\x10" + strOneCode;
    const std::string strScan = "\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00"s + std::string(8, '\0');
    return "\xFF\xD8" + strQuantisation + strFrame + strHuffman + strScan + "\xFF\xD9";
}

std::string notification(const std::string& strKind, const std::string& strJson)
{
    return "POST /LAPI/V1.0/System/Event/Notification/" + strKind +
           " HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(strJson.size()) + "\r\n\r\n" + strJson;
}

std::string vehicleJson(const std::string& strPlate, const std::string& strPicture)
{
    const std::string strData = base64(strPicture);
    return R"({"Reference":"192.0.2.7:80/Subscription/7","DeviceID":"SIM0001","TimeStamp":1700000000,)"
           R"("StructureInfo":{"ObjInfo":{"VehicleNum":1,"VehicleInfoList":[{"TriggerType":2,)"
           R"("PlateAttributeInfo":{"PlateNo":")" +
           strPlate +
           R"(","Color":2,"Type":1}}]},"ImageNum":1,"ImageInfoList":[{"Index":1,"Type":1,"Size":)" +
           std::to_string(strData.size()) + R"(,"Data":")" + strData + R"("}]}})";
}

// A connection that fails shows in the sending.
CPushConnection::CPushConnection(const std::string& strFrom, const std::string& strTo, uint16_t wPort)
    : m_fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const sockaddr_in stFrom = {AF_INET, 0, {inet_addr(strFrom.c_str())}, {}};
    const sockaddr_in stTo = {AF_INET, htons(wPort), {inet_addr(strTo.c_str())}, {}};
    if (wPort == 0 || bind(m_fd, reinterpret_cast<const sockaddr*>(&stFrom), sizeof stFrom) != 0 ||
        connect(m_fd, reinterpret_cast<const sockaddr*>(&stTo), sizeof stTo) != 0)
        endSending();
}

CPushConnection::~CPushConnection()
{
    close(m_fd);
}

void CPushConnection::endSending() const
{
    shutdown(m_fd, SHUT_WR);
}

bool CPushConnection::awaitPeer(std::chrono::milliseconds tLimit) const
{
    pollfd stWatched = {m_fd, POLLIN, 0};
    return poll(&stWatched, 1, static_cast<int>(tLimit.count())) > 0;
}

std::string CPushConnection::receiveAll() const
{
    std::string strBytes;
    char acChunk[256];
    for (ssize_t lCount; (lCount = recv(m_fd, acChunk, sizeof acChunk, 0)) > 0;)
        strBytes.append(acChunk, lCount);
    return strBytes;
}

namespace {

using CClock = std::chrono::steady_clock;

// The status of a renewal or cancellation of a subscription that the camera does not hold.
constexpr int kNoSuchSubscription = 60001;

std::unique_ptr<cJSON, decltype(&cJSON_Delete)> jsonOf(const std::string& strText)
{
    return {cJSON_Parse(strText.c_str()), cJSON_Delete};
}

int idOf(const tagRequest& stRequest)
{
    return std::atoi(stRequest.strTarget.substr(stRequest.strTarget.rfind('/') + 1).c_str());
}

} // namespace

CPushingCamera::CPushingCamera(std::string strAddress)
    : CCamera(std::move(strAddress)), m_strTriggerPush(notification("Structure", vehicleJson("", greyJpeg())))
{
    const std::string strSecurity = "PUT /LAPI/V1.0/System/Security/";
    on(strSecurity + "Login", [this](const tagRequest&) { return openSession(); });
    on(strSecurity + "KeepAlive", [this](const tagRequest&) { return session(); });
    on(strSecurity + "Logout", [this](const tagRequest&) {
        const std::lock_guard oLock(m_oStateMutex);
        m_dwOpenSessions = std::max(m_dwOpenSessions - 1, 0);
        return success();
    });

    const std::string strSubscriptions = "/LAPI/V1.0/System/Event/Subscription";
    on("POST " + strSubscriptions, [this](const tagRequest& stRequest) { return subscribe(stRequest); });
    for (const char* pszID : {"/*", "/7"}) { // in place of the plain camera's answers too
        on("PUT " + strSubscriptions + pszID,
           [this](const tagRequest& stRequest) { return renew(stRequest); });
        on("DELETE " + strSubscriptions + pszID,
           [this](const tagRequest& stRequest) { return cancel(stRequest); });
    }
    on("PUT /LAPI/V1.0/Smart/CaptureExecution?*", [this](const tagRequest&) {
        std::unique_lock oLock(m_oStateMutex);
        const std::string strRequest = m_strTriggerPush;
        oLock.unlock();
        if (!strRequest.empty())
            push(strRequest);
        return success();
    });
}

tagAnswer CPushingCamera::openSession()
{
    const std::lock_guard oLock(m_oStateMutex);
    ++m_dwOpenSessions;
    return success(R"({"Session":)" + std::to_string(m_dwSession) + "}");
}

tagAnswer CPushingCamera::session() const
{
    const std::lock_guard oLock(m_oStateMutex);
    return success(R"({"Session":)" + std::to_string(m_dwSession) + "}");
}

tagAnswer CPushingCamera::subscribe(const tagRequest& stRequest)
{
    const auto pBody = jsonOf(stRequest.strBody);
    const std::lock_guard oLock(m_oStateMutex);
    if (m_dwRefusal != 0)
        return refusal(m_dwRefusal);
    const int dwID = ++m_dwLastID;
    subscribers()[dwID] = {cJSON_GetObjectItem(pBody.get(), "IPAddress")->valuestring,
                           static_cast<uint16_t>(cJSON_GetObjectItem(pBody.get(), "Port")->valueint),
                           CClock::now() +
                               std::chrono::seconds(cJSON_GetObjectItem(pBody.get(), "Duration")->valueint)};
    return success(R"({"ID":)" + std::to_string(dwID) + "}");
}

tagAnswer CPushingCamera::renew(const tagRequest& stRequest)
{
    const auto pBody = jsonOf(stRequest.strBody);
    const std::lock_guard oLock(m_oStateMutex);
    const auto it = subscribers().find(idOf(stRequest));
    if (it == subscribers().end())
        return refusal(kNoSuchSubscription);
    it->second.tExpiry =
        CClock::now() + std::chrono::seconds(cJSON_GetObjectItem(pBody.get(), "Duration")->valueint);
    return success();
}

tagAnswer CPushingCamera::cancel(const tagRequest& stRequest)
{
    const std::lock_guard oLock(m_oStateMutex);
    return subscribers().erase(idOf(stRequest)) ? success() : refusal(kNoSuchSubscription);
}

std::map<int, CPushingCamera::tagSubscriber>& CPushingCamera::subscribers() const
{
    for (auto it = m_mapSubscribers.begin(); it != m_mapSubscribers.end();)
        it = it->second.tExpiry <= CClock::now() ? m_mapSubscribers.erase(it) : std::next(it);
    return m_mapSubscribers;
}

uint16_t CPushingCamera::subscriberPort() const
{
    const std::lock_guard oLock(m_oStateMutex);
    return subscribers().empty() ? 0 : subscribers().rbegin()->second.wPort;
}

CPushConnection CPushingCamera::connectToSubscriber() const
{
    const std::lock_guard oLock(m_oStateMutex);
    if (subscribers().empty())
        return {address(), address(), 0};
    const tagSubscriber& stLatest = subscribers().rbegin()->second;
    return {address(), stLatest.strAddress, stLatest.wPort};
}

std::string CPushingCamera::push(const std::string& strRequest) const
{
    std::vector<tagSubscriber> lstSubscribers;
    {
        const std::lock_guard oLock(m_oStateMutex);
        for (const auto& [dwID, stSubscriber] : subscribers())
            lstSubscribers.push_back(stSubscriber);
    }
    std::string strReply;
    for (const tagSubscriber& stSubscriber : lstSubscribers) {
        const CPushConnection oConnection(address(), stSubscriber.strAddress, stSubscriber.wPort);
        oConnection.send(strRequest);
        oConnection.endSending();
        strReply = oConnection.receiveAll();
    }
    return strReply;
}

bool CPushingCamera::pushVehicle(const std::string& strPlate, const std::string& strPicture) const
{
    return !push(notification("Structure", vehicleJson(strPlate, strPicture))).empty();
}

void CPushingCamera::refuseSubscriptions(int dwStatus)
{
    const std::lock_guard oLock(m_oStateMutex);
    m_dwRefusal = dwStatus;
}

size_t CPushingCamera::liveSubscriptions() const
{
    const std::lock_guard oLock(m_oStateMutex);
    return subscribers().size();
}

void CPushingCamera::expireSubscriptions()
{
    const std::lock_guard oLock(m_oStateMutex);
    m_mapSubscribers.clear();
}

int CPushingCamera::openSessions() const
{
    const std::lock_guard oLock(m_oStateMutex);
    return m_dwOpenSessions;
}

void CPushingCamera::setTriggerPush(const std::string& strRequest)
{
    const std::lock_guard oLock(m_oStateMutex);
    m_strTriggerPush = strRequest;
}

void CPushingCamera::restart()
{
    changeNonce();
    const std::lock_guard oLock(m_oStateMutex);
    ++m_dwSession;
    m_dwOpenSessions = 0;
    m_mapSubscribers.clear();
}

} // namespace sim
