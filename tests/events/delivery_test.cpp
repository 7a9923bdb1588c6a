/*
 * Pushes simulated camera notifications at the SDK's event listener and checks what the registered
 * callbacks receive: its content, its order, its user ID, and what becomes of a record that a
 * callback alters. A typical test registers a callback with an inbox or a functor as user data,
 * pushes through a simulated camera, then takes the expected number of records from the inbox.
 * Callbacks run on a thread other than the test's, so data that passes between the two goes
 * through an inbox, an atomic or a promise. Setters that take no user data are tested with static
 * variables instead. The later tests cover refused requests, calls made from inside a callback,
 * logout with records still waiting, and cleanup.
 */
#include <future>
#include <random>

#include "base/text.h"
#include "core/sigleObject.h"
#include "events/resubscribe_thread.h"
#include "tests/support/events.h"

namespace {

using ns_QrnSDK::formatText;
using testing::_;
using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::StrEq;

using Delivery = CLaneTest;

// A vehicle callback whose user pointer is one of these.
using COnVehicle = std::function<void(void* lpUserID, const tagVELORAKVehiclesInfo&)>;
// The void pointer carries no type, so the user data must be the address of a COnVehicle itself,
// not of a lambda. That functor has to stay in place for as long as records can arrive.
void callOnVehicle(void* lpUserID, tagVELORAKVehiclesInfo* pstVehicle, void* lpUserData)
{
    (*static_cast<COnVehicle*>(lpUserData))(lpUserID, *pstVehicle);
}

// Record is deduced from the callback type that a setter expects, so the bare name serves setters
// for different records. The cast is unchecked: the inbox passed as user data must hold the same
// record type.
template <typename Record>
void keepRecord(void*, Record* pstRecord, void* lpUserData)
{
    static_cast<CInbox<Record>*>(lpUserData)->add(*pstRecord);
}

// The alarm setter's callback has two more parameters than keepRecord, so it needs this adapter,
// which drops them and forwards the rest.
void keepReport(void* lpUserID, tagVELORAKReportInfo* pstReport, void*, int32_t, void* lpUserData)
{
    keepRecord(lpUserID, pstReport, lpUserData);
}

// The time stamp, 5000000000, does not fit in 32 bits, so a conversion that narrows it on the way
// shows up in the comparison. Sequence 4 and level 5 differ so that swapped fields show too.
std::string alarm(const char* pszType, int dwSource)
{
    return sim::notification("Alarm",
                             formatText(R"({"AlarmInfo":{"AlarmType":"%s","AlarmSrcID":%d,"AlarmSeq":4,)"
                                        R"("AlarmLevel":5,"TimeStamp":5000000000,"AlarmSrcName":"Loop"}})",
                                        pszType, dwSource));
}

// The same seed gives the same bytes, so a receiver can recompute what was sent instead of sharing
// it. The length depends on the seed as well: seed 0 gives 20000 bytes, seed 319 gives 20319.
std::string noise(unsigned uSeed)
{
    // This engine replaces a seed of 0 by 1, so without the addition seeds 0 and 1 would start
    // with the same bytes.
    std::minstd_rand oRandom(uSeed + 1);
    std::string strBytes(20000 + uSeed, '\0');
    // Each number is narrowed to one char, so zero bytes occur and the result must be compared by
    // length, never as a C string.
    std::generate(strBytes.begin(), strBytes.end(), oRandom);
    return strBytes;
}

// Plate numbers run through all cameras without a gap: camera 0 sends 0 to 19, camera 15 sends 300
// to 319. Walking the lanes with a single counter therefore catches a record that is missing, out
// of order or in another camera's lane.
TEST_F(Delivery, SixteenCamerasAtOnceEachGetTheirOwnRecordsInOrder)
{
    constexpr unsigned kCameras = 16;
    constexpr unsigned kVehicles = 20;
    struct tagLane
    {
        // Members are initialised in the order of their declaration, so oCamera must stay declared
        // before lpUserID, whose login needs it.
        explicit tagLane(unsigned i) : oCamera(formatText("127.0.1.%u", i + 1)), lpUserID(login(oCamera)) {}
        sim::CPushingCamera oCamera;
        void* lpUserID;
        CInbox<std::tuple<void*, std::string, std::string>> oArrived;
        COnVehicle fnNote = [this](void* lpFrom, const tagVELORAKVehiclesInfo& stVehicle) {
            // The picture is built from pointer and size because its bytes include zeros. It is
            // copied here since the record is freed after the callback returns.
            oArrived.add({lpFrom,
                          stVehicle.stPlateAttr.szPlateNo,
                          {stVehicle.pstImageInfo->pcData, stVehicle.pstImageInfo->udwSize}});
        };
    };
    // Each functor holds its lane's this pointer, and the SDK holds the functor's address. A deque
    // leaves its elements in place when it grows at the end; a vector would move them and leave
    // both pointers dangling.
    std::deque<tagLane> lstLanes;
    for (unsigned i = 0; i < kCameras; ++i) {
        tagLane& stLane = lstLanes.emplace_back(i);
        ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(stLane.lpUserID, callOnVehicle, &stLane.fnNote));
    }
    {
        // A future from std::async waits in its destructor, so the enclosing block ends only once
        // every camera has finished pushing.
        std::vector<std::future<void>> lstPushers;
        for (unsigned i = 0; i < kCameras; ++i)
            lstPushers.push_back(std::async(std::launch::async, [&, i] {
                // Camera 2, for instance, sends 40 to 59. The index is captured by value because
                // the loop goes on changing its own while the pushers run.
                for (unsigned n = i * kVehicles; n < (i + 1) * kVehicles; ++n)
                    EXPECT_TRUE(lstLanes[i].oCamera.pushVehicle(std::to_string(n), noise(n)));
            }));
    }
    platesSoFar();

