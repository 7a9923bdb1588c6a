#pragma once

#include <list>

#include "base/guarded.h"
#include "base/single_thread.h"
#include "core/callback.h"
#include "core/device.h"
#include "core/device_in_use.h"

namespace ns_QrnSDK {

// Takes records of one kind from the library's threads and hands them to the application on its own, so that
// a slow callback delays nothing but later records of that kind. The queue has no bound.
//
// Worker, the subclass, adds `static void deliver(tagReport&)`, which makes the call.
template <typename Worker, typename Function, typename Record>
class CReportThread : public JThread, public CSingleThread<Worker>
{
public:
    struct tagReport
    {
        // Held so that no later login can get this user ID while the record waits. May be null.
        CDeviceRef pDevice;
        Record record;
        tagCallBack<Function> stCallBack;
        CDeliveryOwed oOwed; // for a callback that nothing may follow after a logout
    };

    ~CReportThread() override { Stop(); }

protected:
    // A null name leaves the thread unnamed. With a pause, it rests after every uBurst records.
    explicit CReportThread(const char* pszName, CClock::duration tPause = {}, size_t uBurst = 1)
        : JThread(EStack::Application), m_pszName(pszName), m_tPause(tPause), m_uBurst(uBurst)
    {}

    // For the records queued from now on, and those that have been waiting for a callback.
    int setCallBack(Function pfnCall, void* lpUserData)
    {
        const CWriteGuard oGuard(m_oQueueLock);
        m_stCallBack = {pfnCall, lpUserData};
        if (!m_lstQueue.empty())
            Wake();
        return 0;
    }

    // A device's record, and the delivery that it may owe. -1 without a device.
    int report(CVELORAKice* pDevice, Record record, CDeliveryOwed oOwed = {})
    {
        return pDevice ? enqueue(shareRef(*pDevice), std::move(record), std::move(oOwed)) : VELORAK_E_FAILED;
    }

    // The same, but a record without a device is delivered too, with a null user ID.
    int reportFromAny(CVELORAKice* pDevice, Record record)
    {
        return enqueue(pDevice ? shareRef(*pDevice) : nullptr, std::move(record));
    }

    int enqueue(CDeviceRef pDevice, Record record, CDeliveryOwed oOwed = {})
    {
        // Counted on the lane where it stays, before the thread can take it.
        std::list<tagReport> lstNew;
        lstNew.push_back({std::move(pDevice), std::move(record), {}, std::move(oOwed)});
        lstNew.front().oOwed.queueOn(m_oLane);
        {
            const CWriteGuard oGuard(m_oQueueLock);
            lstNew.front().stCallBack = m_stCallBack;
            m_lstQueue.splice(m_lstQueue.end(), lstNew);
        }
        Wake();
        return 0;
    }

private:
    void* Thread() override
    {
        if (m_pszName)
            SetName(m_pszName);
        const CDeliveryLane::CServing oServing(m_oLane);
        for (size_t uDelivered = 0; IsRunning();) {
            if (!deliverNext())
                WaitForWork();
            else if (++uDelivered % m_uBurst == 0 && m_tPause.count() != 0)
                Sleep(m_tPause);
        }
        return nullptr;
    }

    bool deliverNext()
    {
        std::list<tagReport> lstTaken;
        {
            const CWriteGuard oGuard(m_oQueueLock);
            if (m_lstQueue.empty() || !m_stCallBack.pfnCall)
                return false;
            lstTaken.splice(lstTaken.end(), m_lstQueue, m_lstQueue.begin());
            if (!lstTaken.front().stCallBack.pfnCall)
                lstTaken.front().stCallBack = m_stCallBack;
        }
        tagReport& stReport = lstTaken.front();
        const CDeliveringOwed oDelivering(stReport.pDevice.get(), stReport.oOwed);
        runGuarded("Report callback", [&] { Worker::deliver(stReport); });
        return true;
    }

    const char* const m_pszName;
    const CClock::duration m_tPause;
    const size_t m_uBurst;

    CDeliveryLane m_oLane; // before the queue, whose records leave it

    CRWLock m_oQueueLock; // guards all below; never held during a callback
    tagCallBack<Function> m_stCallBack;
    std::list<tagReport> m_lstQueue;
};

} // namespace ns_QrnSDK
