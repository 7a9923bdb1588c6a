#include "events/push_lanes.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace ns_QrnSDK {

CPushReception::CPushReception(CDescriptor oConnection, std::string strSender, CClock::time_point tNow,
                               const tagPushLimits& stLimits, tagDeviceShare& stShare)
    : m_stShare(stShare), m_oConnection(std::move(oConnection)), m_strSender(std::move(strSender)),
      m_tAccepted(tNow), m_tLastArrival(tNow), m_stLimits(stLimits)
{}

CPushReception::~CPushReception()
{
    m_stShare.uBytes -= m_uRoom;
}

bool CPushReception::receive(CClock::time_point tNow)
{
    while (m_uSize < kBufferSize - 1) {
        const ERoom eRoom = makeRoom();
        // Without memory this push is lost, and only this one: its device sends it again.
        if (eRoom == ERoom::Lacking)
            break;
        if (eRoom == ERoom::Waits) {
            if (m_pcBuffer)
                m_pcBuffer.get()[m_uSize] = '\0';
            return true;
        }
        const ssize_t lCount = recv(fd(), &m_pcBuffer.get()[m_uSize], m_uRoom - 1 - m_uSize, 0);
        if (lCount <= 0) {
            // Closed or failed, unless there is merely no more yet.
            const bool bWaiting = lCount < 0 && (errno == EAGAIN || errno == EINTR);
            m_pcBuffer.get()[m_uSize] = '\0';
            return bWaiting;
        }
        m_uSize += lCount;
        m_tLastArrival = tNow;
        if (m_oFramer.isComplete(m_pcBuffer.get(), m_uSize)) {
            m_bWhole = true;
            break;
        }
    }
    if (m_pcBuffer)
        m_pcBuffer.get()[m_uSize] = '\0';
    return false;
}

bool CPushReception::waitsForRoom() const
{
    const bool bFull = m_uSize + 1 >= m_uRoom && m_uSize < kBufferSize - 1;
    return bFull && m_stShare.uBytes - m_uRoom + grownRoom() > tagDeviceShare::kMostBytes;
}

CPushReception::ERoom CPushReception::makeRoom()
{
    if (m_uSize + 1 < m_uRoom)
        return ERoom::Made;
    if (waitsForRoom())
        return ERoom::Waits;
    const size_t uRoom = grownRoom();
    // What has arrived stays where it is when this fails.
    char* pcGrown = static_cast<char*>(realloc(m_pcBuffer.get(), uRoom));
    if (!pcGrown)
        return ERoom::Lacking;
    static_cast<void>(m_pcBuffer.release()); // realloc has moved or kept it
    m_pcBuffer.reset(pcGrown);
    m_stShare.uBytes += uRoom - m_uRoom;
    m_uRoom = uRoom;
    return ERoom::Made;
}

CClock::time_point CPushReception::deadline() const
{
    return std::min(m_tAccepted + m_stLimits.tRequest, m_tLastArrival + m_stLimits.tSilence);
}

void CPushLanes::add(CDescriptor oConnection, const std::string& strSender, CClock::time_point tNow,
                     size_t uMostInAll)
{
    const auto itOwn = m_mapShares.find(strSender);
    const size_t uOwn = itOwn == m_mapShares.end() ? 0 : itOwn->second.uConnections;
    if (uOwn >= kMostHeld)
        return;
    const auto byCount = [](const auto& a, const auto& b) {
        return a.second.uConnections < b.second.uConnections;
    };
    while (m_lstHeld.size() >= uMostInAll) {
        const auto itMost = std::max_element(m_mapShares.begin(), m_mapShares.end(), byCount);
        if (itMost == m_mapShares.end() || itMost->second.uConnections <= uOwn)
            return;
        close(silentLongestOf(itMost->first));
    }
    tagDeviceShare& stShare = m_mapShares[strSender];
    m_lstHeld.emplace_back(std::move(oConnection), strSender, tNow, m_stLimits, stShare);
    ++stShare.uConnections;
}

void CPushLanes::drop(const std::string& strSender, CClock::time_point tUntil)
{
    for (auto it = m_lstHeld.begin(); it != m_lstHeld.end();) {
        const auto itNext = std::next(it);
        if (it->sender() == strSender && it->accepted() <= tUntil)
            close(it);
        it = itNext;
    }
}

CPushLanes::CHeld::iterator CPushLanes::silentLongestOf(const std::string& strSender)
{
    CHeld::iterator itSilent = m_lstHeld.end();
    for (auto it = m_lstHeld.begin(); it != m_lstHeld.end(); ++it)
        if (it->sender() == strSender &&
            (itSilent == m_lstHeld.end() || it->lastArrival() < itSilent->lastArrival()))
            itSilent = it;
    return itSilent;
}

void CPushLanes::close(CHeld::iterator it)
{
    const auto itShare = m_mapShares.find(it->sender());
    m_lstHeld.erase(it);
    if (--itShare->second.uConnections == 0)
        m_mapShares.erase(itShare);
}

void CPushLanes::watch(std::vector<pollfd>& lstWatched)
{
    m_lstWatched.clear();
    for (auto it = m_lstHeld.begin(); it != m_lstHeld.end(); ++it) {
        m_lstWatched.push_back(it);
        lstWatched.push_back({it->fd(), static_cast<short>(it->waitsForRoom() ? 0 : POLLIN), 0});
    }
}

std::optional<CClock::time_point> CPushLanes::nextDeadline() const
{
    std::optional<CClock::time_point> tEarliest;
    for (const CHeld::iterator& it : m_lstWatched)
        tEarliest = std::min(tEarliest.value_or(CClock::time_point::max()), it->deadline());
    return tEarliest;
}

void CPushLanes::serve(const pollfd* astWatched, CClock::time_point tNow,
                       CFunctionRef<void(CPushReception&)> fnDone)
{
    for (size_t i = 0; i < m_lstWatched.size(); ++i) {
        const CHeld::iterator it = m_lstWatched[i];
        // One that waits for room hears only of its end, which no more of its push can follow.
        const bool bGoesOn = astWatched[i].revents == 0 || (astWatched[i].events != 0 && it->receive(tNow));
        if (bGoesOn && tNow < it->deadline())
            continue;
        {
            const CPeerLogScope oEvent(m_oLogRate, it->sender(), tNow);
            fnDone(*it);
        }
        close(it);
    }
    m_lstWatched.clear();
}

} // namespace ns_QrnSDK
