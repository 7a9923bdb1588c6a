// Logouts of one user ID that overlap: a later one waits for the earlier, one that would wait for itself is
// refused at once, and none hangs.
#include <array>
#include <barrier>
#include <map>
#include <set>
#include <thread>

#include "core/sigleObject.h"
#include "tests/support/events.h"

namespace {

using namespace std::chrono_literals;

constexpr int kNotCalled = -1; // the callback did not come, as its device was already being logged out

// Where the device's own callback runs when it logs the device out.
enum class ECallback
{
    Input, // VELORAK_AlarmMessCallBack, called by another application thread
    Loss,  // the exception thread, once the keep-alive has given the device up
};

std::string nameOf(const testing::TestParamInfo<ECallback>& stInfo)
{
    return stInfo.param == ECallback::Input ? "FromInputCallback" : "FromLossCallback";
}

void PrintTo(ECallback eCallback, std::ostream* pOut)
{
    *pOut << nameOf({eCallback, 0});
}

// Without a log callback and with the file log off, since the log's lock orders the threads and so hides the
// moment at which the two logouts meet.
class LogoutsThatMeet : public testing::TestWithParam<ECallback>
{
protected:
    LogoutsThatMeet()
    {
        VELORAK_SetWriteLogFlag(0);
        EXPECT_TRUE(VELORAK_Init());
    }
    ~LogoutsThatMeet() override
    {
        VELORAK_Cleanup();
        VELORAK_SetWriteLogFlag(1);
    }

    // The application's logout and the callback's, released together. Both codes: 0, an error, or
    // kNotCalled for a callback that did not come.
    std::array<int, 2> logOutTwice(void* lpUserID)
    {
        s_dwFromCallback = kNotCalled;
        int dwFromApplication = kNotCalled;
        if (GetParam() == ECallback::Input) {
            runTogether(2, [&](size_t i) {
                if (i == 0) {
                    dwFromApplication = outcome(VELORAK_Logout(lpUserID));
                    return;
                }
                tagVELORAKReportInfo stInput = {};
                stInput.udwInfoType = VELORAK_REPORT_TYPE_ALARM;
                stInput.dwAlarmType = VELORAK_ALARM_INPUT_ON;
                VELORAK_AlarmMessCallBack(lpUserID, &stInput, nullptr, 0, nullptr);
            });
        } else {
            std::barrier oBoth(2);
            s_pBoth = &oBoth;
            ns_QrnSDK::CSingleObject::reportExceptionEvent(static_cast<ns_QrnSDK::CVELORAKice*>(lpUserID),
                                                          VELORAK_EXCEPTION_ALIVE_FAILED, {});
            oBoth.arrive_and_wait();
            dwFromApplication = outcome(VELORAK_Logout(lpUserID));
            // The callback's logout ends before its barrier is gone.
            EXPECT_TRUE(eventually([] { return s_dwFromCallback != kNotCalled; }));
        }
        return {dwFromApplication, s_dwFromCallback.load()};
    }

    static void onInput(void* lpUserID, tagVELORAKIOInPutAlarmInfo*, void*)
    {
        s_dwFromCallback = outcome(VELORAK_Logout(lpUserID));
    }
    static void onLoss(void* lpUserID, int32_t, void*, void*, tagstVELORAKExceptionOutputInfo*)
    {
        s_pBoth.load()->arrive_and_wait();
        s_dwFromCallback = outcome(VELORAK_Logout(lpUserID));
    }

    static inline std::atomic<int> s_dwFromCallback = kNotCalled;
    static inline std::atomic<std::barrier<>*> s_pBoth = nullptr;
    sim::CCamera m_oCamera;
};

TEST_P(LogoutsThatMeet, OneLogsOutAndTheOtherIsRefusedOrFindsItGoneWithoutHanging)
{
    constexpr int kRounds = 1000;
    if (GetParam() == ECallback::Loss) {
        ASSERT_TRUE(VELORAK_SetExceptionCallBack(onLoss, nullptr));
    }
    std::map<std::array<int, 2>, int> mapOutcomes;
    endsInTime(
        [&] {
            for (int i = 0; i < kRounds; ++i) {
                void* lpUserID = login(m_oCamera);
                ASSERT_NE(lpUserID, nullptr);
                if (GetParam() == ECallback::Input) {
                    ASSERT_TRUE(VELORAK_SetIOInputAlarmCallBack(lpUserID, onInput, nullptr));
                }
                ++mapOutcomes[logOutTwice(lpUserID)];
                ASSERT_FALSE(ns_QrnSDK::sdkContext().getDeviceRef(lpUserID));
                m_oCamera.takeRequests();
            }
        },
        100s);

    // The application's code first, then the callback's.
    const std::set<std::array<int, 2>> setSound = {
        {0, kNotCalled},
        {0, VELORAK_E_WAITS_FOR_ITSELF},
        {VELORAK_E_WAITS_FOR_ITSELF, 0},
        {0, VELORAK_E_USERID_NOT_FOUND},
        {VELORAK_E_USERID_NOT_FOUND, 0},
    };
    int dwSound = 0;
    for (const auto& [astCodes, dwCount] : mapOutcomes) {
        EXPECT_TRUE(setSound.count(astCodes)) << astCodes[0] << ", " << astCodes[1] << ": " << dwCount;
        dwSound += setSound.count(astCodes) ? dwCount : 0;
    }
    EXPECT_EQ(dwSound, kRounds);
}

INSTANTIATE_TEST_SUITE_P(EitherCallback, LogoutsThatMeet, testing::Values(ECallback::Input, ECallback::Loss),
                         nameOf);

} // namespace
