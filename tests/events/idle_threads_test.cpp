/*
 * Exercises the alarm listening, reporting and event server threads by calling their classes
 * directly, without a camera pushing events. The threads are singletons shared by the whole
 * process: a test creates one with GetInstance, hands it events or a callback, and ends it with
 * ReleaseInstance or VELORAK_Cleanup. Reports are collected in inboxes passed as user data, so a
 * thread must stop using an inbox before the test that owns it returns. The tests also cover calls
 * made before a thread exists and events that arrive before a callback does.
 */
#include <thread>

#include "base/text.h"
#include "core/sigleObject.h"
#include "events/eventServer_LAPI.h"
#include "events/eventServer_thread.h"
#include "tests/support/events.h"

namespace {

using namespace ns_QrnSDK;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

using AlarmListening = CSdkTest;
using IdleThreads = CDeviceTest;

// User ID, type and length.
using CReports = CInbox<std::tuple<void*, int, int>>;
// Keeps the length as well, since it differs by path: 0 from the legacy reports, the size of a
// pointer and a report from the burst threads.
void keepReport(void* lpUserID, tagVELORAKReportInfo* pstReport, void*, int32_t dwLength, void* lpUserData)
{
    static_cast<CReports*>(lpUserData)->add({lpUserID, pstReport->dwAlarmType, dwLength});
}

CAlarmRecord alarmOf(int32_t dwType)
{
    CAlarmRecord oRecord;
    oRecord->dwAlarmType = dwType;
    // Gives every record a heap array besides the struct. Nothing in these tests frees it, so that
    // falls to whoever ends up with the record.
    oRecord->pstResInfoEx = new tagVELORAKResInfo[1];
    return oRecord;
}

void keepHeard(tagVELORAKAlarmDeviceInfo* pstDevice, tagVELORAKAlarmListenInfo* pstAlarm, void*, int32_t,
               void* lpUserData)
{
    // Tries to stop the listening from inside its own callback. That must fail, which is the
    // "stopped 0" in the expected text.
    const int bStopped = VELORAK_StartAlarmListen(nullptr, 0, nullptr, nullptr);
    static_cast<CInbox<std::string>*>(lpUserData)
        ->add(formatText("%s %u: %d %d %ld %d, stopped %d", pstDevice->szIP, pstDevice->udwParam,
                         pstAlarm->dwAlarmType, pstAlarm->dwAlarmSrcType, pstAlarm->llTimeStamp,
                         pstAlarm->dwAlarmSrcID, bStopped));
}

TEST_F(AlarmListening, StartsDeliversStopsAndStartsAgain)
{
    char szEmpty[] = "";
    char szLong[] = "192.168.100.200.300";
    // An empty address is refused while a null one is accepted below. A negative port and a stop
    // before any start are refused too, and none of them sets the last error.
    EXPECT_FALSE(VELORAK_StartAlarmListen(szEmpty, 0, keepHeard, nullptr));
    EXPECT_FALSE(VELORAK_StartAlarmListen(nullptr, -1, keepHeard, nullptr));
    EXPECT_FALSE(VELORAK_StartAlarmListen(nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(VELORAK_GetLastError(), 0);

    const CAlarmListenReportInfo oInfo = {{7, 8, 5000000000, 3}, {"10.0.0.9", 2}};
    for (char* pszIP : {szLong, static_cast<char*>(nullptr)}) {
        CInbox<std::string> oHeard;
        ASSERT_TRUE(VELORAK_StartAlarmListen(pszIP, 0, keepHeard, &oHeard));
        // The address is cut to 15 characters, the longest dotted IPv4 form. The second round
        // passes null and must find the earlier address cleared.
        EXPECT_STREQ(CAlarmListenThread::m_pszIP, pszIP ? "192.168.100.200" : "");
        // Calls the function that the listening thread would call, so no alarm has to come over
        // the network.
        CAlarmListenThread::m_pListenfuncAlarmCB(oInfo);
        EXPECT_THAT(oHeard.take(1), ElementsAre("10.0.0.9 2: 7 8 5000000000 3, stopped 0"));

        EXPECT_TRUE(VELORAK_StartAlarmListen(nullptr, 0, nullptr, nullptr));
        // Once listening has been started, stopping it twice succeeds; an event reported after
        // that finds no thread.
        EXPECT_TRUE(VELORAK_StartAlarmListen(nullptr, 0, nullptr, nullptr));
        EXPECT_EQ(CSingleObject::reportAlarmListenEvent(oInfo), VELORAK_E_NOT_PRESENT);
    }
}

// Either thread's stop may fall between the other's start and stop, and every call must still
// succeed. The null user data works only because no alarm is reported here: keepHeard would write
// through it.
TEST_F(AlarmListening, ThreadsMayStartAndStopItAtOnce)
{
    const auto toggle = [] {
        for (int i = 0; i < 100; ++i) {
            EXPECT_TRUE(VELORAK_StartAlarmListen(nullptr, 0, keepHeard, nullptr));
            EXPECT_TRUE(VELORAK_StartAlarmListen(nullptr, 0, nullptr, nullptr));
        }
    };
    std::thread oOther(toggle);
    toggle();
    oOther.join();
}

TEST_F(AlarmListening, OnlyTheNatPortIsAcceptedWithoutAnEventServer)
{
    EXPECT_EQ(outcome(VELORAK_SetAlarmServerParam(VELORAK_ALARM_SERVER_PORT_NAT, 7000)), 0);
    for (const auto& [dwType, dwPort] : {std::pair(0, 7001), std::pair(2, 7002), std::pair(1, -1)})
        EXPECT_EQ(outcome(VELORAK_SetAlarmServerParam(dwType, dwPort)), VELORAK_E_INVALID_PARAM);

    // With the event server in place, the local port is accepted too.
    ASSERT_TRUE(CEventServerThread::GetInstance());
    EXPECT_TRUE(VELORAK_SetAlarmServerParam(VELORAK_ALARM_SERVER_PORT_LOCAL, 7003));
    // This port was set before the server existed, so it must be kept apart from the instance.
    EXPECT_EQ(CEventServerThread::GetEventReportPort(VELORAK_ALARM_SERVER_PORT_NAT), 7000);
    EXPECT_EQ(CEventServerThread::GetEventReportPort(VELORAK_ALARM_SERVER_PORT_LOCAL), 0);
}

TEST_F(AlarmListening, CleanupReleasesItsThreadsAndTheEventServers)
{
    ASSERT_TRUE(VELORAK_StartAlarmListen(nullptr, 0, keepHeard, nullptr));
    ASSERT_TRUE(CEventServerThread::GetInstance() && CAlarmReportThread::GetInstance());
    VELORAK_Cleanup();
    // PeekInstance is used because it does not create what it looks for, as GetInstance would.
    EXPECT_FALSE(CAlarmListenThread::PeekInstance() || CAlarmListenReportThread::PeekInstance());
    EXPECT_FALSE(CEventServerThread::PeekInstance() || CAlarmReportThread::PeekInstance());
}

TEST_F(IdleThreads, LegacyAlarmAboutAChannelRefreshesTheChannels)
{
    CReports oReports;
    // Fails because the report thread does not exist yet. The same call is repeated once
    // GetInstance has made it.
    EXPECT_EQ(CSingleObject::setAlarmEventCallBack_V30(keepReport, &oReports), VELORAK_E_NOT_PRESENT);
    CAlarmReportThread& oThread = *CAlarmReportThread::GetInstance();
    CSingleObject::setAlarmEventCallBack_V30(keepReport, &oReports);

    // An alarm without a device is dropped, so the three calls give two reports.
    oThread.reportAlarmEvent(nullptr, {VELORAK_ALARM_DEVICE_ONLINE, "dropped"});
    oThread.reportAlarmEvent(&device(), {VELORAK_ALARM_MOTION_ON, nullptr});
    CSingleObject::reportAlarmEvent_V30(&device(), alarmOf(VELORAK_ALARM_DEVICE_ONLINE));
    EXPECT_THAT(oReports.take(2), ElementsAre(FieldsAre(m_lpUserID, 0, 0),
                                              FieldsAre(m_lpUserID, VELORAK_ALARM_DEVICE_ONLINE, 0)));
    // Neither alarm so far concerns a channel, so the camera must have received no request.
    EXPECT_THAT(takeLines(m_oCamera), IsEmpty());

    oThread.reportAlarmEvent(&device(), {VELORAK_ALARM_CHANNEL_DELETED, "gone"});
    // Waits for the report before the camera's request lines are read.
    oReports.take(1);
    EXPECT_THAT(takeLines(m_oCamera), testing::Contains("GET /LAPI/V1.0/Manage/Channel"));
    // The thread still holds the address of oReports, which ends with this test.
    CAlarmReportThread::ReleaseInstance();
}

TEST_F(IdleThreads, BurstThreadsDeliverAllThatWaitedForACallback)
{
    constexpr int kLength = sizeof(void*) + sizeof(tagVELORAKReportInfo);
    CAlarmReportThreadLAPI& oAlarms = *CAlarmReportThreadLAPI::GetInstance();
    CExceptionThreadLAPI& oExceptions = *CExceptionThreadLAPI::GetInstance();
    // Without a device this event is dropped, so 99 is missing from the expected list.
    oExceptions.reportExceptionEvent(nullptr, 99);
    std::vector<std::tuple<void*, int, int>> lstExpected;
    for (int i = 0; i < 25; ++i) {
        oAlarms.reportAlarmEvent(&device(), alarmOf(i));
        oExceptions.reportExceptionEvent(&device(), i);
        lstExpected.emplace_back(m_lpUserID, i, kLength);
    }

    CReports oReports;
    // All 25 alarms were reported without a callback. Setting one must release them complete and
    // in order.
    oAlarms.setAlarmCallBack_V30(keepReport, &oReports);
    EXPECT_EQ(oReports.take(25), lstExpected);
    oExceptions.setExceptionCallBack(
        [](void* lpUserID, auto dwType, auto, void* lpUserData, auto) {
            // The braces make a copy of the constant. Binding a reference to it would require a
            // capture, and the lambda could then no longer convert to a function pointer.
            static_cast<CReports*>(lpUserData)->add({lpUserID, dwType, int{kLength}});
        },
        &oReports);
    EXPECT_EQ(oReports.take(25), lstExpected);
    EXPECT_EQ(CAlarmReportThreadLAPI::ReleaseInstance(), 1);
    EXPECT_EQ(CExceptionThreadLAPI::ReleaseInstance(), 1);
}

} // namespace