    unsigned n = 0;
    for (tagLane& stLane : lstLanes) {
        // Stops at the first wrong count, since n would be off for every lane after it.
        ASSERT_EQ(stLane.oArrived.items().size(), kVehicles);
        for (const auto& [lpFrom, strPlate, strPicture] : stLane.oArrived.items()) {
            EXPECT_EQ(lpFrom, stLane.lpUserID);
            EXPECT_EQ(strPlate, std::to_string(n));
            // A plain boolean keeps a mismatch from printing 20 KB of binary data. The counter
            // advances here, after its last use for this record.
            EXPECT_TRUE(strPicture == noise(n++));
        }
    }
}

// Sends the same push before and after the registration for all types. The first is answered but
// not delivered, which shows that the reply does not depend on a callback wanting the record.
TEST_F(Delivery, ParkingAlarmsComeOnlyWhenAllTypesAreAskedFor)
{
    const std::string strAlarm = sim::notification("ParkVehAlarm", sim::vehicleJson("PARKED", "x"));
    EXPECT_NE(m_oLane.push(strAlarm), "");
    EXPECT_THAT(platesSoFar(), IsEmpty());

    ASSERT_TRUE(
        VELORAK_SetVehicleInfoCallBackByType(m_lpUserID, VELORAK_DATA_TYPE_ALL, notePlate, &m_oPlates));
    // The test object's address is a valid pointer but belongs to no login.
    EXPECT_EQ(outcome(VELORAK_SetVehicleInfoCallBackByType(this, 0, nullptr, nullptr)),
              VELORAK_E_USERID_NOT_FOUND);
    // This refused call passes a null callback for a real login. The plate that still arrives
    // below shows that the refusal did not clear the registration.
    EXPECT_EQ(outcome(VELORAK_SetVehicleInfoCallBackByType(m_lpUserID, 2, nullptr, nullptr)),
              VELORAK_E_USERID_NOT_FOUND); // left alone
    m_oLane.push(strAlarm);
    EXPECT_THAT(platesSoFar(), ElementsAre("PARKED"));
}

