#include "base/bp_log_rate.h"

#include <algorithm>
#include <new>
#include <utility>

namespace ns_QrnSDK {
namespace {

thread_local CPeerLogScope* t_pScope = nullptr;

} // namespace

CPeerLogRate::CPeerLogRate(size_t uBurst, size_t uPerSecond)
    : m_tPerLine(std::chrono::duration_cast<CClock::duration>(std::chrono::seconds(1)) /
                 static_cast<CClock::rep>(std::max<size_t>(uPerSecond, 1))),
      m_tBurst(m_tPerLine * static_cast<CClock::rep>(std::max<size_t>(uBurst, 1)))
{}

CPeerLogRate::tagPeer* CPeerLogRate::peer(const std::string& strPeer, CClock::time_point tNow, bool bForget)
{
    if (bForget && m_mapPeers.size() >= m_uForgetAt) {
        std::erase_if(m_mapPeers, [&](const auto& stEntry) {
            return stEntry.second.uLeftOut == 0 && stEntry.second.tPaid <= tNow - m_tBurst;
        });
        m_uForgetAt = std::max<size_t>(64, 2 * m_mapPeers.size());
    }
    try {
        return &m_mapPeers[strPeer];
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CPeerLogRate::hasLineToSpare(const tagPeer& stPeer, CClock::time_point tNow) const
{
    return stPeer.tPaid <= tNow - m_tPerLine;
}

void CPeerLogRate::pay(tagPeer& stPeer, CClock::time_point tNow) const
{
    stPeer.tPaid = std::max(stPeer.tPaid, tNow - m_tBurst) + m_tPerLine;
}

CPeerLogScope::CPeerLogScope(CPeerLogRate& oRate, const std::string& strPeer, CClock::time_point tNow)
    : m_oRate(oRate), m_pPeer(oRate.peer(strPeer, tNow, !t_pScope)), m_strPeer(strPeer), m_tNow(tNow),
      m_pOuter(t_pScope)
{
    t_pScope = this;
}

CPeerLogScope::~CPeerLogScope()
{
    t_pScope = m_pOuter;
}

bool CPeerLogScope::admitLine(CFunctionRef<void(const std::string& strPeer, size_t uLeftOut)> fnNote)
{
    CPeerLogScope* pScope = t_pScope;
    if (!pScope || !pScope->m_pPeer)
        return true;
    CPeerLogRate::tagPeer& stPeer = *pScope->m_pPeer;
    if (pScope->m_eVerdict == EVerdict::Undecided) {
        const bool bWritten = pScope->m_oRate.hasLineToSpare(stPeer, pScope->m_tNow);
        pScope->m_eVerdict = bWritten ? EVerdict::Written : EVerdict::LeftOut;
        // The note is the event's first line, and is admitted as such.
        if (bWritten && stPeer.uLeftOut > 0)
            fnNote(pScope->m_strPeer, std::exchange(stPeer.uLeftOut, 0));
    }
    if (pScope->m_eVerdict == EVerdict::LeftOut) {
        ++stPeer.uLeftOut;
        return false;
    }
    pScope->m_oRate.pay(stPeer, pScope->m_tNow);
    return true;
}

} // namespace ns_QrnSDK
