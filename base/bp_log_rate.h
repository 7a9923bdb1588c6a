// How much of the log each peer's traffic may take.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "base/function_ref.h"
#include "base/jcond.h"

namespace ns_QrnSDK {

// The lines that each peer's events have a thread log: a burst, then so many a second. A peer that fails
// again and again, as fast as it can, would otherwise turn the log over in seconds and erase all that came
// before. What it causes beyond its rate is counted, and the count is written before its next line that is.
// It belongs to one thread, which alone makes scopes of it.
class CPeerLogRate
{
public:
    static constexpr size_t kBurst = 60;
    static constexpr size_t kPerSecond = 10;

    explicit CPeerLogRate(size_t uBurst = kBurst, size_t uPerSecond = kPerSecond);

private:
    friend class CPeerLogScope;

    struct tagPeer
    {
        // When all its lines written so far are paid for at the rate; the burst is what lies before now.
        CClock::time_point tPaid = CClock::time_point::min();
        size_t uLeftOut = 0; // since its last line that was written
    };

    // Null without memory for it. With bForget, first forgets those whose entry says no more than a new one
    // would, if the table has doubled since it last did; no scope may refer to them then.
    tagPeer* peer(const std::string& strPeer, CClock::time_point tNow, bool bForget);
    bool hasLineToSpare(const tagPeer& stPeer, CClock::time_point tNow) const;
    void pay(tagPeer& stPeer, CClock::time_point tNow) const;

    const CClock::duration m_tPerLine;
    const CClock::duration m_tBurst;
    std::unordered_map<std::string, tagPeer> m_mapPeers;
    size_t m_uForgetAt = 64;
};

// While it lives, what its thread logs is one event of the peer's, a push say, and is written whole or left
// out whole: whole when the peer has a line to spare as the first line comes, so that what the log tells of
// an event is all that there is to tell. Its lines may thus take the peer past its rate by one event's.
class CPeerLogScope
{
public:
    CPeerLogScope(CPeerLogRate& oRate, const std::string& strPeer, CClock::time_point tNow);
    ~CPeerLogScope();
    CPeerLogScope(const CPeerLogScope&) = delete;
    CPeerLogScope& operator=(const CPeerLogScope&) = delete;

    // For the log, as a line of the calling thread comes: whether to write it. Before the first line of an
    // event that is written, fnNote is to log how many of the peer's lines were left out, if any were.
    static bool admitLine(CFunctionRef<void(const std::string& strPeer, size_t uLeftOut)> fnNote);

private:
    enum class EVerdict
    {
        Undecided,
        Written,
        LeftOut
    };

    CPeerLogRate& m_oRate;
    CPeerLogRate::tagPeer* const m_pPeer; // null when there was no memory for it: then all is written
    const std::string& m_strPeer;
    const CClock::time_point m_tNow;
    EVerdict m_eVerdict = EVerdict::Undecided;
    CPeerLogScope* const m_pOuter;
};

} // namespace ns_QrnSDK
