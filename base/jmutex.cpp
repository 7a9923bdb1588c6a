#include "base/jmutex.h"

namespace ns_QrnSDK {

int JMutex::Init()
{
    if (m_bInit)
        return kErrAlreadyInit;
    // Checked, so that a thread that takes it twice is refused rather than stopped for good.
    pthread_mutexattr_t stAttr;
    pthread_mutexattr_init(&stAttr);
    pthread_mutexattr_settype(&stAttr, PTHREAD_MUTEX_ERRORCHECK);
    pthread_mutex_init(&m_stMutex, &stAttr);
    pthread_mutexattr_destroy(&stAttr);
    m_bInit = true;
    return 0;
}

int JMutex::unInit()
{
    if (m_bInit)
        pthread_mutex_destroy(&m_stMutex);
    m_bInit = false;
    return 0;
}

int JMutex::Lock()
{
    if (!m_bInit)
        return kErrNotInit;
    return pthread_mutex_lock(&m_stMutex);
}

int JMutex::Unlock()
{
    if (!m_bInit)
        return kErrNotInit;
    return pthread_mutex_unlock(&m_stMutex);
}

} // namespace ns_QrnSDK
