#include "base/jthread.h"

#include <link.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "base/guarded.h"

namespace ns_QrnSDK {
namespace {

constexpr std::chrono::milliseconds kPauseAfterException(100);

thread_local JThread* s_pCurrent = nullptr;

// glibc takes a thread's static TLS out of the stack that it is given, and a host may bring much of it. In
// whole pages, since a stack of another size touches a page more.
size_t staticTlsBytes()
{
    size_t uBytes = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* pstObject, size_t, void* pBytes) {
            for (ElfW(Half) i = 0; i < pstObject->dlpi_phnum; ++i)
                if (pstObject->dlpi_phdr[i].p_type == PT_TLS)
                    *static_cast<size_t*>(pBytes) += pstObject->dlpi_phdr[i].p_memsz;
            return 0;
        },
        &uBytes);
    const auto uPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (uBytes + uPage - 1) / uPage * uPage;
}

// The attributes of a thread that is being created.
class CThreadAttributes
{
public:
    explicit CThreadAttributes(EStack eStack)
    {
        pthread_attr_init(&m_stAttributes);
        if (eStack == EStack::Library)
            pthread_attr_setstacksize(&m_stAttributes, JThread::kLibraryStack + staticTlsBytes());
    }
    ~CThreadAttributes() { pthread_attr_destroy(&m_stAttributes); }
    CThreadAttributes(const CThreadAttributes&) = delete;
    CThreadAttributes& operator=(const CThreadAttributes&) = delete;

    const pthread_attr_t* get() const { return &m_stAttributes; }

private:
    pthread_attr_t m_stAttributes = {};
};

} // namespace

JThread::JThread(EStack eStack) : m_eStack(eStack)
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
    if (pthread_create(&hThread, CThreadAttributes(m_eStack).get(), TheThread, this) != 0)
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

std::thread::id JThread::BodyThread()
{
    const CMutexGuard oGuard(m_oRunMutex);
    return m_idBody;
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
    {
        const CMutexGuard oGuard(oThis.m_oRunMutex);
        oThis.m_idBody = std::this_thread::get_id();
    }

    void* pReturn = nullptr;
    while (runGuarded("Worker thread", [&] { pReturn = oThis.Thread(); }) != 0 &&
           oThis.Sleep(kPauseAfterException)) {
    }

    const CMutexGuard oGuard(oThis.m_oRunMutex);
    oThis.m_pReturn = pReturn;
    oThis.m_bRunning = false;
    oThis.m_idBody = std::thread::id();
    return nullptr;
}

} // namespace ns_QrnSDK
