#include "base/jmutex.h"

namespace ns_QrnSDK {

int JMutex::Init()
{
    if (m_bInit)
        return kErrAlreadyInit;
    pthread_mutex_init(&m_stMutex, nullptr);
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
    pthread_mutex_lock(&m_stMutex);
    return 0;
}

int JMutex::Unlock()
{
    if (!m_bInit)
        return kErrNotInit;
    pthread_mutex_unlock(&m_stMutex);
    return 0;
}

} // namespace ns_QrnSDK