// The push announces and lists four pictures, and the record must report three.
TEST_F(Delivery, FlattenedRecordCarriesThreePicturesAtMost)
{
    // The setter takes no user data, and a lambda with captures does not convert to a function
    // pointer, so the inbox has to be static.
    static CInbox<std::string> s_oSeen;
    ASSERT_TRUE(VELORAK_SetVehicleInfoCallBackFx(m_lpUserID, [](void*, tagVELORAKVehiclesInfoFx* pst, void*) {
        tagVELORAKStructImageInfo stThird = {};
        // The record has only two picture slots; the third picture lies in the reserved bytes.
        // Copying it into a zeroed struct avoids reading those bytes through a pointer of another
        // type.
        memcpy(&stThird, pst->byReserved, sizeof pst->byReserved);
        std::string strSeen = formatText("%s %u %u", pst->szDeviceID, pst->udwTriggerType, pst->udwImageNum);
        for (const tagVELORAKStructImageInfo& st : {pst->astImageInfo[0], pst->astImageInfo[1], stThird})
            strSeen += formatText(", %u %u %s", st.udwIndex, st.udwType, st.pcData);
        s_oSeen.add(strSeen);
    }));
    m_oLane.push(sim::notification("Structure", R"({"DeviceID":"cam","StructureInfo":{"ImageNum":4,
        "ObjInfo":{"VehicleNum":1,"VehicleInfoList":[{"TriggerType":2}]},"ImageInfoList":[
        {"Index":5,"Type":7,"Size":4,"Data":"YQ=="},{"Type":2,"Data":"Yg=="},{"Type":3,"Data":"Yw=="},{}]}})"));
    // Reads as device, trigger type and picture count, then index, type and data for each picture.
    // The pushed trigger type 2, index 5 and type 7 are not carried over: they come out as 0, 0
    // and 1.
    EXPECT_THAT(s_oSeen.take(1), ElementsAre("cam 0 3, 0 1 a, 0 2 b, 0 3 c"));
}

// Pushes a vehicle from inside the setter, by way of the log hook, and holds the setter there
// until the vehicle has been reported. The application's callback must therefore be in place
// before the inner registration succeeds, or EARLY would be lost.
TEST_F(Delivery, FlattenedRegistrationMissesNoVehicle)
{
    static CInbox<std::string> s_oSeen;
    static const sim::CPushingCamera* s_pLane;
    s_pLane = &m_oLane;
    static std::atomic<bool> s_bReported = false;
    // Vehicles reach the trampoline from this moment on.
    CLogCapture::watch([](const char* pszMessage) {
        // This branch has to run while the other one is still waiting, on the thread that delivers
        // the vehicle, hence the atomic flag.
        if (strcmp(pszMessage, "**Report User VehicleInfo end") == 0)
            s_bReported = true;
        else if (strcmp(pszMessage, "VELORAK_SetVehicleInfoCallBack succeed.") == 0 &&
                 s_pLane->pushVehicle("EARLY"))
            eventually([] { return s_bReported.load(); });
    });
    ASSERT_TRUE(VELORAK_SetVehicleInfoCallBackFx(m_lpUserID, [](void*, tagVELORAKVehiclesInfoFx* pst, void*) {
        s_oSeen.add(pst->stPlateAttr.szPlateNo);
    }));
    // The hook uses s_pLane, which points into this fixture, so it must be gone before the test
    // ends.
    CLogCapture::watch(nullptr);
    EXPECT_TRUE(s_bReported);
    EXPECT_THAT(s_oSeen.take(1), ElementsAre("EARLY"));
}

TEST_F(Delivery, GateEventsAreAnsweredAndDelivered)
{
    CInbox<tagVELORAKGateAlarmInfo> oEvents;
    ASSERT_TRUE(VELORAK_SetGateAlarmCallBack(m_lpUserID, keepRecord, &oEvents));
    // A body that cannot be parsed still gets a reply but produces no event: the inbox below holds
    // the good one alone.
    EXPECT_NE(m_oLane.push(sim::notification("GateEventInfo", "{bad}")), "");
    m_oLane.push(sim::notification("GateEventInfo",
                                   R"({"CameraID":"c","CurrentTime":"20240102030405678999","EventType":3})"));
    // The time is sent with twenty digits and arrives with seventeen. The ending 678999 becomes
    // 678, so it is cut, not rounded up to 679.
    EXPECT_THAT(oEvents.take(1), ElementsAre(FieldsAre(StrEq("c"), StrEq("20240102030405678"), 3, _)));
}

