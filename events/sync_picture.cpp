#include "events/sync_picture.h"

#include <mutex>
#include <new>
#include <set>

#include "base/immortal.h"

#include "events/push_parser.h"

namespace ns_QrnSDK {
namespace {

struct tagWaits
{
    std::mutex oMutex; // guards both below; taken before a slot's own
    std::set<CSyncPicture*> setWaiting;
    bool bRefused = false;
};

tagWaits& waits()
{
    static CImmortal<tagWaits> s_stWaits;
    return *s_stWaits;
}

} // namespace

// Where a CRefusal finds the slot for as long as it waits.
class CSyncPicture::CWaiting
{
public:
    explicit CWaiting(CSyncPicture& oSlot) : m_oSlot(oSlot)
    {
        const std::lock_guard oLock(waits().oMutex);
        if (waits().bRefused)
            m_oSlot.cutShort();
        else
            waits().setWaiting.insert(&m_oSlot);
    }
    ~CWaiting()
    {
        const std::lock_guard oLock(waits().oMutex);
        waits().setWaiting.erase(&m_oSlot);
    }
    CWaiting(const CWaiting&) = delete;
    CWaiting& operator=(const CWaiting&) = delete;

private:
    CSyncPicture& m_oSlot;
};

CSyncPicture::CRefusal::CRefusal()
{
    const std::lock_guard oLock(waits().oMutex);
    waits().bRefused = true;
    for (CSyncPicture* pSlot : waits().setWaiting)
        pSlot->cutShort();
}

CSyncPicture::CRefusal::~CRefusal()
{
    const std::lock_guard oLock(waits().oMutex);
    waits().bRefused = false;
}

void CSyncPicture::cutShort()
{
    const CMutexGuard oGuard(m_oMutex);
    cutShortLocked();
}

void CSyncPicture::cutShortLocked()
{
    if (m_eState == EState::Awaited) {
        m_eState = EState::Missed;
        m_oArrival.broadcast();
    }
}

void CSyncPicture::refuseSyncPic()
{
    const CMutexGuard oGuard(m_oMutex);
    m_bRefused = true;
    cutShortLocked();
}

CSyncPicture::CSyncPicture()
{
    m_oMutex.Init();
    m_oArrival.Init(&m_oMutex);
}

void CSyncPicture::provideBuffer()
{
    if (m_pcBuffer)
        return;
    m_pcBuffer.reset(static_cast<char*>(calloc(CPushParser::kPictureRoom, 1)));
    if (!m_pcBuffer)
        throw std::bad_alloc();
    m_stPicture.pcData = m_pcBuffer.get();
}

bool CSyncPicture::setSyncPicFlag(int dwFlag)
{
    const CMutexGuard oGuard(m_oMutex);
    if (dwFlag != 1) {
        m_eState = EState::Free;
        return true;
    }
    if (m_eState != EState::Free)
        return false;
    provideBuffer();
    m_eState = EState::Awaited;
    return true;
}

int CSyncPicture::getSyncPicFlag() const
{
    const CMutexGuard oGuard(m_oMutex);
    return m_eState == EState::Awaited;
}

int CSyncPicture::waitSyncPic(CClock::duration tLimit)
{
    const CClock::time_point tDeadline = CClock::now() + tLimit;
    const CWaiting oWaiting(*this);
    const CMutexGuard oGuard(m_oMutex);
    if (m_bRefused)
        cutShortLocked();
    while (m_eState == EState::Awaited && m_oArrival.waitUntil(tDeadline) == 0) {
    }
    if (m_eState != EState::Awaited)
        return m_eState == EState::Taken ? 0 : VELORAK_E_FAILED;
    m_eState = EState::Missed;
    return VELORAK_E_TIMEOUT;
}

void CSyncPicture::getSyncPicData(tagVELORAKStructImageInfo** ppstPicture)
{
    const CMutexGuard oGuard(m_oMutex);
    provideBuffer();
    *ppstPicture = &m_stPicture;
}

// Under the lock throughout, so that a wait which runs out meanwhile gets the whole picture.
int CSyncPicture::parseVehiclePicInfoData(const char* pszBuf)
{
    const CMutexGuard oGuard(m_oMutex);
    if (m_eState != EState::Awaited)
        return VELORAK_E_NOT_PRESENT;
    bool bFound = false;
    const int dwRet = CPushParser::parseScenePicture(pszBuf, m_stPicture, bFound);
    if (dwRet == VELORAK_E_INVALID_PARAM)
        return dwRet;
    m_eState = bFound ? EState::Taken : EState::Missed;
    m_oArrival.broadcast();
    return bFound ? 0 : VELORAK_E_NOT_PRESENT;
}

} // namespace ns_QrnSDK
