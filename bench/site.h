#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "bench/bare_server.h"
#include "bench/measure.h"

namespace bench {

// Pushes one vehicle again and again, and times it from its first byte to the arrival of its picture.
class CPushTimer
{
public:
    explicit CPushTimer(size_t uPictureSize);

    size_t requestSize() const { return m_strRequest.size(); }
    double push(const std::string& strFrom, uint16_t wPort);
    // For the receiver, on any thread.
    void arrive(std::string_view svPicture);

private:
    const std::string m_strPicture;
    const std::string m_strRequest;

    std::mutex m_oMutex; // guards all below
    std::condition_variable m_oArrival;
    bool m_bArrived = false;
    CClock::time_point m_tArrived;
};

// A device whose push stalls: it sends half, and then a byte a second, and again when it is cut off. It
// stalls once it is built.
class CTrickle
{
public:
    CTrickle(std::string strFrom, uint16_t wPort);
    // Within a second.
    ~CTrickle();

    // Returns once a push of its own has sent half and not been cut off.
    void awaitStall();

private:
    void run(const std::string& strFrom, uint16_t wPort);

    std::mutex m_oMutex; // guards both flags
    std::condition_variable m_oChange;
    bool m_bStalling = false;
    bool m_bStopping = false;
    std::thread m_oThread;
};

// The initialised library, and as many devices as it cares to log in to: one minimal server plays them all.
class CSite
{
public:
    CSite();
    ~CSite();

    static std::string addressOf(size_t uDevice);
    uint16_t port() const { return m_oServer.port(); }
    uint16_t subscriberPort() const { return m_wSubscriberPort; }
    // The process's address space just before VELORAK_Init.
    double addressSpaceKibBeforeInit() const { return m_dAddressSpaceKib; }
    void* userID(size_t uDevice) const { return m_lstUserIDs.at(uDevice); }
    std::string lastRequest() const;

    // Logs devices in or out until there are that many.
    void setDeviceCount(size_t uCount);
    void startEveryThread() const;
    // Microseconds from the first byte to the vehicle callback.
    double push(size_t uDevice, CPushTimer& oTimer);

private:
    void answer(int fd, std::string_view svRequest);
    void logIn();

    const std::string m_strChallenge;
    const std::string m_strSuccess;
    const std::string m_strLoginSuccess;
    std::vector<void*> m_lstUserIDs;
    uint16_t m_wSubscriberPort = 0;
    std::atomic<CPushTimer*> m_pTimer = nullptr;
    double m_dAddressSpaceKib = 0;

    mutable std::mutex m_oMutex; // guards m_strLastRequest
    std::string m_strLastRequest;

    CBareServer m_oServer; // last, so that its thread ends first
};

} // namespace bench