// Unlike the gate events above, these alarms get an empty reply and yet are delivered, including
// one whose type name has no number of its own.
TEST_F(Delivery, DeviceAlarmsAreDeliveredUnanswered)
{
    CInbox<tagVELORAKReportInfo> oReports;
    ASSERT_TRUE(VELORAK_SetAlarmCallBack(m_lpUserID, keepReport, &oReports));
    EXPECT_EQ(m_oLane.push(alarm("BandwithChange", 3)), "");
    m_oLane.push(alarm("Unheard", 9));
    // FieldsAre matches by position and needs one matcher for each member, so a change to the
    // members of tagVELORAKReportInfo has to be repeated here.
    const auto alarmOf = [](int dwType, int dwChannel, int dwSource, int dwSourceType) {
        return FieldsAre(0, 0, dwType, dwChannel, 4, dwSource, dwSourceType, 5000000000, StrEq("Loop"), 5, _,
                         0, _, 0, nullptr, _);
    };
    // Source 3 of the first alarm is also its channel. For Unheard the channel stays 0, and source
    // 9 appears as the source type too.
    EXPECT_THAT(oReports.take(2), ElementsAre(alarmOf(801, 3, 3, 0), alarmOf(65535, 0, 9, 9)));
}

TEST_F(Delivery, PushThatCannotBeReadReachesTheLogAsOneLineWithItsControlsEscaped)
{
    CInbox<tagVELORAKGateAlarmInfo> oEvents;
    CInbox<tagVELORAKReportInfo> oReports;
    ASSERT_TRUE(VELORAK_SetGateAlarmCallBack(m_lpUserID, keepRecord, &oEvents));
    ASSERT_TRUE(VELORAK_SetAlarmCallBack(m_lpUserID, keepReport, &oReports));
    // Starts with a line break and then looks like the head of a log entry, so written raw it
    // would pass for a line of its own.
    const std::string strForged = "\r\n[2026-01-02 03:04:05:000000] [id:355] [thr:1][api_call.cpp:1] forged";
    // Byte 7F lies above the printable range, so an escape that covered only values below a space
    // would miss it.
    const std::string strBody = "{\"Forged\":" + strForged + "\x01\x1b[2J\x7f}";
    for (const char* pszKind : {"Structure", "GateEventInfo", "Alarm"}) {
        SCOPED_TRACE(pszKind);
        // A new capture for each kind, so that a match cannot come from an earlier round.
        const CLogCapture oLog;
        std::string strPush = sim::notification(pszKind, strBody);
        // Puts the line break inside the request line, right after the path, so the escaping is
        // tested on the head of the push as well as on its body.
        strPush.insert(strPush.find(" HTTP/1.1"), "\t\r\nX-Forged: 1");
        m_oLane.push(strPush);
        EXPECT_TRUE(eventually([&] {
            // In these raw strings a backslash is an ordinary character: the log must contain the
            // two characters \r, not a carriage return.
            return oLog.has(std::string(pszKind) + R"(\t\r\nX-Forged: 1 HTTP/1.1\r\nContent-Type)") &&
                   oLog.has(R"({"Forged":\r\n[2026-01-02 03:04:05:000000] [id:355] [thr:1][api_call.cpp:1] )"
                            R"(forged\x01\x1B[2J\x7F})");
        }));
        EXPECT_THAT(oLog.withControls(), IsEmpty());
    }
    EXPECT_THAT(oEvents.items(), IsEmpty());
    EXPECT_THAT(oReports.items(), IsEmpty());
}

