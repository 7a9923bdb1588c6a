#include "events/push_lanes.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace ns_QrnSDK {

CPushReception::CPushReception(CDescriptor oConnection, std::string strSender)
    : m_oConnection(std::move(oConnection)), m_strSender(std::move(strSender))
{}

void CPushReception::begin(CClock::time_point tNow, const tagPushLimits& stLimits)
{
    m_pcBuffer = std::unique_ptr<char[]>(new char[kBufferSize]);
    m_pcBuffer[0] = '\0';
    m_tSilence = stLimits.tSilence;
    m_tRequestEnd = tNow + stLimits.tRequest;
    m_tSilenceEnd = tNow + stLimits.tSilence;
}

bool CPushReception::receive(CClock::time_point tNow)
{
    constexpr size_t kRoom = kBufferSize - 1;
    while (m_uSize < kRoom) {
        const ssize_t lCount = recv(fd(), &m_pcBuffer[m_uSize], kRoom - m_uSize, 0);
        if (lCount <= 0) {
            // Closed or failed, unless there is merely no more yet.
            const bool bWaiting = lCount < 0 && (errno == EAGAIN || errno == EINTR);
            m_pcBuffer[m_uSize] = '\0';
            return bWaiting;
        }
        m_uSize += lCount;
        m_tSilenceEnd = tNow + m_tSilence;
        if (m_oFramer.isComplete(m_pcBuffer.get(), m_uSize)) {
            m_bWhole = true;
            break;
        }
    }
    m_pcBuffer[m_uSize] = '\0';
    return false;
}

CClock::time_point CPushReception::deadline() const
{
    return std::min(m_tRequestEnd, m_tSilenceEnd);
}

void CPushLanes::add(CDescriptor oConnection, const std::string& strSender, CClock::time_point tNow)
{
    CLane& oLane = m_mapLanes[strSender];
    if (oLane.size() == kMostHeld)
        return;
    oLane.emplace_back(std::move(oConnection), strSender);
    if (oLane.size() == 1)
        oLane.front().begin(tNow, m_stLimits);
}

void CPushLanes::watch(std::vector<pollfd>& lstWatched)
{
    m_lstWatched.clear();
    for (auto& [strSender, oLane] : m_mapLanes) {
        m_lstWatched.push_back(&oLane);
        lstWatched.push_back({oLane.front().fd(), POLLIN, 0});
    }
}

std::optional<CClock::time_point> CPushLanes::nextDeadline() const
{
    std::optional<CClock::time_point> tEarliest;
    for (const CLane* pLane : m_lstWatched)
        tEarliest = std::min(tEarliest.value_or(CClock::time_point::max()), pLane->front().deadline());
    return tEarliest;
}

void CPushLanes::serve(const pollfd* astWatched, CClock::time_point tNow,
                       CFunctionRef<void(CPushReception&)> fnDone)
{
    for (size_t i = 0; i < m_lstWatched.size(); ++i) {
        CLane& oLane = *m_lstWatched[i];
        CPushReception& oPush = oLane.front();
        const bool bGoesOn = astWatched[i].revents == 0 || oPush.receive(tNow);
        if (bGoesOn && tNow < oPush.deadline())
            continue;

        const std::string strSender = oPush.sender();
        fnDone(oPush);
        oLane.pop_front();
        if (oLane.empty())
            m_mapLanes.erase(strSender);
        else
            oLane.front().begin(tNow, m_stLimits);
    }
    m_lstWatched.clear();
}

} // namespace ns_QrnSDK
