#include "base/jthread.h"

#include <sys/prctl.h>

#include "base/guarded.h"

namespace ns_QrnSDK {
namespace {

constexpr std::chrono::milliseconds kPauseAfterException(100);

thread_local JThread* s_pCurrent = nullptr;

} // namespace

JThread::JThread()
{
    m_oStartMutex.Init();
    m_oRunMutex.Init();
    m_oCond.Init(&m_oRunMutex);
}

JThread::~JThread()
{
    Stop();
}

int JThread::Start()
{
    if (Current() == this)
        return kErrAlreadyRunning;
    const CMutexGuard oStartGuard(m_oStartMutex);
    if (IsRunning())
        return kErrAlreadyRunning;
    join();

    const CMutexGuard oRunGuard(m_oRunMutex);
    pthread_t hThread;
    if (pthread_create(&hThread, nullptr, TheThread, this) != 0)
        return kErrCannotStart;
    m_hThread = hThread;
    m_bRunning = m_bOpen = true;
    m_pReturn = nullptr;
    return 0;
}

int JThread::Close()
{
    {
        const CMutexGuard oGuard(m_oRunMutex);
        if (!m_bOpen)
            return kErrNotRunning;
        m_bRunning = m_bOpen = false;
        m_oCond.broadcast();
    }
    OnClose();
    return 0;
}

int JThread::Stop()
{
    if (Current() == this)
        return Close();
    const CMutexGuard oGuard(m_oStartMutex);
    const int dwRet = Close();
    join();
    return dwRet;
}

void JThread::join()
{
    if (m_hThread)
        pthread_join(*m_hThread, nullptr);
    m_hThread.reset();
}

bool JThread::IsRunning()
{
    const CMutexGuard oGuard(m_oRunMutex);
    return m_bRunning;
}

void* JThread::GetReturnValue()
{
    const CMutexGuard oGuard(m_oRunMutex);
    return m_pReturn;
}

JThread* JThread::Current()
{
    return s_pCurrent;
}

void JThread::SetName(const char* pszName)
{
    prctl(PR_SET_NAME, pszName);
}

bool JThread::Sleep(CClock::duration tDuration)
{
    const CClock::time_point tDeadline = CClock::now() + tDuration;
    const CMutexGuard oGuard(m_oRunMutex);
    while (m_bRunning && m_oCond.waitUntil(tDeadline) == 0) {
    }
    return m_bRunning;
}

bool JThread::WaitForWork(std::optional<CClock::time_point> tDeadline)
{
    const CMutexGuard oGuard(m_oRunMutex);
    while (m_bRunning && !m_bWoken && (tDeadline ? m_oCond.waitUntil(*tDeadline) : m_oCond.wait()) == 0) {
    }
    m_bWoken = false;
    return m_bRunning;
}

void JThread::Wake()
{
    const CMutexGuard oGuard(m_oRunMutex);
    m_bWoken = true;
    m_oCond.broadcast();
}

void* JThread::TheThread(void* pThis)
{
    JThread& oThis = *static_cast<JThread*>(pThis);
    s_pCurrent = &oThis;

    void* pReturn = nullptr;
    while (runGuarded("Worker thread", [&] { pReturn = oThis.Thread(); }) != 0 &&
           oThis.Sleep(kPauseAfterException)) {
    }

    const CMutexGuard oGuard(oThis.m_oRunMutex);
    oThis.m_pReturn = pReturn;
    oThis.m_bRunning = false;
    return nullptr;
}

} // namespace ns_QrnSDK
