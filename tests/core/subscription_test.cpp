#include <thread>

#include "core/parkApi_thread.h"
#include "tests/support/fixtures.h"

namespace {

using namespace ns_QrnSDK;
using namespace testing;

const std::string kPath = "/LAPI/V1.0/System/Event/Subscription";
const std::string kSubscribe = "POST " + kPath;
const std::string kRenew = "PUT " + kPath + "/7";
const std::string kCancel = "DELETE " + kPath + "/7";

class Subscription : public CDeviceTest
{
protected:
    // A renewal that the device refuses after fnMeanwhile has happened.
    int renewRefused(const std::function<void()>& fnMeanwhile)
    {
        m_oCamera.on(kRenew, [fnMeanwhile](const sim::tagRequest&) {
            fnMeanwhile();
            return sim::refusal(9);
        });
        return device().reNew_V30();
    }
};

TEST_F(Subscription, RequestsCarryOurAddressAndTheDevicesID)
{
    for (const char* pszData : {"null", R"({"ID":-2})", "null", "null"})
        m_oCamera.answerNext(sim::success(pszData));
    EXPECT_TRUE(VELORAK_Subscribe(m_lpUserID, 3));
    EXPECT_EQ(device().reNew_V30(), 0);
    EXPECT_TRUE(VELORAK_Unsubscribe(m_lpUserID));
    EXPECT_TRUE(VELORAK_Unsubscribe(m_lpUserID));
    EXPECT_EQ(device().reNew_V30(), 0);

    EXPECT_THAT(
        takeWire(m_oCamera),
        ElementsAre(
            kCancel + "  ", // the login's, which the device would otherwise keep
            MatchesRegex(kSubscribe + " \\{\n\t\"AddressType\":\t0,\n\t\"IPAddress\":\t\"127.0.0.1\",\n"
                                      "\t\"Port\":\t[0-9]+,\n\t\"Duration\":\t60,\n\t\"Type\":\t65534\n\\}"),
            "PUT " + kPath + "/4294967294 {\n\t\"Duration\":\t60\n}", "DELETE " + kPath + "/4294967294  "));
}

TEST_F(Subscription, CancellationIsSentAgainUntilTheDeviceAnswersIt)
{
    m_oCamera.setScheme(sim::EAuth::Unknown);
    EXPECT_EQ(outcome(VELORAK_Unsubscribe(m_lpUserID)), VELORAK_E_AUTH_FAILED);
    m_oCamera.setScheme(sim::EAuth::Digest);

    // One that the device does not answer is cancelled again; a refused subscription is never cancelled.
    m_oCamera.on(kSubscribe, sim::refusal(9));
    m_oCamera.on(kCancel, sim::tagAnswer::hangUp());
    EXPECT_EQ(outcome(VELORAK_Subscribe(m_lpUserID, 0)), 9);
    EXPECT_TRUE(VELORAK_Unsubscribe(m_lpUserID));
    EXPECT_THAT(takeLines(m_oCamera), ElementsAre(kCancel, kSubscribe, kCancel));

    // A refusal is an answer too.
    m_oCamera.on(kCancel, sim::refusal(9));
    EXPECT_EQ(outcome(VELORAK_Subscribe(m_lpUserID, 0)), 9);
    EXPECT_TRUE(VELORAK_Unsubscribe(m_lpUserID));
    EXPECT_THAT(takeLines(m_oCamera), ElementsAre(kCancel, kSubscribe));
    EXPECT_EQ(outcome(VELORAK_Subscribe(m_lpUserID, 0)), 9);
    EXPECT_THAT(takeLines(m_oCamera), ElementsAre(kSubscribe));
}

TEST_F(Subscription, V30FormsChangeTheMarkOnlyOnSuccess)
{
    m_oCamera.answerNext(sim::refusal(9));
    EXPECT_EQ(device().unSubscribe_V30(), 9);
    EXPECT_EQ(device().unSubscribe_V30(), 0) << "nothing left to cancel";
    m_oCamera.answerNext(sim::refusal(9));
    EXPECT_EQ(device().subscribe_V30(), 9);
    EXPECT_EQ(device().reNew_V30(), 0) << "not marked";
    m_oCamera.answerNext(sim::success(R"({"ID":7})"));
    EXPECT_EQ(device().subscribe_V30(), 0);
    EXPECT_EQ(device().reNew_V30(), 0);
    EXPECT_THAT(takeLines(m_oCamera), ElementsAre(kCancel, kSubscribe, kSubscribe, kRenew));
}

TEST_F(Subscription, RefusedRenewalSubscribesAfresh)
{
    m_oCamera.on(kCancel, sim::refusal(9));
    EXPECT_EQ(renewRefused([] {}), 0);
    EXPECT_THAT(takeLines(m_oCamera), ElementsAre(kRenew, kCancel, kSubscribe));
}

TEST_F(Subscription, CancellationDuringARefusedRenewalEndsTheNewSubscriptionToo)
{
    std::atomic<bool> bCancelling = false;
    m_oCamera.on(kSubscribe, sim::success(R"({"ID":8})"));
    m_oCamera.on(kRenew, sim::refusal(9));
    m_oCamera.hold(kRenew, [&] { return bCancelling.load(); });
    std::thread oRenewal([&] { device().reNew_V30(); });
    ASSERT_TRUE(eventually([&] { return m_oCamera.requestsInFlight() > 0; }));
    bCancelling = true;
    EXPECT_TRUE(VELORAK_Unsubscribe(m_lpUserID));
    oRenewal.join();
    // The cancellation comes between the renewal's requests, or after the new subscription.
    EXPECT_THAT(takeLines(m_oCamera),
                AnyOf(ElementsAre(kRenew, kCancel),
                      ElementsAre(kRenew, kCancel, kSubscribe, "DELETE " + kPath + "/8")));
}

TEST_F(Subscription, OfflineDeviceIsLeftAlone)
{
    EXPECT_EQ(renewRefused([&] { device().setDevOnline(false); }), VELORAK_E_FAILED);
    EXPECT_EQ(device().reNew_V30(), 0);
    EXPECT_THAT(takeLines(m_oCamera), ElementsAre(kRenew));
}

TEST_F(Subscription, ThreadRenewsUntilItsDeviceIsGone)
{
    CParkApiThread oThread(std::chrono::milliseconds(5));
    oThread.addDeviceInfo(m_lpUserID);
    ASSERT_EQ(oThread.Start(), 0);
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> lstLines;
        ASSERT_TRUE(eventually([&] { return !(lstLines = takeLines(m_oCamera)).empty(); }));
        EXPECT_THAT(lstLines, Each(kRenew));
    }

    ASSERT_TRUE(VELORAK_Logout(m_lpUserID));
    EXPECT_TRUE(eventually([&] { return !oThread.IsRunning(); }));
}

} // namespace
