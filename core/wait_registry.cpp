#include "core/wait_registry.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "base/immortal.h"
#include "base/jmutex.h"

namespace ns_QrnSDK {

// The waits of all threads. Only a thread that is about to wait comes here: a request takes a device's use
// without it.
class CWaitRegistry
{
public:
    CWaitRegistry() { m_oMutex.Init(); }

    static CWaitRegistry& instance()
    {
        static CImmortal<CWaitRegistry> s_oRegistry;
        return *s_oRegistry;
    }

    bool record(CRecordedWait& oWait)
    {
        const CMutexGuard oGuard(m_oMutex);
        if (closesCycle(oWait))
            return false;
        m_mapWaits.emplace(oWait.m_idThread, &oWait);
        return true;
    }

    void forget(const CRecordedWait& oWait)
    {
        const CMutexGuard oGuard(m_oMutex);
        const auto [itFirst, itEnd] = m_mapWaits.equal_range(oWait.m_idThread);
        const auto it =
            std::find_if(itFirst, itEnd, [&](const auto& stEntry) { return stEntry.second == &oWait; });
        if (it != itEnd)
            m_mapWaits.erase(it);
    }

    bool holdClosesCycle(std::thread::id idHolder) const
    {
        const CMutexGuard oGuard(m_oMutex);
        std::vector<const CRecordedWait*> lstToFollow;
        const auto [itFirst, itEnd] = m_mapWaits.equal_range(idHolder);
        for (auto it = itFirst; it != itEnd; ++it)
            lstToFollow.push_back(it->second);
        return reaches(std::move(lstToFollow), idHolder);
    }

private:
    bool closesCycle(const CRecordedWait& oNew) const { return reaches({&oNew}, oNew.m_idThread); }

    // Follows the holders of what the waits are for, and of what each of them waits for in turn.
    bool reaches(std::vector<const CRecordedWait*> lstToFollow, std::thread::id idTarget) const
    {
        std::vector<std::thread::id> lstSeen;
        CHolders lstHolders;
        while (!lstToFollow.empty()) {
            const CRecordedWait* pWait = lstToFollow.back();
            lstToFollow.pop_back();
            lstHolders.clear();
            pWait->m_fnHolders(pWait->m_idThread, lstHolders);
            for (const std::thread::id idHolder : lstHolders) {
                if (idHolder == idTarget)
                    return true;
                if (std::find(lstSeen.begin(), lstSeen.end(), idHolder) != lstSeen.end())
                    continue;
                lstSeen.push_back(idHolder);
                const auto [itFirst, itEnd] = m_mapWaits.equal_range(idHolder);
                for (auto it = itFirst; it != itEnd; ++it)
                    lstToFollow.push_back(it->second);
            }
        }
        return false;
    }

    // Guards m_mapWaits; taken before the innermost locks that the holder finders take.
    mutable JMutex m_oMutex;
    std::unordered_multimap<std::thread::id, const CRecordedWait*> m_mapWaits;
};

CRecordedWait::CRecordedWait(CFindHolders fnHolders)
    : m_fnHolders(std::move(fnHolders)), m_idThread(std::this_thread::get_id())
{
    m_bRecorded = CWaitRegistry::instance().record(*this);
}

CRecordedWait::~CRecordedWait()
{
    end();
}

void CRecordedWait::end()
{
    if (std::exchange(m_bRecorded, false))
        CWaitRegistry::instance().forget(*this);
}

bool holdClosesCycle(std::thread::id idHolder)
{
    return CWaitRegistry::instance().holdClosesCycle(idHolder);
}

} // namespace ns_QrnSDK