// A record holds 1024 resources inline and the rest in a separate array. Of 1500, that leaves 476
// outside, the last at index 475, which is resource 1024 + 475 = 1499.
TEST_F(Delivery, ResourcesBeyondTheInlineOnesFollowSeparately)
{
    CInbox<std::string> oSeen;
    const auto describe = [](void*, tagVELORAKReportInfo* pst, void*, int32_t, void* lpUserData) {
        const tagVELORAKResInfo& stLast = pst->pstResInfoEx[475];
        static_cast<CInbox<std::string>*>(lpUserData)
            ->add(formatText("%u %d %u %d, %d %d %d %d", pst->udwInfoType, pst->dwAction, pst->udwResInfoNum,
                             pst->astResInfo[1023].dwResID, stLast.dwResType, stLast.dwResID,
                             stLast.dwFirstSubResID, stLast.dwSecondSubResID));
    };
    ASSERT_TRUE(VELORAK_SetAlarmCallBack(m_lpUserID, describe, &oSeen));
    // The empty first entry spares a leading comma and makes each later ResID equal to its
    // position, so inline entry 1023 must carry 1023.
    std::string strList = "{}";
    for (int i = 1; i < 1500; ++i)
        strList += formatText(R"(,{"ResType":1,"ResID":%d,"FirstSubResID":2,"SecondSubResID":3})", i);
    m_oLane.push(sim::notification("Event", R"({"Action":6,"ResInfos":[)" + strList + "]}"));
    EXPECT_THAT(oSeen.take(1), ElementsAre("1 6 1500 1023, 1 1499 2 3"));
}

// The callback overwrites the very fields that describe the extra array. Releasing the record must
// not rely on them, as s_astOwn never came from the heap. The second push shows that delivery goes
// on after the first record is gone.
TEST_F(Delivery, AlarmRecordThatTheCallbackChangesIsFreedAsItWasMade)
{
    static tagVELORAKResInfo s_astOwn[1];
    CInbox<uint32_t> oSeen;
    const auto change = [](void*, tagVELORAKReportInfo* pst, void*, int32_t, void* lpUserData) {
        static_cast<CInbox<uint32_t>*>(lpUserData)->add(pst->udwResInfoNum);
        pst->udwResInfoNum = 0;
        pst->pstResInfoEx = s_astOwn;
    };
    ASSERT_TRUE(VELORAK_SetAlarmCallBack(m_lpUserID, change, &oSeen));
    std::string strList = "{}";
    // Together with the first entry this makes 1025 resources, the smallest number that needs the
    // separate array.
    for (int i = 1; i < 1025; ++i)
        strList += ",{}";
    for (int i = 0; i < 2; ++i)
        m_oLane.push(sim::notification("Event", R"({"ResInfos":[)" + strList + "]}"));
    EXPECT_THAT(oSeen.take(2), ElementsAre(1025, 1025));
}

// A vehicle callback that changes its record in one way, and notes whether each record came as it was sent.
struct tagChangingCallBack
{
    // Applied to every record but the bare ones, after the record has been checked.
    void (*pfnChange)(tagVELORAKVehiclesInfo&);
    std::string strPicture;
    CInbox<bool> oIntact;

    static void call(void*, tagVELORAKVehiclesInfo* pst, void* lpUserData)
    {
        auto& stThis = *static_cast<tagChangingCallBack*>(lpUserData);
        // Compares with the decoded picture, and tests for null first because a string cannot be
        // built from a null pointer.
        const auto isSent = [&](const tagVELORAKStructImageInfo& stPicture) {
            return stPicture.pcData && std::string(stPicture.pcData, stPicture.udwSize) == stThis.strPicture;
        };
        const bool bBare = strcmp(pst->stPlateAttr.szPlateNo, "BARE") == 0;
        // Must be worked out before the change below, which destroys what is compared here.
        const bool bIntact =
            bBare || (pst->udwImageNum == 2 && isSent(pst->pstImageInfo[0]) && isSent(pst->pstImageInfo[1]));
        if (!bBare)
            stThis.pfnChange(*pst);
        stThis.oIntact.add(bIntact); // last, since the test may end with it
    }
};

