#include "bench/site.h"

#include <algorithm>
#include <random>

#include "VELORAKSDK.h"
#include "tests/camera/pushing_camera.h"

namespace bench {
namespace {

constexpr size_t kLargestCommand = 4096;

// Like a JPEG, it has no pattern that a processor could learn.
std::string noise(size_t uSize)
{
    std::string strBytes(uSize, '\0');
    std::generate(strBytes.begin(), strBytes.end(), std::mt19937());
    return strBytes;
}

} // namespace

CPushTimer::CPushTimer(size_t uPictureSize)
    : m_strPicture(noise(uPictureSize)),
      m_strRequest(sim::notification("Structure", sim::vehicleJson("AB123CD", m_strPicture)))
{}

double CPushTimer::push(const std::string& strFrom, uint16_t wPort)
{
    const sim::CPushConnection oConnection(strFrom, "127.0.0.1", wPort);
    const CClock::time_point tStart = CClock::now();
    require(oConnection.send(m_strRequest), "sending a push");

    std::unique_lock oLock(m_oMutex);
    require(m_oArrival.wait_for(oLock, std::chrono::seconds(30), [&] { return m_bArrived; }),
            "waiting for a picture");
    m_bArrived = false;
    oConnection.receiveAll();
    return microsecondsBetween(tStart, m_tArrived);
}

void CPushTimer::arrive(std::string_view svPicture)
{
    const CClock::time_point tNow = CClock::now();
    require(svPicture == m_strPicture, "comparing the picture");
    const std::lock_guard oLock(m_oMutex);
    m_tArrived = tNow;
    m_bArrived = true;
    m_oArrival.notify_one();
}

CTrickle::CTrickle(std::string strFrom, uint16_t wPort)
    : m_oThread([this, strFrom = std::move(strFrom), wPort] { run(strFrom, wPort); })
{
    awaitStall();
}

CTrickle::~CTrickle()
{
    {
        const std::lock_guard oLock(m_oMutex);
        m_bStopping = true;
    }
    m_oThread.join();
}

void CTrickle::awaitStall()
{
    std::unique_lock oLock(m_oMutex);
    m_oChange.wait(oLock, [&] { return m_bStalling; });
}

void CTrickle::run(const std::string& strFrom, uint16_t wPort)
{
    const std::string strPush = sim::notification("Structure", sim::vehicleJson("TRICKLE", "picture"));
    const size_t uHalf = strPush.size() / 2;
    const auto stopping = [&] {
        const std::lock_guard oLock(m_oMutex);
        return m_bStopping;
    };
    const auto setStalling = [&](bool bStalling) {
        const std::lock_guard oLock(m_oMutex);
        m_bStalling = bStalling;
        m_oChange.notify_all();
    };
    while (!stopping()) {
        const sim::CPushConnection oConnection(strFrom, "127.0.0.1", wPort);
        require(oConnection.send(strPush.substr(0, uHalf)), "stalling a push");
        setStalling(true);
        // Watching the connection, so that a stall that the listener ends is soon replaced.
        for (size_t i = uHalf; i < strPush.size(); ++i)
            if (oConnection.awaitPeer(std::chrono::seconds(1)) || stopping() ||
                !oConnection.send(strPush.substr(i, 1)))
                break;
        setStalling(false);
    }
}

CSite::CSite()
    : m_strChallenge(sim::tagAnswer::http(401, "", sim::tagAuthenticator().challenge()).strBytes),
      m_strSuccess(sim::success().strBytes),
      m_strLoginSuccess(sim::success(R"({"Session":1,"ID":7,"FirmwareVersion":"QMTR-G3301.1.0",)"
                                     R"("RSAPublicKeyE":"65537","RSAPublicKeyN":"3233"})")
                            .strBytes),
      m_oServer(kLargestCommand, [this](int fd, std::string_view svRequest) { answer(fd, svRequest); })
{
    m_dAddressSpaceKib = addressSpaceKib();
    require(VELORAK_Init(), "VELORAK_Init");
}

CSite::~CSite()
{
    VELORAK_Cleanup();
}

// Any credentials will do, and one reply serves all the requests of a login.
void CSite::answer(int fd, std::string_view svRequest)
{
    {
        const std::lock_guard oLock(m_oMutex);
        m_strLastRequest = svRequest;
    }
    const auto has = [&](const char* pszPart) { return svRequest.find(pszPart) != std::string_view::npos; };
    sim::sendAll(fd, !has("Authorization:") ? m_strChallenge
                     : has("/System/")      ? m_strLoginSuccess
                                            : m_strSuccess);
}

std::string CSite::addressOf(size_t uDevice)
{
    return "127.1." + std::to_string(uDevice / 200) + "." + std::to_string(uDevice % 200 + 1);
}

std::string CSite::lastRequest() const
{
    const std::lock_guard oLock(m_oMutex);
    return m_strLastRequest;
}

void CSite::setDeviceCount(size_t uCount)
{
    while (m_lstUserIDs.size() < uCount)
        logIn();
    for (; m_lstUserIDs.size() > uCount; m_lstUserIDs.pop_back())
        require(VELORAK_Logout(m_lstUserIDs.back()), "VELORAK_Logout");
}

void CSite::logIn()
{
    const auto onVehicle = [](void*, tagVELORAKVehiclesInfo* pstVehicle, void* lpThis) {
        require(pstVehicle->udwImageNum == 1, "counting the pictures");
        const tagVELORAKStructImageInfo& stPicture = pstVehicle->pstImageInfo[0];
        static_cast<CSite*>(lpThis)->m_pTimer.load()->arrive({stPicture.pcData, stPicture.udwSize});
    };
    tagVELORAKDeviceInfo stInfo;
    void* lpUserID = VELORAK_Login(addressOf(m_lstUserIDs.size()).c_str(), static_cast<int16_t>(port()),
                                   "admin", "any", &stInfo);
    require(lpUserID && VELORAK_SetVehicleInfoCallBack(lpUserID, onVehicle, this), "VELORAK_Login");
    m_lstUserIDs.push_back(lpUserID);

    // A login ends with its subscription, unless a keep-alive follows at once.
    constexpr std::string_view kPortKey = "\"Port\":";
    const std::string strRequest = lastRequest();
    if (const size_t uAt = strRequest.find(kPortKey); uAt != std::string::npos)
        m_wSubscriberPort = std::stoi(strRequest.substr(uAt + kPortKey.size()));
}

void CSite::startEveryThread() const
{
    const auto ignore = [](auto...) {};
    require(VELORAK_SetGateAlarmCallBack(userID(0), ignore, nullptr) &&
                VELORAK_SetAlarmCallBack(userID(0), ignore, nullptr) &&
                VELORAK_SetExceptionCallBack(ignore, nullptr) && VELORAK_SetReconnect(1, 0),
            "starting the threads");
}

double CSite::push(size_t uDevice, CPushTimer& oTimer)
{
    m_pTimer = &oTimer;
    return oTimer.push(addressOf(uDevice), m_wSubscriberPort);
}

} // namespace bench
