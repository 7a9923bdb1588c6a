#pragma once

#include <netinet/in.h>

#include <optional>
#include <string>
#include <string_view>

#include "base/handles.h"
#include "base/rwlock.h"

namespace ns_QrnSDK {

// An engine's UDP port. One socket holds it and receives all that comes to it; others may send from it.
class CDiscoveryPort
{
public:
    // Takes the first free one of 100 ports, or failing that any. False when there is no socket to be had.
    bool GetFreePort(int32_t dwBase);
    uint16_t number() const { return m_wPort; }
    int descriptor() const { return m_oSocket.get(); }

    // Does not wait. The text lives until the next call.
    std::optional<std::string_view> receive(sockaddr_in& stSender);

    // A socket that sends from this port and takes no answer away from it. Empty when it cannot be made.
    CDescriptor openSender();

private:
    CDescriptor m_oSocket;
    uint16_t m_wPort = 0;
    std::string m_strBuffer;
    CRWLock m_oSharingLock; // guards the SO_REUSEADDR option of m_oSocket
};

// From stSource, and so for a broadcast through its interface; INADDR_ANY leaves that to the routes.
// Returns 0, or the error with which the datagram was refused (EAGAIN when the socket has had no room for
// three seconds).
int sendDatagram(int fd, in_addr stSource, const sockaddr_in& stTarget, std::string_view svDatagram);

} // namespace ns_QrnSDK
