#pragma once

#include <netinet/in.h>

#include <mutex>
#include <optional>

#include "base/socket_thread.h"
#include "tests/discovery/xml.h"
#include "tests/support/fixtures.h"

struct tagHeard
{
    std::string strRoute; // "10.1.0.1:3705 > 255.255.255.255"
    std::string strOutline;
    sockaddr_in stSender;
    ns_QrnSDK::CClock::time_point tWhen;

    std::string messageID() const { return textIn(strOutline, "a:MessageID"); }
};

// Network N: our interface "laneN" at 10.N.0.1/16, and behind it a namespace in which a device listens at
// 10.N.0.2, and at 10.N.0.64 to 10.N.0.127 too.
class CLane : private ns_QrnSDK::CSocketThread
{
public:
    explicit CLane(int dwNumber);
    ~CLane() override;

    // Called on the device's thread with each datagram.
    void onHeard(std::function<void(const tagHeard&)> fnAnswer) { m_fnAnswer.store(fnAnswer); }
    // From then on each datagram gets a probe match with the name "laneN".
    void answerProbes();
    void reply(const tagHeard& stTo, const std::string& strDatagram) const;
    void replyByBroadcast(const tagHeard& stTo, const std::string& strDatagram) const;

    // Waits for that many datagrams, and hands over all that have come.
    std::vector<tagHeard> take(size_t uCount);

private:
    void* Thread() override;

    const std::string m_strName;
    ns_QrnSDK::CDescriptor m_oSocket;
    ns_QrnSDK::CShared<std::function<void(const tagHeard&)>> m_fnAnswer;
    std::mutex m_oMutex; // guards m_lstHeard
    std::vector<tagHeard> m_lstHeard;
};

std::vector<std::string> routesOf(const std::vector<tagHeard>& lstHeard);

// The outline of one of the library's messages.
std::string request(const std::string& strMessageID, const std::string& strAction,
                    const std::string& strBody);

// An initialised library on a host with two networks.
class CLanesTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits for that many, and hands over all that have come, each as "name at address".
    std::vector<std::string> takeFound(size_t uCount);

    CLogCapture m_oLog;
    std::optional<CLane> m_oLane1;
    std::optional<CLane> m_oLane2;

private:
    std::mutex m_oMutex; // guards m_lstFound
    std::vector<std::string> m_lstFound;
};
