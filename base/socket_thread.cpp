#include "base/socket_thread.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>

namespace ns_QrnSDK {

using namespace std::chrono_literals;

CSocketThread::CSocketThread() : m_oCloseEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

bool CSocketThread::WaitReadable(int fd, std::optional<CClock::time_point> tDeadline)
{
    while (IsRunning()) {
        // A process that is out of descriptors gave us no event; then only looking again notices Close.
        std::chrono::milliseconds tWait = m_oCloseEvent ? 1h : 100ms;
        if (tDeadline)
            tWait = std::min(tWait, std::chrono::ceil<std::chrono::milliseconds>(*tDeadline - CClock::now()));
        if (tWait <= 0ms)
            break;

        pollfd astWatched[] = {{m_oCloseEvent.get(), POLLIN, 0}, {fd, POLLIN, 0}};
        poll(astWatched, 2, static_cast<int>(tWait.count()));
        if (astWatched[0].revents != 0) {
            eventfd_t uCount = 0;
            eventfd_read(m_oCloseEvent.get(), &uCount);
        } else if (astWatched[1].revents != 0) {
            return true;
        }
    }
    return false;
}

void CSocketThread::OnClose()
{
    eventfd_write(m_oCloseEvent.get(), 1);
}

} // namespace ns_QrnSDK
