#include <climits>
#include <cstring>
#include <future>

#include "events/sync_picture.h"
#include "tests/support/events.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

using Capture = CLaneTest;
using CPicture = tagVELORAKStructImageInfo;

std::string withPictures(const std::string& strPictures)
{
    return sim::notification("Structure",
                             R"({"TimeStamp":7,"StructureInfo":{"ImageInfoList":[)" + strPictures + "]}}");
}

TEST_F(Capture, EachFunctionSendsItsTriggerAndTakesThePictureFromTheCallback)
{
    const std::string strJpeg = sim::greyJpeg();
    CPicture* pstPicture = nullptr;
    const auto handedOut = [&](int bTaken) {
        return bTaken ? std::string(pstPicture->pcData, pstPicture->udwSize) : "";
    };
    EXPECT_EQ(handedOut(VELORAK_TriggerSyncPic(m_lpUserID, &pstPicture)), strJpeg);
    EXPECT_EQ(handedOut(VELORAK_TriggerByCmd(m_lpUserID, VELORAK_TRIGGER_FORMAL_PIC, &pstPicture)), strJpeg);
    EXPECT_EQ(handedOut(VELORAK_TriggerByCmd(m_lpUserID, VELORAK_TRIGGER_SUBHTTP_PIC, &pstPicture)), strJpeg);

    std::string strBuffer(strJpeg.size(), '\0');
    EXPECT_EQ(outcome(VELORAK_GetTriggerImage(m_lpUserID, strBuffer.data(), strJpeg.size() - 1)),
              VELORAK_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(VELORAK_GetTriggerImage(m_lpUserID, strBuffer.data(), strJpeg.size()),
              static_cast<int>(strJpeg.size()));
    EXPECT_EQ(strBuffer, strJpeg);

    const CTempDir oDir;
    EXPECT_TRUE(VELORAK_LoadTriggerImage(m_lpUserID, 0, (oDir / "a/b/car").c_str()));
    EXPECT_EQ(readFile(oDir / "a/b/car.jpg"), strJpeg);
    EXPECT_THAT(platesSoFar(), IsEmpty());

    EXPECT_TRUE(VELORAK_TriggerByCmd(m_lpUserID, VELORAK_TRIGGER_FORMAL, nullptr));
    EXPECT_TRUE(VELORAK_TriggerByCmd(m_lpUserID, VELORAK_TRIGGER_SUBHTTP, nullptr));
    EXPECT_EQ(platesSoFar().size(), 2U);

    EXPECT_FALSE(VELORAK_TriggerByCmd(m_lpUserID, 5, &pstPicture));
    EXPECT_EQ(outcome(VELORAK_TriggerByCmd(m_lpUserID, VELORAK_TRIGGER_FORMAL_PIC, nullptr)),
              VELORAK_E_INVALID_PARAM);
    const auto formal = EndsWith("?IA_TRIGGER_FORMAL");
    const auto subHttp = EndsWith("?IA_TRIGGER_SUBHTTP");
    EXPECT_THAT(takeWire(m_oLane),
                ElementsAre(formal, formal, subHttp, subHttp, subHttp, subHttp, formal, subHttp));
}

TEST_F(Capture, NeverHandsOutAnEarlierOrEmptyPicture)
{
    CPicture* pstFirst = nullptr;
    m_oLane.setTriggerPush(withPictures(
        R"({"Type":1,"Size":4,"Data":"YQ=="},{"Type":1,"Index":2,"Data":"Yg=="},{"Type":2,"Data":"Yw=="})"));
    ASSERT_TRUE(VELORAK_TriggerSyncPic(m_lpUserID, &pstFirst));

    const CTempDir oDir;
    for (const std::string& strPush : {
             sim::notification("Structure", "{bad}"),
             sim::notification("Structure", "{}"),
             withPictures(""),
             withPictures(R"({"Type":2,"Size":4,"Data":"YQ=="})"),
             withPictures(R"({"Type":1,"Size":9000000,"Data":"YQ=="})"),
             withPictures(R"({"Type":1,"Size":4,"Data":""})"),
         }) {
        m_oLane.setTriggerPush(strPush);
        CPicture* pstPicture = pstFirst;
        m_oLane.answerNext(sim::refusal(42));
        EXPECT_EQ(outcome(VELORAK_TriggerSyncPic(m_lpUserID, &pstPicture)), 42);
        EXPECT_EQ(pstPicture, nullptr);
        EXPECT_EQ(outcome(VELORAK_LoadTriggerImage(m_lpUserID, 0, (oDir / "car").c_str())), VELORAK_E_FAILED)
            << strPush;
    }
    EXPECT_THAT(oDir.names(), IsEmpty());
    EXPECT_THAT(*pstFirst, testing::FieldsAre(2, 1, 0, 0, 0, 7, 1, testing::StrEq("b"), 0, testing::_));
    EXPECT_EQ(platesSoFar().size(), 5U) << "each push that is JSON is a vehicle for the callback";
}

TEST_F(Capture, SecondTriggerGivesWayToTheOneThatWaits)
{
    m_oLane.setTriggerPush("");
    char acFirst[8] = "";
    auto first = std::async(std::launch::async, VELORAK_GetTriggerImage, m_lpUserID, acFirst, sizeof acFirst);
    ASSERT_TRUE(eventually([&] { return !m_oLane.takeRequests().empty(); }));

    CPicture* pstPicture = nullptr;
    EXPECT_FALSE(VELORAK_TriggerSyncPic(m_lpUserID, &pstPicture));
    EXPECT_EQ(VELORAK_GetLastError(), 0);
    m_oLane.pushVehicle("PASSING", "car");
    EXPECT_EQ(first.get(), 3);
    EXPECT_STREQ(acFirst, "car");
    EXPECT_THAT(m_oLane.takeRequests(), IsEmpty());
}

TEST_F(Capture, PictureThatComesTooLateGoesToTheCallback)
{
    m_oLane.setTriggerPush("");
    CPicture* pstPicture = nullptr;
    EXPECT_EQ(outcome(VELORAK_TriggerSyncPic(m_lpUserID, &pstPicture)), VELORAK_E_TIMEOUT);
    m_oLane.pushVehicle("LATE");
    EXPECT_THAT(platesSoFar(), ElementsAre("LATE"));
}

TEST_F(Capture, CleanupEndsTheWaitAtOnce)
{
    m_oLane.setTriggerPush("");
    CPicture* pstPicture = nullptr;
    auto waiting = std::async(std::launch::async, VELORAK_TriggerByCmd, m_lpUserID,
                              VELORAK_TRIGGER_SUBHTTP_PIC, &pstPicture);
    ASSERT_TRUE(eventually([&] { return !m_oLane.takeRequests().empty(); }));
    EXPECT_TRUE(VELORAK_Cleanup());
    EXPECT_FALSE(waiting.get());
    EXPECT_FALSE(m_oLog.has("timeout : 2000ms"));

    ASSERT_TRUE(VELORAK_Init());
    m_oLane.setTriggerPush(withPictures(R"({"Type":1,"Size":4,"Data":"YQ=="})"));
    EXPECT_TRUE(VELORAK_TriggerSyncPic(login(m_oLane), &pstPicture)) << "a new library waits again";
}

TEST_F(Capture, LogoutEndsTheWaitAtOnce)
{
    m_oLane.setTriggerPush("");
    const auto waitsSoFar = [&] { // how often a logout has waited for a call
        const std::string strLog = m_oLog.text();
        size_t uCount = 0;
        for (size_t u = strLog.find("requests under way"); u != std::string::npos;
             u = strLog.find("requests under way", u + 1))
            ++uCount;
        return uCount;
    };
    // In the second round the trigger is answered once the logout waits for the call, which then waits.
    std::atomic<bool> bHoldTrigger = false;
    std::atomic<size_t> uWaitsBefore = 0;
    m_oLane.hold("PUT /LAPI/V1.0/Smart/CaptureExecution?*",
                 [&] { return !bHoldTrigger || waitsSoFar() > uWaitsBefore; });
    for (const bool bHeld : {false, true}) {
        SCOPED_TRACE(bHeld ? "a trigger whose answer is under way" : "a trigger that waits for its picture");
        bHoldTrigger = bHeld;
        uWaitsBefore = waitsSoFar();
        m_oLane.takeRequests();
        CPicture* pstPicture = nullptr;
        auto waiting = std::async(std::launch::async, VELORAK_TriggerByCmd, m_lpUserID,
                                  VELORAK_TRIGGER_SUBHTTP_PIC, &pstPicture);
        ASSERT_TRUE(eventually([&] { return !m_oLane.takeRequests().empty(); }));
        EXPECT_TRUE(VELORAK_Logout(m_lpUserID));
        EXPECT_FALSE(waiting.get());
        EXPECT_FALSE(m_oLog.has("timeout : 2000ms"));
        m_lpUserID = login(m_oLane);
    }
}

// Only the listener receives the picture: on its own thread a trigger could but wait out its time, and every
// device's pushes with it.
TEST_F(Capture, TriggerOnTheListenersThreadFailsAtOnce)
{
    sim::CPushingCamera oOther("127.0.0.3");
    void* lpOther = login(oOther);
    CInbox<std::string> oOtherPlates;
    ASSERT_EQ(outcome(VELORAK_SetVehicleInfoCallBack(lpOther, notePlate, &oOtherPlates)), 0);
    static constexpr int kNone = INT_MIN; // until the trigger has returned
    static void* s_lpTriggered = nullptr;
    static std::atomic<int> s_dwOutcome = kNone;
    s_lpTriggered = m_lpUserID;
    // The listener writes this line as it takes the push.
    CLogCapture::watch([](const char* pszMessage) {
        if (strcmp(pszMessage, "/LAPI/V1.0/System/Event/Notification/ParkVehAlarm") == 0) {
            CPicture* pstPicture = nullptr;
            s_dwOutcome = outcome(VELORAK_TriggerSyncPic(s_lpTriggered, &pstPicture));
        }
    });
    m_oLane.takeRequests();
    auto pushed = std::async(std::launch::async, [&] {
        return m_oLane.push(sim::notification("ParkVehAlarm", sim::vehicleJson("PARKED", "x")));
    });
    ASSERT_TRUE(eventually([] { return s_dwOutcome != kNone; }));
    EXPECT_EQ(s_dwOutcome, VELORAK_E_FAILED);
    EXPECT_THAT(takeLines(m_oLane), IsEmpty()) << "no trigger is sent";

    EXPECT_TRUE(oOther.pushVehicle("OTHER"));
    EXPECT_THAT(oOtherPlates.take(1), ElementsAre("OTHER"));
    EXPECT_NE(pushed.get(), "");
    EXPECT_TRUE(VELORAK_Logout(lpOther));
}

TEST(SyncPicture, PictureThatRacesTheTimeOutIsTakenOrLeftButNeverBoth)
{
    const std::string strPush = sim::vehicleJson("", std::string(50000, 'x'));
    ns_QrnSDK::CSyncPicture oSlot;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(oSlot.setSyncPicFlag(1));
        auto offered =
            std::async(std::launch::async, [&] { return oSlot.parseVehiclePicInfoData(strPush.c_str()); });
        const int dwWaited = oSlot.waitSyncPic(std::chrono::microseconds(i));
        EXPECT_THAT(std::pair(dwWaited, offered.get()),
                    testing::AnyOf(std::pair(0, 0), std::pair(VELORAK_E_TIMEOUT, VELORAK_E_NOT_PRESENT)));
        EXPECT_FALSE(oSlot.setSyncPicFlag(1)) << "its owner may still be copying";
        oSlot.setSyncPicFlag(0);
    }
}

TEST(SaveJpeg, ReportsWhatWasNotWritten)
{
    const CTempDir oDir;
    char acData[] = "data";
    std::string strLongest = oDir / "sub/";
    strLongest.resize(255, 'x');
    EXPECT_EQ(File_SaveJpeg((strLongest + "x").c_str(), acData, 4), VELORAK_E_FILE_OPEN);
    EXPECT_THAT(oDir.names(), IsEmpty());
    EXPECT_EQ(File_SaveJpeg(strLongest.c_str(), acData, 4), 0);

    std::filesystem::create_symlink("/dev/full", oDir / "full.jpg");
    EXPECT_EQ(File_SaveJpeg((oDir / "full").c_str(), acData, 4), VELORAK_E_FILE_WRITE);
}

} // namespace
