#include "base/socket_thread.h"

#include <sys/eventfd.h>

#include <algorithm>

namespace ns_QrnSDK {

using namespace std::chrono_literals;

CSocketThread::CSocketThread(EStack eStack)
    : JThread(eStack), m_oCloseEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{}

bool CSocketThread::WaitReadable(int fd, std::optional<CClock::time_point> tDeadline)
{
    pollfd astWatched[] = {{fd, POLLIN, 0}, {m_oCloseEvent.get(), POLLIN, 0}};
    return pollUntil(astWatched, 2, tDeadline) && astWatched[0].revents != 0;
}

bool CSocketThread::WaitEvents(std::vector<pollfd>& lstWatched, std::optional<CClock::time_point> tDeadline)
{
    lstWatched.push_back({m_oCloseEvent.get(), POLLIN, 0});
    const bool bRunning = pollUntil(lstWatched.data(), lstWatched.size(), tDeadline);
    lstWatched.pop_back();
    return bRunning;
}

bool CSocketThread::pollUntil(pollfd* astWatched, size_t uCount, std::optional<CClock::time_point> tDeadline)
{
    pollfd& stCloseEvent = astWatched[uCount - 1];
    while (IsRunning()) {
        // A process that is out of descriptors gave us no event; then only looking again notices Close.
        std::chrono::milliseconds tWait = m_oCloseEvent ? 1h : 100ms;
        if (tDeadline)
            tWait = std::min(tWait, std::chrono::ceil<std::chrono::milliseconds>(*tDeadline - CClock::now()));
        if (tWait <= 0ms)
            return true;

        if (poll(astWatched, uCount, static_cast<int>(tWait.count())) <= 0)
            continue;
        if (stCloseEvent.revents != 0) {
            eventfd_t uCountRead = 0;
            eventfd_read(m_oCloseEvent.get(), &uCountRead);
            stCloseEvent.revents = 0;
        }
        if (std::any_of(astWatched, &stCloseEvent, [](const pollfd& st) { return st.revents != 0; }))
            return true;
    }
    return false;
}

void CSocketThread::OnClose()
{
    eventfd_write(m_oCloseEvent.get(), 1);
}

} // namespace ns_QrnSDK
