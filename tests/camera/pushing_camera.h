#pragma once

#include <chrono>

#include "tests/camera/camera.h"

namespace sim {

// A valid picture of 64 by 32 grey pixels.
std::string greyJpeg();

// The whole request that pushes the JSON. The kind ends its path: "Structure", "GateEventInfo", "Alarm"...
std::string notification(const std::string& strKind, const std::string& strJson);
// One vehicle with one scene picture.
std::string vehicleJson(const std::string& strPlate, const std::string& strPicture);

// A TCP connection from a chosen address.
class CPushConnection
{
public:
    CPushConnection(const std::string& strFrom, const std::string& strTo, uint16_t wPort);
    ~CPushConnection();
    CPushConnection(const CPushConnection&) = delete;
    CPushConnection& operator=(const CPushConnection&) = delete;

    bool send(std::string_view svBytes) const { return sendAll(m_fd, svBytes); }
    void endSending() const;
    // Whether the peer sends something, or closes, within the limit.
    bool awaitPeer(std::chrono::milliseconds tLimit) const;
    // All that the peer sends before it closes.
    std::string receiveAll() const;
    // For a sender that drives the socket itself.
    int descriptor() const { return m_fd; }

private:
    const int m_fd;
};

// A camera that also pushes to its subscribers, answers a trigger with a picture, and can restart.
//
// Like a real one it keeps each subscription until it is cancelled or expires, and pushes every event once to
// each; and it keeps each session until it is logged out.
class CPushingCamera : public CCamera
{
public:
    explicit CPushingCamera(std::string strAddress);
    ~CPushingCamera() { switchOff(); }

    // Of the latest subscription that is still live; 0 without one.
    uint16_t subscriberPort() const;
    CPushConnection connectToSubscriber() const;
    // To every live subscription. Returns the reply to the latest, once its subscriber has closed the
    // connection.
    std::string push(const std::string& strRequest) const;
    // Whether the latest subscriber acknowledged it.
    bool pushVehicle(const std::string& strPlate, const std::string& strPicture = "picture") const;

    // With a status other than 0, subscriptions are refused with it.
    void refuseSubscriptions(int dwStatus);
    size_t liveSubscriptions() const;
    // As the time of every live subscription would.
    void expireSubscriptions();
    // Those logged in and not yet out.
    int openSessions() const;

    // The request that a trigger sets off, at first a vehicle with greyJpeg. Empty for none.
    void setTriggerPush(const std::string& strRequest);
    // Loses its sessions, nonce and subscriptions.
    void restart();

private:
    struct tagSubscriber
    {
        std::string strAddress;
        uint16_t wPort;
        std::chrono::steady_clock::time_point tExpiry;
    };

    tagAnswer openSession();
    tagAnswer session() const;
    tagAnswer subscribe(const tagRequest& stRequest);
    // Renews or cancels the subscription that the path names.
    tagAnswer renew(const tagRequest& stRequest);
    tagAnswer cancel(const tagRequest& stRequest);
    // The caller holds the mutex. Drops those that have expired.
    std::map<int, tagSubscriber>& subscribers() const;

    mutable std::mutex m_oStateMutex; // guards all below
    int m_dwSession = 1001;
    int m_dwOpenSessions = 0;
    mutable std::map<int, tagSubscriber> m_mapSubscribers; // by ID, in the order they came
    int m_dwLastID = 6;
    int m_dwRefusal = 0;
    std::string m_strTriggerPush;
};

} // namespace sim
