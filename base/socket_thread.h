#pragma once

#include "base/handles.h"
#include "base/jthread.h"

namespace ns_QrnSDK {

// A worker thread that waits on a socket, and that Close wakes at once all the same.
class CSocketThread : public JThread
{
public:
    CSocketThread();

protected:
    // True when the socket can be read or has failed; false at the deadline, or once the thread is to end.
    bool WaitReadable(int fd, std::optional<CClock::time_point> tDeadline = std::nullopt);

private:
    void OnClose() override;

    CDescriptor m_oCloseEvent;
};

} // namespace ns_QrnSDK
