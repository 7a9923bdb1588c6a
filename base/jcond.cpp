#include "base/jcond.h"

namespace ns_QrnSDK {
namespace {

timespec abstime(CClock::time_point tDeadline)
{
    const auto tSeconds = std::chrono::floor<std::chrono::seconds>(tDeadline);
    return {tSeconds.time_since_epoch().count(), std::chrono::nanoseconds(tDeadline - tSeconds).count()};
}

} // namespace

int JCond::Init(JMutex* pMutex)
{
    if (m_bInit)
        return kErrAlreadyInit;
    if (!pMutex || !pMutex->m_bInit)
        return kErrBadMutex;

    pthread_condattr_t stAttr;
    pthread_condattr_init(&stAttr);
    pthread_condattr_setclock(&stAttr, CLOCK_MONOTONIC);
    m_bInit = pthread_cond_init(&m_stCond, &stAttr) == 0;
    pthread_condattr_destroy(&stAttr);
    if (!m_bInit)
        return -1;
    m_pMutex = pMutex;
    return 0;
}

int JCond::unInit()
{
    const int dwRet = m_bInit ? pthread_cond_destroy(&m_stCond) : 0;
    m_bInit = false;
    m_pMutex = nullptr;
    return dwRet;
}

int JCond::wait()
{
    return m_bInit ? pthread_cond_wait(&m_stCond, &m_pMutex->m_stMutex) : kErrNotInit;
}

int JCond::timeWait(int dwMilliseconds)
{
    return waitUntil(CClock::now() + std::chrono::milliseconds(dwMilliseconds));
}

int JCond::waitUntil(CClock::time_point tDeadline)
{
    const timespec stDeadline = abstime(tDeadline);
    return m_bInit ? pthread_cond_timedwait(&m_stCond, &m_pMutex->m_stMutex, &stDeadline) : kErrNotInit;
}

} // namespace ns_QrnSDK
