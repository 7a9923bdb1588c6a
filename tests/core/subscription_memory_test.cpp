// The subscription of a logged-in device when the calls that change it run short of memory at each of their
// allocations in turn: the camera holds one subscription at most, the library knows it, and the device keeps
// its events.
#include "base/guarded.h"
#include "core/parkApi_thread.h"
#include "core/reconnection.h"
#include "core/sigleObject.h"
#include "tests/support/events.h"
#include "tests/support/failing_allocation.h"

namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::Value;

class SubscriptionShortOfMemory : public CLaneTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(VELORAK_SetKeepAliveParam(3600, 0)); // no keep-alive among what a sweep counts
        CLaneTest::SetUp();
    }

    // With memory back: the library cancels the one subscription that the camera holds, and makes another.
    void expectOneKnownSubscription()
    {
        ASSERT_TRUE(VELORAK_Unsubscribe(m_lpUserID));
        // libcurl ran short while it read a grant: that subscription stays until it expires.
        if (m_oLane.liveSubscriptions() == 1 && CFailingAllocation::failedWithin("libcurl")) {
            ++m_uUnnamed;
            m_oLane.expireSubscriptions();
        }
        ASSERT_EQ(m_oLane.liveSubscriptions(), 0U) << "one that the library does not know";
        ASSERT_TRUE(VELORAK_Subscribe(m_lpUserID, 0));
        ASSERT_EQ(m_oLane.liveSubscriptions(), 1U);
    }

    // A vehicle pushed from now on reaches the callback, in the end.
    void expectEvents()
    {
        const std::string strPlate = "P" + std::to_string(m_uPlates++);
        EXPECT_TRUE(eventually([&] {
            return m_oLane.pushVehicle(strPlate) && Value(m_oPlates.items(), Contains(strPlate));
        })) << "no events";
        m_oPlates.take(0);
    }

    size_t m_uUnnamed = 0;
    size_t m_uPlates = 0;
};

void noteAlarm(void*, tagVELORAKReportInfo*, void*, int, void*) {}

// A call that changes the subscription; after it, with memory back, its repeat succeeds.
struct tagSubscriptionCase
{
    const char* pszName;
    std::function<int(void* lpUserID)> fnCall; // returns 0 or a code
    size_t uLeft;                              // subscriptions once it has succeeded
    bool bGivenUp = false; // made on a device that the keep-alive gave up while the camera kept its session
};

TEST_F(SubscriptionShortOfMemory, FailedCallLeavesTheOneSubscriptionThatTheLibraryKnows)
{
    const tagSubscriptionCase astCases[] = {
        {"subscribe", [](void* lpUserID) { return outcome(VELORAK_Subscribe(lpUserID, 0)); }, 1},
        {"unsubscribe", [](void* lpUserID) { return outcome(VELORAK_Unsubscribe(lpUserID)); }, 0},
        {"reconnection's return",
         [](void* lpUserID) {
             // As the reconnect thread's body is guarded.
             return ns_QrnSDK::guardedResult(
                 "return", [&] { return ns_QrnSDK::Reconnect_login(lpUserID) ? 0 : VELORAK_E_FAILED; });
         },
         1, true},
    };
    for (const tagSubscriptionCase& stCase : astCases) {
        SCOPED_TRACE(stCase.pszName);
        m_uUnnamed = 0;
        // As the keep-alive leaves a device that it gives up.
        const auto arrange = [&] {
            if (!stCase.bGivenUp)
                return;
            ns_QrnSDK::sdkContext().deleteKeepAliveDevice(m_lpUserID);
            static_cast<ns_QrnSDK::CVELORAKice*>(m_lpUserID)->setDevOnline(false);
        };
        int dwOutcome = 0;
        arrange();
        const size_t uPoints = sweepAllocations([&] { dwOutcome = stCase.fnCall(m_lpUserID); },
                                                [&](bool) {
                                                    if (dwOutcome != 0) {
                                                        EXPECT_EQ(stCase.fnCall(m_lpUserID), 0)
                                                            << "the repeat with memory back";
                                                    }
                                                    EXPECT_EQ(m_oLane.openSessions(), 1);
                                                    if (stCase.uLeft == 0) {
                                                        EXPECT_EQ(m_oLane.liveSubscriptions(), 0U);
                                                        ASSERT_TRUE(VELORAK_Subscribe(m_lpUserID, 0));
                                                    } else {
                                                        expectOneKnownSubscription();
                                                    }
                                                    expectEvents();
                                                    arrange();
                                                });
        EXPECT_GT(uPoints, 1U);
        std::cout << stCase.pszName << ": " << uPoints << " allocations, " << m_uUnnamed
                  << " of them libcurl's with the subscription made\n";
    }
}

// Renewals every 100 ms, for the devices logged in while it lives.
class CQuickRenewal
{
public:
    CQuickRenewal() : m_tInterval(ns_QrnSDK::CParkApiThread::sm_tInterval.exchange(100ms)) {}
    ~CQuickRenewal() { ns_QrnSDK::CParkApiThread::sm_tInterval = m_tInterval; }
    CQuickRenewal(const CQuickRenewal&) = delete;
    CQuickRenewal& operator=(const CQuickRenewal&) = delete;

private:
    const ns_QrnSDK::CClock::duration m_tInterval;
};

// Setting the alarm callback cancels the subscription and makes another; whatever fails on the way, the
// renewal still knows that one is wanted.
TEST_F(SubscriptionShortOfMemory, FailedAlarmCallbackLeavesTheDeviceItsEvents)
{
    const CQuickRenewal oQuick;
    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    ASSERT_NE(m_lpUserID = login(m_oLane), nullptr);
    ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpUserID, notePlate, &m_oPlates));
    // Its threads started, which a thread start that fails would not tell as a want of memory.
    ASSERT_TRUE(VELORAK_SetAlarmCallBack(m_lpUserID, noteAlarm, nullptr));
    int bSet = 0;
    const size_t uPoints =
        sweepAllocations([&] { bSet = VELORAK_SetAlarmCallBack(m_lpUserID, noteAlarm, nullptr); },
                         [&](bool) {
                             if (!bSet) {
                                 EXPECT_EQ(VELORAK_GetLastError(), VELORAK_E_ALLOC_FAILED);
                             }
                             expectEvents();
                             expectOneKnownSubscription();
                         });
    EXPECT_GT(uPoints, 1U);
    std::cout << "alarm callback: " << uPoints << " allocations\n";
}

} // namespace
