#include "events/resubscribe_thread.h"

#include "core/sigleObject.h"

namespace ns_QrnSDK {

void CReSubScribeThread::setReSubScribePort(int dwKind)
{
    if (dwKind != 0 && dwKind != 1)
        return;
    m_abRequested[dwKind] = true;
    Wake();
}

void* CReSubScribeThread::Thread()
{
    SetName("ReSubScribe");
    while (WaitForWork())
        for (const int dwKind : {0, 1})
            if (m_abRequested[dwKind].exchange(false))
                resubscribe(dwKind);
    return nullptr;
}

void CReSubScribeThread::resubscribe(int dwKind)
{
    constexpr std::chrono::milliseconds kPause(5);
    constexpr int kSubscriptionType = 7;
    for (void* lpUserID : devices()) {
        const CDeviceRef pDevice = sdkContext().getDeviceRef(lpUserID);
        if (!pDevice || pDevice->getNetWorkModeClient() != dwKind || !Sleep(kPause) || !holds(lpUserID))
            continue;
        LOG_ERROR("ReSubscribe userID : %p", lpUserID);
        pDevice->unSubscribe();
        pDevice->subscribe(kSubscriptionType);
    }
}

} // namespace ns_QrnSDK