// Runs each change through four vehicles with two pictures each and compares allocated memory
// before and after. A release that followed the altered fields would leak the library's blocks,
// free one twice or free the application's static data.
TEST_F(Delivery, VehicleRecordThatTheCallbackChangesIsFreedAsItWasMade)
{
    // Static, so that the lambdas below can use these without captures and convert to plain
    // function pointers.
    static char s_acOwn[16] = "the application";
    static tagVELORAKStructImageInfo s_astOwnPictures[3] = {{0, 1, 0, 0, 0, 0, 16, s_acOwn, 0, {}}};
    static tagVELORAKPlateAttrInfo s_astOwnPlates[2] = {};
    const std::pair<const char*, void (*)(tagVELORAKVehiclesInfo&)> astChanges[] = {
        {"a picture's data its own", [](tagVELORAKVehiclesInfo& st) { st.pstImageInfo[0].pcData = s_acOwn; }},
        {"the pictures' data null",
         [](tagVELORAKVehiclesInfo& st) { st.pstImageInfo[0].pcData = st.pstImageInfo[1].pcData = nullptr; }},
        {"one picture's data twice",
         [](tagVELORAKVehiclesInfo& st) { st.pstImageInfo[1].pcData = st.pstImageInfo[0].pcData; }},
        {"the pictures swapped",
         [](tagVELORAKVehiclesInfo& st) { std::swap(st.pstImageInfo[0], st.pstImageInfo[1]); }},
        {"the picture array its own",
         [](tagVELORAKVehiclesInfo& st) {
             // Three entries where two pictures were sent, so neither the pointer nor the count
             // matches what the library allocated. The plate list below does the same with two
             // against one.
             st.pstImageInfo = s_astOwnPictures;
             st.udwImageNum = 3;
         }},
        {"no pictures",
         [](tagVELORAKVehiclesInfo& st) {
             st.pstImageInfo = nullptr;
             st.udwImageNum = 0;
         }},
        {"more pictures than it has", [](tagVELORAKVehiclesInfo& st) { st.udwImageNum = 1000; }},
        {"the plate list its own",
         [](tagVELORAKVehiclesInfo& st) {
             st.pstPlateAttrList = s_astOwnPlates;
             st.udwPlateNum = 2;
         }},
        {"no plates", [](tagVELORAKVehiclesInfo& st) { st.pstPlateAttrList = nullptr; }},
    };
    // Large enough that one picture left behind outweighs all else that the deliveries allocate.
    const std::string strPicture = noise(300000);
    const std::string strData = sim::base64(strPicture);
    // Size states the length of the base64 text, while the callback expects the size of the
    // decoded picture, 320000 bytes.
    const std::string strPicturePair =
        formatText(R"({"Type":1,"Size":%zu,"Data":"%s"},{"Type":2,"Size":%zu,"Data":"%s"})", strData.size(),
                   strData.c_str(), strData.size(), strData.c_str());
    const std::string strVehicle = sim::notification(
        "Structure",
        R"({"StructureInfo":{"ObjInfo":{"VehicleNum":1,"VehicleInfoList":[{"PlateAttributeInfo":)"
        R"({"PlateNo":"P","Type":1}}]},"ImageNum":2,"ImageInfoList":[)" +
            strPicturePair + "]}}");
    const std::string strBare = sim::notification("Structure", sim::vehicleJson("BARE", ""));
    constexpr size_t kRounds = 4;
    for (const auto& [pszChange, pfnChange] : astChanges) {
        SCOPED_TRACE(pszChange);
        tagChangingCallBack stCallBack{pfnChange, strPicture, {}};
        ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpUserID, tagChangingCallBack::call, &stCallBack));
        // A record is freed before the next is taken: a bare vehicle's arrival shows those before it freed.
        ASSERT_NE(m_oLane.push(strBare), "");
        ASSERT_THAT(stCallBack.oIntact.take(1), ElementsAre(true));
        const size_t uBefore = allocatedBytes();
        for (size_t i = 0; i < kRounds; ++i)
            ASSERT_NE(m_oLane.push(strVehicle), "");
        ASSERT_NE(m_oLane.push(strBare), "");
        // Four vehicles and the closing bare one make five records.
        EXPECT_THAT(stCallBack.oIntact.take(kRounds + 1), Each(true));
        const size_t uAfter = allocatedBytes();
        EXPECT_LT(uAfter, uBefore + strPicture.size()) << "of " << kRounds * 2 << " pictures";
        // The callback's user data lives in this round of the loop, so the registration has to end
        // before it does.
        ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpUserID, nullptr, nullptr));
    }
}

