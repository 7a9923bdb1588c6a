#pragma once

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/bp_log_rate.h"
#include "base/function_ref.h"
#include "base/handles.h"
#include "base/jcond.h"
#include "events/push_framer.h"

namespace ns_QrnSDK {

struct tagPushLimits
{
    CClock::duration tSilence; // between two arrivals
    CClock::duration tRequest; // for the whole push
};

// What the connections of one device hold together.
struct tagDeviceShare
{
    // Of memory, for the buffers of all its pushes: the largest push and the beginnings of others. A few
    // devices could otherwise take the host's memory, each push within its own bound.
    static constexpr size_t kMostBytes = 2 * CPushFramer::kMostBytes;

    size_t uConnections = 0;
    size_t uBytes = 0;
};

// One connection of a logged-in device, and the push that arrives on it.
class CPushReception
{
public:
    // Holds the largest push and a terminator.
    static constexpr size_t kBufferSize = CPushFramer::kMostBytes + 1;
    // The buffer's first size, enough for a push without pictures. It doubles as more arrives, up to
    // kBufferSize, so that a connection costs what it has sent.
    static constexpr size_t kFirstRoom = 4096;

    // Accepted at tNow, from which the limits count. Its buffer is counted in the share of its device, which
    // outlives it.
    CPushReception(CDescriptor oConnection, std::string strSender, CClock::time_point tNow,
                   const tagPushLimits& stLimits, tagDeviceShare& stShare);
    ~CPushReception();
    CPushReception(const CPushReception&) = delete;
    CPushReception& operator=(const CPushReception&) = delete;

    // Takes what has arrived. False once there is nothing more to wait for. What would take its device past
    // its share waits where it is, unread, until waitsForRoom is false.
    bool receive(CClock::time_point tNow);
    bool waitsForRoom() const;
    CClock::time_point deadline() const;
    CClock::time_point accepted() const { return m_tAccepted; }
    // When something last arrived, or else when it was accepted.
    CClock::time_point lastArrival() const { return m_tLastArrival; }

    int fd() const { return m_oConnection.get(); }
    const std::string& sender() const { return m_strSender; }
    // Whether the record closed before the peer did, the buffer filled or a limit ran out.
    bool isWhole() const { return m_bWhole; }
    // Once whole, the request and a terminator, a chunked body's chunks joined.
    char* text() { return m_pcBuffer ? m_pcBuffer.get() : m_acNothing; }
    size_t size() const { return m_uSize; }

private:
    enum class ERoom
    {
        Made,
        Waits,  // for the device's share
        Lacking // memory
    };

    // Room for one more byte besides the terminator.
    ERoom makeRoom();
    // The buffer's size once it grows.
    size_t grownRoom() const { return std::min(std::max(kFirstRoom, 2 * m_uRoom), kBufferSize); }

    tagDeviceShare& m_stShare;
    CDescriptor m_oConnection;
    std::string m_strSender;
    COwned<char, free> m_pcBuffer; // once something arrives, so that a silent connection holds none
    size_t m_uRoom = 0;            // of m_pcBuffer, the terminator's byte included
    char m_acNothing[1] = {};
    size_t m_uSize = 0;
    CPushFramer m_oFramer;
    bool m_bWhole = false;
    CClock::time_point m_tAccepted;
    CClock::time_point m_tLastArrival;
    tagPushLimits m_stLimits;
};

// The connections of the logged-in devices, all read side by side, those of one device too: each push is
// done as soon as its own record is whole, whatever its device's other connections do.
class CPushLanes
{
public:
    // The most connections of one device that are held. Those beyond are closed unread, to come again.
    static constexpr size_t kMostHeld = 100;

    explicit CPushLanes(const tagPushLimits& stLimits) : m_stLimits(stLimits) {}

    // uMostInAll bounds the connections of all devices together. Once they are held, the newcomer takes the
    // place of the connection silent longest of the device that holds the most, unless that is its own:
    // then it is closed unread. A device that holds few is thus served whatever the others hold.
    void add(CDescriptor oConnection, const std::string& strSender, CClock::time_point tNow,
             size_t uMostInAll);
    // Closes, unanswered, the sender's connections that were accepted up to tUntil.
    void drop(const std::string& strSender, CClock::time_point tUntil);

    // Appends the connections, for the next wait, those that wait for room to their end alone. Nothing may be
    // added or dropped until serve.
    void watch(std::vector<pollfd>& lstWatched);
    // The earliest limit of those, if any.
    std::optional<CClock::time_point> nextDeadline() const;
    // After the wait, with the entries that watch appended: reads, and hands each push that is done to fnDone
    // before it closes its connection, in the order in which they were accepted. What fnDone logs is an event
    // of the push's device, held to its rate (CPeerLogRate).
    void serve(const pollfd* astWatched, CClock::time_point tNow, CFunctionRef<void(CPushReception&)> fnDone);

private:
    using CHeld = std::list<CPushReception>;

    // Of those that it holds.
    CHeld::iterator silentLongestOf(const std::string& strSender);
    void close(CHeld::iterator it);

    const tagPushLimits m_stLimits;
    CPeerLogRate m_oLogRate; // of the devices' pushes, also once they have no connection
    std::unordered_map<std::string, tagDeviceShare> m_mapShares; // of m_lstHeld, by sender; none is empty
    CHeld m_lstHeld;                           // in the order in which they were accepted; ends first
    std::vector<CHeld::iterator> m_lstWatched; // in the order of watch
};

} // namespace ns_QrnSDK
