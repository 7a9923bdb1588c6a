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

private:
    const int m_fd;
};

// A camera that also pushes to whoever has subscribed, answers a trigger with a picture, and can restart.
class CPushingCamera : public CCamera
{
public:
    explicit CPushingCamera(std::string strAddress);
    ~CPushingCamera() { switchOff(); }

    // 0 without a subscriber.
    uint16_t subscriberPort() const;
    CPushConnection connectToSubscriber() const;
    // Returns the reply, once the subscriber has closed the connection.
    std::string push(const std::string& strRequest) const;
    // Whether it was acknowledged.
    bool pushVehicle(const std::string& strPlate, const std::string& strPicture = "picture") const;

    // The request that a trigger sets off, at first a vehicle with greyJpeg. Empty for none.
    void setTriggerPush(const std::string& strRequest);
    // Loses its session, nonce and subscriber.
    void restart();

private:
    tagAnswer session() const;

    mutable std::mutex m_oStateMutex; // guards all below
    int m_dwSession = 1001;
    std::string m_strSubscriber;
    uint16_t m_wSubscriberPort = 0;
    std::string m_strTriggerPush;
};

} // namespace sim