TEST_F(Delivery, InputAlarmsAreConverted)
{
    CInbox<tagVELORAKIOInPutAlarmInfo> oInputs;
    ASSERT_TRUE(VELORAK_SetIOInputAlarmCallBack(m_lpUserID, keepRecord, &oInputs));
    // MotionAlarmOn is no input alarm: four pushes give three records.
    for (const char* pszType : {"MotionAlarmOn", "InputAlarmOn", "InputAlarmOff", "ParkInputIO"})
        m_oLane.push(alarm(pszType, 3));
    const auto input = [](uint32_t udwValue) { return FieldsAre(3, StrEq("Loop"), 5000000000, udwValue, _); };
    EXPECT_THAT(oInputs.take(3), ElementsAre(input(2), input(3), input(5)));
}

TEST_F(Delivery, AlarmSetterFailsWithItsRequestAndKeepsTheEarlierCallback)
{
    using testing::StartsWith;
    CInbox<tagVELORAKIOInPutAlarmInfo> oInputs;
    ASSERT_TRUE(VELORAK_SetIOInputAlarmCallBack(m_lpUserID, keepRecord, &oInputs));
    EXPECT_THAT(takeWire(m_oLane), ElementsAre(StartsWith("DELETE"), StartsWith("POST")));

    // The answers are used up in order: 41 refuses the cancellation, 42 the subscription after it.
    // The setter passes over the first and reports the second.
    m_oLane.answerNext(sim::refusal(41)); // A cancellation may fail on the way to a new subscription.
    m_oLane.answerNext(sim::refusal(42));
    EXPECT_EQ(outcome(VELORAK_SetIOInputAlarmCallBack(m_lpUserID, nullptr, nullptr)), 42);
    ASSERT_TRUE(VELORAK_Subscribe(m_lpUserID, 0)); // a subscription for the next cancellation
    m_oLane.answerNext(sim::refusal(43));
    // Here the refused cancellation itself is the setter's result, unlike 41 above.
    EXPECT_EQ(outcome(VELORAK_SetAlarmCallBack(m_lpUserID, nullptr, nullptr)), 43);
    // Once to each subscription that the refusals left, all of them before the inbox goes.
    const size_t uLeft = m_oLane.liveSubscriptions();
    // With no subscription left, the comparison below would hold for an empty inbox and prove
    // nothing.
    ASSERT_GT(uLeft, 0U);
    m_oLane.push(alarm("InputAlarmOn", 1));
    // The records reach oInputs although a null callback was requested, so the failed setter kept
    // both the earlier callback and its user data.
    EXPECT_EQ(oInputs.take(uLeft).size(), uLeft);
}

TEST_F(Delivery, CallbackMayCallAnythingButCleanupAndMayThrow)
{
    CInbox<std::vector<int>> oResults;
    COnVehicle fnCall = [&](void* lpUserID, const tagVELORAKVehiclesInfo& stVehicle) {
        // Leaves the callback by an exception. The next vehicle must still be delivered.
        if (stVehicle.stPlateAttr.szPlateNo == std::string("THROW"))
            throw std::runtime_error("from the application");
        tagVELORAKStructImageInfo* pstPicture = nullptr;
        // Braced lists are evaluated from left to right, so the logout comes last, after the calls
        // that need the user ID. Cleanup is refused because it would wait for the callback that is
        // calling it.
        oResults.add({outcome(VELORAK_Cleanup()), VELORAK_Init(),
                      VELORAK_TriggerSyncPic(lpUserID, &pstPicture),
                      VELORAK_SetVehicleInfoCallBack(lpUserID, nullptr, nullptr), VELORAK_SetReconnect(1, 0),
                      VELORAK_Logout(lpUserID)});
    };
    ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpUserID, callOnVehicle, &fnCall));
    m_oLane.pushVehicle("THROW");
    m_oLane.pushVehicle("CALL");
    EXPECT_THAT(oResults.take(1), ElementsAre(ElementsAre(VELORAK_E_WAITS_FOR_ITSELF, 1, 1, 1, 1, 1)));
    EXPECT_TRUE(m_oLog.has("VELORAK_Cleanup fail"));
}

