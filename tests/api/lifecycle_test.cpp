// Init and Cleanup, and the frame of a call between them.
#include <cstring>
#include <future>
#include <mutex>

#include "api/api_call.h"
#include "core/parkApi_thread.h"
#include "tests/support/fixtures.h"

namespace {

using namespace ns_QrnSDK;
using namespace testing;

constexpr char kGate[] = "POST /LAPI/V1.0/ParkingLots/Entrances/Lanes/0/GateControl";

class Lifecycle : public CDeviceTest
{
protected:
    // Expires when the device is freed.
    static std::weak_ptr<int> watch(void* lpUserID)
    {
        // The device's query map takes ownership of this object, and the object holds the one
        // strong reference to the integer. The weak pointer therefore expires once the device
        // drops its queries.
        struct CWitness : CBaseQuery
        {
            std::shared_ptr<int> m_pAlive = std::make_shared<int>();
        };
        auto pWitness = std::make_unique<CWitness>();
        // Taken before the move below, which leaves pWitness empty.
        std::weak_ptr<int> pAlive = pWitness->m_pAlive;
        // The handle is the device's own address, so the caller must make sure that the device
        // still exists.
        static_cast<CVELORAKice*>(lpUserID)->insertQueryMap(nullptr, std::move(pWitness));
        return pAlive;
    }
};

// There are so many rounds that waiting out one thread's sleep in each would exceed the test's time limit.
TEST_F(Lifecycle, ManyRoundsLeaveNothingBehind)
{
    // The fixture has initialized the library, so that is undone before the baseline is counted.
    // The camera is off for the baseline and for the last count alike, or its own threads and
    // descriptors would enter into the difference.
    ASSERT_TRUE(VELORAK_Cleanup());
    m_oCamera.switchOff();
    const size_t uThreads = threadCount();
    const size_t uDescriptors = descriptorCount();

    m_oCamera.switchOn();
    for (int i = 0; i < 130; ++i) {
        ASSERT_TRUE(VELORAK_Init());
        void* lpUserID = login(m_oCamera);
        ASSERT_EQ(outcome(lpUserID), 0);
        const std::weak_ptr<int> pDevice = watch(lpUserID);
        // Odd rounds log out first, and even rounds leave a logged-in device for the cleanup to
        // free.
        ASSERT_TRUE(i % 2 == 0 || VELORAK_Logout(lpUserID));
        // Discards what the login and logout sent, so that the check at the end of the round sees
        // the cleanup alone: it sends nothing, not even for a device still logged in.
        m_oCamera.takeRequests();

        ASSERT_TRUE(VELORAK_Cleanup());
        ASSERT_TRUE(pDevice.expired());
        ASSERT_THAT(takeLines(m_oCamera), IsEmpty());
    }
    m_oCamera.switchOff();
    // The kernel lists a thread for a moment after it was joined.
    EXPECT_TRUE(eventually([&] { return threadCount() <= uThreads; }));
    EXPECT_EQ(descriptorCount(), uDescriptors);
}

// The device that the log callback is to log out on a line that contains s_pszLine, and what it found.
std::atomic<void*> s_lpToLogOut = nullptr;
std::atomic<const char*> s_pszLine = "";
std::mutex s_oWitnessMutex; // guards s_pWitness
std::weak_ptr<int> s_pWitness;
std::atomic<bool> s_bLoggedOut = false;

// A library thread that holds the device writes the line, and the logout there leaves it the last reference.
TEST_F(Lifecycle, LogoutOnTheLineOfAThreadThatHoldsTheDeviceFreesItElsewhere)
{
    const char* const pszRenew = "PUT /LAPI/V1.0/System/Event/Subscription/7";
    const char* const pszKeepAlive = "PUT /LAPI/V1.0/System/Security/KeepAlive";
    const struct
    {
        // The text that the log callback looks for, and the change to the camera or the settings
        // that makes a library thread write it. The change comes after the login, which thus
        // succeeds in each case.
        const char* pszLine;
        std::function<void(sim::CCamera&)> fnProvoke;
    } astCases[] = {
        {"reNew, Parse response fail", [&](sim::CCamera& oCamera) { oCamera.on(pszRenew, sim::refusal(9)); }},
        {"Device keep alive fail",
         [&](sim::CCamera& oCamera) {
             oCamera.on(pszKeepAlive, sim::refusal(42));
             ASSERT_TRUE(VELORAK_SetKeepAliveParam(1, 3));
         }},
        {"reconnect subscribe fail",
         [&](sim::CCamera& oCamera) {
             oCamera.on("POST /LAPI/V1.0/System/Event/Subscription", sim::refusal(42));
             // The login's own subscription has already succeeded by now. The refused keep-alive
             // makes the library reconnect, and it is the new subscription that then fails.
             oCamera.on(pszKeepAlive, sim::refusal(5));
             ASSERT_TRUE(VELORAK_SetReconnect(1, 0));
             ASSERT_TRUE(VELORAK_SetKeepAliveParam(1, 1));
         }},
    };
    ASSERT_TRUE(VELORAK_Cleanup());
    // Changed while the library is cleaned up. The old interval is kept, and the last line of the
    // test puts it back.
    const CClock::duration tInterval = CParkApiThread::sm_tInterval.exchange(std::chrono::milliseconds(20));
    CLogCapture::watch([](const char* pszMessage) {
        void* lpUserID = s_lpToLogOut;
        // Swapping the handle for null lets just one line claim the logout. Lines written by the
        // logout itself, or by another thread at the same moment, find null and return.
        if (!lpUserID || !strstr(pszMessage, s_pszLine) ||
            !s_lpToLogOut.compare_exchange_strong(lpUserID, nullptr))
            return;
        EXPECT_TRUE(VELORAK_Logout(lpUserID));
        {
            const std::lock_guard oLock(s_oWitnessMutex);
            s_pWitness = watch(lpUserID); // This thread's reference keeps it until the line has been written.
        }
        // Set after the witness is stored. A default weak pointer counts as expired, so a flag set
        // earlier could let the test pass before there was anything to watch.
        s_bLoggedOut = true;
    });

    for (const auto& stCase : astCases) {
        SCOPED_TRACE(stCase.pszLine);
        sim::CCamera oCamera;
        // Counted once the camera exists, so its threads belong to the baseline.
        const size_t uThreads = threadCount();
        ASSERT_TRUE(VELORAK_Init());
        void* lpUserID = login(oCamera);
        ASSERT_EQ(outcome(lpUserID), 0);
        s_pszLine = stCase.pszLine;
        s_bLoggedOut = false;
        // Stored last, because a handle that is not null arms the callback, which then reads the
        // text and sets the flag.
        s_lpToLogOut = lpUserID;
        stCase.fnProvoke(oCamera);

        ASSERT_TRUE(eventually([] { return s_bLoggedOut.load(); }));
        // Polled because the writing thread lets go of the device only after its line is out, some
        // time after the flag was set.
        EXPECT_TRUE(eventually([] {
            const std::lock_guard oLock(s_oWitnessMutex);
            return s_pWitness.expired();
        }));
        EXPECT_EQ(outcome(VELORAK_GateControl(lpUserID, 1)), VELORAK_E_DEVICE_NOT_FOUND);
        ASSERT_TRUE(VELORAK_Cleanup());
        EXPECT_TRUE(eventually([&] { return threadCount() <= uThreads; }));
    }
    CLogCapture::watch(nullptr);
    CParkApiThread::sm_tInterval = tInterval;
}

// Inits are not counted: the fixture's and this one are both undone by a single cleanup, and the
// next cleanup fails. The old handle is first refused because the library is down and, after a new
// init, because no such device is known.
TEST_F(Lifecycle, SecondInitChangesNothingAndOneCleanupEndsBoth)
{
    EXPECT_TRUE(VELORAK_Init());
    EXPECT_TRUE(VELORAK_GateControl(m_lpUserID, 1));
    EXPECT_TRUE(VELORAK_Cleanup());

    EXPECT_FALSE(VELORAK_Cleanup());
    EXPECT_EQ(login(m_oCamera), nullptr);
    EXPECT_EQ(outcome(VELORAK_GateControl(m_lpUserID, 1)), VELORAK_E_NOT_INITIALIZED);
    EXPECT_THAT(m_oLog.text(), EndsWith("The VELSDK Has not been initialized\n"));

    EXPECT_TRUE(VELORAK_Init());
    // The refused call above had left an error, so a zero here shows that a successful init clears
    // it.
    EXPECT_EQ(VELORAK_GetLastError(), 0);
    EXPECT_EQ(outcome(VELORAK_GateControl(m_lpUserID, 1)), VELORAK_E_DEVICE_NOT_FOUND);
}

// The camera's handler runs while the gate call waits for its answer. It starts the cleanup on
// another thread, waits until a new call is refused, and sees that the device still exists. Its
// answer then lets the gate call succeed and the cleanup finish.
TEST_F(Lifecycle, CleanupRefusesNewCallsAndWaitsForThoseUnderWay)
{
    const std::weak_ptr<int> pDevice = watch(m_lpUserID);
    // Carries the future out of the handler. The destructor of a future from std::async waits for
    // its task, so dropping it in the handler would deadlock: the cleanup waits for the gate call,
    // which waits for the handler's answer.
    std::promise<std::future<int>> cleanup;
    m_oCamera.on(kGate, [&](const sim::tagRequest&) {
        cleanup.set_value(std::async(std::launch::async, VELORAK_Cleanup));
        int32_t dwOnline = 0;
        EXPECT_TRUE(eventually([&] { return !VELORAK_CheckIsOnline(m_lpUserID, &dwOnline); }));
        EXPECT_FALSE(pDevice.expired());
        return sim::success();
    });
    ASSERT_TRUE(VELORAK_GateControl(m_lpUserID, 1));
    EXPECT_TRUE(cleanup.get_future().get().get());
    EXPECT_TRUE(pDevice.expired());
}

// The logout comes in the middle of a call, yet the handle can still be used as a pointer and the
// gate command still succeeds, because the call holds a reference. The device is freed when the
// call ends.
TEST_F(Lifecycle, CallUnderWayKeepsItsDeviceThroughALogout)
{
    std::weak_ptr<int> pDevice;
    EXPECT_TRUE(CApiCall("Call", m_lpUserID).run([&](CVELORAKice& oDevice) {
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
        pDevice = watch(m_lpUserID);
        return oDevice.setGateControl(1);
    }));
    EXPECT_TRUE(pDevice.expired());
}

TEST_F(Lifecycle, CleanupFromInsideACallFailsRatherThanWaitForItself)
{
    // Leaves an error behind, so that the next check can tell whether the failed cleanup sets a
    // reason of its own.
    EXPECT_EQ(outcome(VELORAK_CheckIsOnline(m_lpUserID, nullptr)), VELORAK_E_INVALID_PARAM);
    EXPECT_TRUE(CApiCall("Call", m_lpUserID).run([](CVELORAKice&) {
        EXPECT_EQ(outcome(VELORAK_Cleanup()), VELORAK_E_WAITS_FOR_ITSELF) << "the reason, not an earlier one";
        EXPECT_TRUE(VELORAK_Init());
        return 0;
    }));
}

TEST_F(Lifecycle, ExceptionBecomesTheLastErrorWhichSuccessDoesNotClear)
{
    // Throws a value of whatever type it is given from inside a call. The integer, which is no
    // std::exception, ends as the general failure, while std::bad_alloc has a code of its own.
    const auto throwing = [&](auto error) {
        return outcome(CApiCall("Call", m_lpUserID).run([&](CVELORAKice&) -> int { throw error; }));
    };
    EXPECT_EQ(throwing(42), VELORAK_E_FAILED);
    EXPECT_EQ(throwing(std::bad_alloc()), VELORAK_E_ALLOC_FAILED);
    EXPECT_TRUE(VELORAK_GateControl(m_lpUserID, 1));
    EXPECT_EQ(VELORAK_GetLastError(), VELORAK_E_ALLOC_FAILED);
}

TEST_F(Lifecycle, FrameLogsEachOutcomeUnderTheFunctionsName)
{
    EXPECT_EQ(outcome(VELORAK_GateControl(nullptr, 1)), VELORAK_E_INVALID_PARAM);
    // No login returned this address, so the handle has to be looked up among the known devices
    // before anything is read through it.
    EXPECT_EQ(outcome(VELORAK_GateControl(reinterpret_cast<void*>(0x10), 1)), VELORAK_E_DEVICE_NOT_FOUND);
    // Holds for one request, so the second gate call gets the camera's usual answer and succeeds.
    m_oCamera.answerNext(sim::refusal(9));
    EXPECT_EQ(outcome(VELORAK_GateControl(m_lpUserID, 1)), 9);
    EXPECT_EQ(outcome(VELORAK_GateControl(m_lpUserID, 1)), 0);

    for (const char* pszLine :
         {"4 QuorinSDK_PARK_gate.cpp: VELORAK_GateControl. Invalid param, lpUserID : (nil)",
          "2 QuorinSDK_PARK_gate.cpp: VELORAK_GateControl start, dwCommand:1, lpUserID:0x10",
          "4 QuorinSDK_PARK_gate.cpp: VELORAK_GateControl. Not find the device userID : 0x10",
          "4 QuorinSDK_PARK_gate.cpp: VELORAK_GateControl fail, retcode : 9, userID : 0x",
          "2 QuorinSDK_PARK_gate.cpp: VELORAK_GateControl success."})
        EXPECT_TRUE(m_oLog.has(pszLine)) << pszLine;
}

} // namespace
