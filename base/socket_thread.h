#pragma once

#include <poll.h>

#include <vector>

#include "base/handles.h"
#include "base/jthread.h"

namespace ns_QrnSDK {

// A worker thread that waits on sockets, and that Close wakes at once all the same.
class CSocketThread : public JThread
{
public:
    explicit CSocketThread(EStack eStack = EStack::Library);

protected:
    // True when the socket can be read or has failed; false at the deadline, or once the thread is to end.
    bool WaitReadable(int fd, std::optional<CClock::time_point> tDeadline = std::nullopt);
    // Fills in the events of each entry, as poll does, once one has some or the deadline has come. False once
    // the thread is to end.
    bool WaitEvents(std::vector<pollfd>& lstWatched,
                    std::optional<CClock::time_point> tDeadline = std::nullopt);

private:
    void OnClose() override;
    // The last entry is the close event's.
    bool pollUntil(pollfd* astWatched, size_t uCount, std::optional<CClock::time_point> tDeadline);

    CDescriptor m_oCloseEvent;
};

} // namespace ns_QrnSDK