TEST_F(Delivery, WaitingRecordKeepsItsUserIdFromLaterLogins)
{
    std::promise<void> oGo;
    CInbox<void*> oUserIDs;
    // std::function needs a callable that can be copied, which a plain future is not; a shared one
    // also lets both deliveries wait on it.
    COnVehicle fnHeld = [&, go = oGo.get_future().share()](void* lpUserID, const tagVELORAKVehiclesInfo&) {
        go.wait();
        oUserIDs.add(lpUserID);
    };
    ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpUserID, callOnVehicle, &fnHeld));
    m_oLane.pushVehicle("1");
    m_oLane.pushVehicle("2");
    VELORAK_Logout(m_lpUserID);
    // The first record is held in the callback and the second waits behind it. If the new login
    // got the same ID, both would seem to belong to it.
    EXPECT_NE(login(m_oCamera), m_lpUserID);
    oGo.set_value();
    EXPECT_THAT(oUserIDs.take(2), ElementsAre(m_lpUserID, m_lpUserID));
    // Done here because the callback refers to locals of this test, which are destroyed before the
    // fixture is.
    VELORAK_Cleanup();
}

TEST_F(Delivery, CleanupWaitsForTheCallbackAndLeavesNothingBehind)
{
    // Stops what the fixture started and switches the camera off, so that the counts taken next
    // include neither. The camera is off again for the final counts.
    VELORAK_Cleanup();
    m_oLane.switchOff();
    const size_t uThreads = threadCount();
    const size_t uDescriptors = descriptorCount();
    m_oLane.switchOn();

    ASSERT_TRUE(VELORAK_Init());
    void* lpUserID = login(m_oLane);
    std::atomic<int> dwEntered = 0;
    std::atomic<int> dwLeft = 0;
    COnVehicle fnLinger = [&](void*, const tagVELORAKVehiclesInfo&) {
        ++dwEntered;
        // Stays in the callback until cleanup has visibly begun, so the two are sure to overlap.
        eventually([] { return VELORAK_GetLastError() == VELORAK_E_NOT_INITIALIZED; });
        ++dwLeft;
    };
    ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(lpUserID, callOnVehicle, &fnLinger) &&
                VELORAK_SetGateAlarmCallBack(lpUserID, nullptr, nullptr) &&
                VELORAK_SetIOInputAlarmCallBack(lpUserID, nullptr, nullptr) && VELORAK_SetReconnect(1, 0));
    for (int i = 0; i < 5; ++i)
        m_oLane.pushVehicle("QUEUED");
    // Without a callback under way, both counters could be 0 and the comparison after cleanup
    // would show nothing.
    ASSERT_TRUE(eventually([&] { return dwEntered > 0; }));
    {
        const sim::CPushConnection oHalfWay = m_oLane.connectToSubscriber();
        // The brace never closes, so the listener is still waiting for the rest of this push when
        // cleanup runs. The connection must end without a reply.
        oHalfWay.send(sim::notification("Structure", "{"));
        EXPECT_TRUE(VELORAK_Cleanup());
        // Equal counts mean that no callback was still running when cleanup returned. How many of
        // the five queued vehicles were delivered is left open.
        EXPECT_EQ(dwLeft, dwEntered);
        EXPECT_EQ(oHalfWay.receiveAll(), "");
    }
    m_oLane.switchOff();
    EXPECT_TRUE(eventually([&] { return threadCount() <= uThreads; }));
    EXPECT_EQ(descriptorCount(), uDescriptors);
}

TEST_F(Delivery, ResubscribeThreadServesItsDevicesOnRequest)
{
    using ns_QrnSDK::CReSubScribeThread;
    CReSubScribeThread* pThread = CReSubScribeThread::GetInstance();
    // Enters the device in the thread's list, which is what the request below works through. The
    // logout at the end has to take it out again, so the search gives -1.
    ns_QrnSDK::CSingleObject::addSubScribeDevice(m_lpUserID);
    m_oLane.restart();
    pThread->setReSubScribePort(0);
    // The port becomes known to the restarted camera only through a new subscription, so a value
    // other than 0 shows that the thread has made one.
    EXPECT_TRUE(eventually([&] { return m_oLane.subscriberPort() != 0; }));
    VELORAK_Logout(m_lpUserID);
    EXPECT_EQ(pThread->findDevice(m_lpUserID), -1);
}

} // namespace
