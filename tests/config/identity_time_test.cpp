#include "tests/config/config_fixtures.h"

using testing::FieldsAre;

namespace {

using Identity = CDeviceTest;
using Clock = CDeviceTest;

TEST_F(Identity, BaseInfoOnTheWire)
{
    tagVELORAKDeviceBaseInfo stInfo = {};
    expectWire({{[&] { return outcome(VELORAK_GetDeviceBaseInfo(m_lpUserID, &stInfo)); },
                 {"GET /LAPI/V1.0/Channel/0/System/DeviceBasicInfo"},
                 {R"({"DeviceModel":"model","SerialNumber":"serial","MAC":"mac","FirmwareVersion":"firmware",
                      "HardewareID":"hardware","UbootVersion":"boot","Address":"address","Netmask":"mask",
                      "Gateway":"gateway","Manufacturer":"maker",
                      "BuildDate":{"Year":2024,"Month":2,"Day":29,"Hour":13,"Minute":5}})"}}});

    const std::vector<std::string> lstTexts = {
        stInfo.szDeviceModel, stInfo.szSerialNumber, stInfo.szMAC,     stInfo.szFirmwareVersion,
        stInfo.szHardwareID,  stInfo.szUbootVersion, stInfo.szAddress, stInfo.szNetmask,
        stInfo.szGateway,     stInfo.szManufacturer};
    EXPECT_THAT(lstTexts, testing::ElementsAre("model", "serial", "mac", "firmware", "hardware", "boot",
                                               "address", "mask", "gateway", "maker"));
    EXPECT_THAT(std::tie(stInfo.dwDeviceType, stInfo.dwBuildYear, stInfo.dwBuildMonth, stInfo.dwBuildDay,
                         stInfo.dwBuildHour, stInfo.dwBuildMinute),
                FieldsAre(1, 2024, 2, 29, 13, 5));

    m_oCamera.answerNext(sim::tagAnswer::hangUp());
    EXPECT_EQ(outcome(VELORAK_GetDeviceBaseInfo(m_lpUserID, &stInfo)), VELORAK_E_REQUEST_FAILED);
    EXPECT_TRUE(m_oLog.has("VELORAK_GetVMSDeviceInfo fail, retcode: 201, userID: 0x"));
}

TEST_F(Identity, DeviceIDIsCutOnReadingAndRefusedOnWritingWhenTooLong)
{
    const std::string strLongest(VELORAK_DEVICE_ID_SIZE - 1, 'a');
    std::string strBuffer(VELORAK_DEVICE_ID_SIZE + 1, '#');
    expectWire({
        {[&] { return outcome(VELORAK_GetDeviceID(m_lpUserID, strBuffer.data())); },
         {"GET /LAPI/V1.0/System/DeviceLocationInfo"},
         {R"({"DeviceID":")" + strLongest + R"(overflow"})"}},
        {[&] { return outcome(VELORAK_SetDeviceID(m_lpUserID, strLongest.c_str())); },
         {"PUT /LAPI/V1.0/System/DeviceLocationInfo {\n\t\"DeviceID\":\t\"" + strLongest + "\"\n}"}},
    });
    EXPECT_EQ(strBuffer, strLongest + '\0' + '#');

    EXPECT_EQ(outcome(VELORAK_SetDeviceID(m_lpUserID, (strLongest + "a").c_str())), VELORAK_E_INVALID_PARAM);
    EXPECT_THAT(takeWire(m_oCamera), testing::IsEmpty());
}

TEST_F(Identity, PlateCharacterSetIsOneOfTwo)
{
    EXPECT_TRUE(VELORAK_EnableCarplate(0));
    EXPECT_TRUE(m_oLog.has("EnableCarplate GBK succeed"));
    EXPECT_TRUE(VELORAK_EnableCarplate(1));
    EXPECT_TRUE(m_oLog.has("EnableCarplate UTF-8 succeed"));

    VELORAK_Reboot(nullptr);
    EXPECT_EQ(outcome(VELORAK_EnableCarplate(2)), VELORAK_E_INVALID_PARAM) << "the earlier error stays";
}

TEST_F(Clock, IsReadWithItsZoneAndAlwaysSetToZoneEight)
{
    tagVELORAKSystemTimesInfo stTime = {};
    expectWire({
        {[&] { return outcome(VELORAK_GetSystemTimeCfg(m_lpUserID, &stTime)); },
         {"GET /LAPI/V1.0/System/TimePrivate"},
         {R"({"TimeZone":550,"LocalTime":{"Year":2025,"Month":12,"MonthDay":31,"Hour":23,"Minute":58,"Second":59}})"}},
        {[&] { return outcome(VELORAK_SetSystemTimeCfg(m_lpUserID, &stTime)); },
         {"PUT /LAPI/V1.0/System/TimePrivate " +
          indented(R"({"TimeZone":8,"LocalTime":{"Year":2025,"Month":12,"MonthDay":31,"Hour":23,"Minute":58,
                       "Second":59,"WeekDay":0,"Milliseconds":0}})")}},
    });
    EXPECT_THAT(stTime, FieldsAre(22, 2025, 12, 31, 23, 58, 59));
}

TEST_F(Clock, ZoneBecomesItsIndexOrTheReadFails)
{
    constexpr int kUntouched = -7;
    const std::pair<std::string, int> astCases[] = {
        {R"("TimeZone":-12)", 0},          {R"("TimeZone":-350)", 10},       {R"("NoZone":3)", 14},
        {R"("TimeZone":575)", 23},         {R"("TimeZone":"8")", 27},        {R"("TimeZone":13)", 33},
        {R"("TimeZone":330)", kUntouched}, {R"("TimeZone":14)", kUntouched},
    };
    for (const auto& [strZone, dwIndex] : astCases) {
        SCOPED_TRACE(strZone);
        const bool bKnown = dwIndex != kUntouched;
        tagVELORAKSystemTimesInfo stTime = {kUntouched, kUntouched};
        m_oCamera.answerNext(sim::success("{" + strZone + R"(,"LocalTime":{"Year":2025}})"));
        EXPECT_EQ(outcome(VELORAK_GetSystemTimeCfg(m_lpUserID, &stTime)), bKnown ? 0 : VELORAK_E_FAILED);
        EXPECT_EQ(stTime.TimeZone, dwIndex);
        EXPECT_EQ(stTime.Year, bKnown ? 2025 : kUntouched);
    }
}

} // namespace
