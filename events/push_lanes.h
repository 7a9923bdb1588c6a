#pragma once

#include <poll.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

// One connection of a logged-in device, and the push that arrives on it.
class CPushReception
{
public:
    // Holds the largest push and a terminator.
    static constexpr size_t kBufferSize = CPushFramer::kMostBytes + 1;

    CPushReception(CDescriptor oConnection, std::string strSender);

    // Before the first receive: the limits count from here.
    void begin(CClock::time_point tNow, const tagPushLimits& stLimits);
    // Takes what has arrived. False once there is nothing more to wait for.
    bool receive(CClock::time_point tNow);
    CClock::time_point deadline() const;

    int fd() const { return m_oConnection.get(); }
    const std::string& sender() const { return m_strSender; }
    // Whether the record closed before the peer did, the buffer filled or a limit ran out.
    bool isWhole() const { return m_bWhole; }
    // All that was received, whole or not, and a terminator; a chunked body's chunks are joined, and one that
    // did not end leaves only the terminator.
    char* text() { return &m_pcBuffer[m_oFramer.isDeliverable() ? 0 : m_uSize]; }
    size_t size() const { return m_uSize; }

private:
    CDescriptor m_oConnection;
    std::string m_strSender;
    std::unique_ptr<char[]> m_pcBuffer; // from begin on
    size_t m_uSize = 0;
    CPushFramer m_oFramer;
    bool m_bWhole = false;
    CClock::time_point m_tRequestEnd;
    CClock::time_point m_tSilenceEnd;
    CClock::duration m_tSilence = {};
};

// The connections of the logged-in devices. Each device's are read one at a time, in the order in which they
// came, so that its pushes stay in order; the devices' are read side by side, so that none holds up another.
class CPushLanes
{
public:
    // The most connections of one device that are read or wait. Those beyond, of a burst or behind a stall,
    // are closed unread, to come again, so that no device takes up the host's descriptors.
    static constexpr size_t kMostHeld = 100;

    explicit CPushLanes(const tagPushLimits& stLimits) : m_stLimits(stLimits) {}

    void add(CDescriptor oConnection, const std::string& strSender, CClock::time_point tNow);

    // Appends the connections that are being read, for the next wait. Nothing may be added until serve.
    void watch(std::vector<pollfd>& lstWatched);
    // The earliest limit of those, if any.
    std::optional<CClock::time_point> nextDeadline() const;
    // After the wait, with the entries that watch appended: reads, and hands each push that is done to fnDone
    // before it closes its connection.
    void serve(const pollfd* astWatched, CClock::time_point tNow, CFunctionRef<void(CPushReception&)> fnDone);

private:
    using CLane = std::deque<CPushReception>;

    const tagPushLimits m_stLimits;
    std::unordered_map<std::string, CLane> m_mapLanes; // by sender; none is empty
    std::vector<CLane*> m_lstWatched;                  // in the order of watch
};

} // namespace ns_QrnSDK
