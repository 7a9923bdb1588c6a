#include "tests/camera/vehicle_lists.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/fixtures.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr char kList[] = "京A1,1,10,20,5,guest\nB2,0,30,40,6, \n";

// Logged in on a port of the camera's own, while exports go to port 80.
class ListFiles : public CDeviceTest
{
protected:
    void SetUp() override
    {
        REQUIRE_OWN_NETWORK();
        CDeviceTest::SetUp();
        m_oLists.attach(m_oCamera);
        m_oLists.attach(m_port80.emplace("127.0.0.1", 80));
    }

    int exportTo(const std::string& strFile)
    {
        return outcome(VELORAK_ExportBlockAllowListFile(m_lpUserID, strFile.c_str()));
    }
    int importFrom(const std::string& strFile)
    {
        return outcome(VELORAK_ImportBlockAllowListFile(m_lpUserID, strFile.c_str()));
    }

    sim::CVehicleLists m_oLists;
    std::optional<sim::CCamera> m_port80;
    const CTempDir m_oDir;
    const std::string m_strFile = m_oDir / "GateAllowlist.csv";
};

TEST_F(ListFiles, AnExportRestoresAnEmptiedList)
{
    tagVELORAKPARKVehicleRecordEx astRecords[] = {{0, 1, "京A1", 10, 20, 5, "guest"},
                                                  {0, 0, "B2", 30, 40, 6, " "}};
    for (tagVELORAKPARKVehicleRecordEx& stRecord : astRecords)
        ASSERT_TRUE(VELORAK_AddVehicleBlockAllowInfo(m_lpUserID, VELORAK_LIST_TYPE_BLOCK, &stRecord));
    const std::string strFile = m_oDir / "not/yet/there/GateBlocklist.csv";

    m_port80->changeNonce();
    ASSERT_EQ(exportTo(strFile), 0);
    EXPECT_EQ(readFile(strFile), kList);

    ASSERT_TRUE(VELORAK_EmptyBlockAllowList(m_lpUserID, VELORAK_LIST_TYPE_BLOCK));
    EXPECT_EQ(m_oLists.file(1), "");

    m_oCamera.changeNonce();
    ASSERT_EQ(importFrom(strFile), 0);
    EXPECT_EQ(m_oLists.file(1), kList);
    EXPECT_EQ(m_oLists.file(0), "");
}

TEST_F(ListFiles, TheFirmwareDecidesWhichNamesAreKnown)
{
    const std::pair<std::string, bool> astFirmwares[] = {
        {"QMTR-G3302", false}, {"QMTP_4401", true}, {"QMTP-G4404", true},
        {"QMTP-G4405", false}, {"other", false},
    };
    const std::pair<std::string, bool> astNames[] = {
        {"GateAllowlist", false},
        {"GateBlocklist", false},
        {"GateWhitelist", true},
        {"GateBlacklist", true},
    };
    for (const auto& [strFirmware, bWhiteAndBlack] : astFirmwares) {
        VELORAK_Logout(m_lpUserID);
        m_oCamera.setSetting("/LAPI/V1.0/Channel/0/System/DeviceBasicInfo",
                             R"({"FirmwareVersion":")" + strFirmware + "\"}");
        CDeviceTest::SetUp();
        for (const auto& [strName, bIsWhiteOrBlack] : astNames) {
            SCOPED_TRACE(strFirmware + " " + strName);
            const std::string strFile = m_oDir / (strName + ".csv");
            if (bIsWhiteOrBlack != bWhiteAndBlack) {
                EXPECT_EQ(exportTo(strFile), VELORAK_E_LIST_FILE_NAME);
                EXPECT_EQ(importFrom(strFile), VELORAK_E_LIST_FILE_NAME);
                continue;
            }
            m_port80->answerNext(sim::tagAnswer::http(200, kList));
            m_oCamera.answerNext(sim::success());
            ASSERT_EQ(exportTo(strFile), 0);
            ASSERT_EQ(importFrom(strFile), 0);

            const std::string strPath = "/LAPI/V1.0/Smart/FeatureGalleyFile/" + strName;
            EXPECT_THAT(takeWire(*m_port80), ElementsAre("GET " + strPath + ".csv"));
            EXPECT_THAT(takeWire(m_oCamera), ElementsAre(testing::StartsWith("POST " + strPath + " --")));
        }
    }
}

TEST_F(ListFiles, TheNameFollowsTheLastBackslashOrElseTheLastSlash)
{
    EXPECT_EQ(exportTo(m_oDir / "a\\GateAllowlist.csv"), 0);
    EXPECT_EQ(exportTo(m_oDir / "a\\b/GateAllowlist.csv"), VELORAK_E_LIST_FILE_NAME);
    EXPECT_EQ(exportTo(m_oDir / "gateallowlist.csv"), VELORAK_E_LIST_FILE_NAME);

    // A bare name fails before the user ID is looked at, and stores no code.
    EXPECT_FALSE(VELORAK_ImportBlockAllowListFile(this, "GateAllowlist.csv"));
    EXPECT_EQ(VELORAK_GetLastError(), VELORAK_E_LIST_FILE_NAME);

    for (const char* pcFile : {"GateAllowlist.csv", "./GateAllowlist", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(device().ExportBlackWhiteListFile(m_lpUserID, pcFile), VELORAK_E_INVALID_PARAM);
        EXPECT_EQ(device().ImportBlackWhiteListFile(m_lpUserID, pcFile), VELORAK_E_INVALID_PARAM);
    }
}

TEST_F(ListFiles, AFailedExportLeavesTheOldFile)
{
    writeFile(m_strFile, kList);
    const auto expectFailure = [&](const char* pszCase, int dwCode = VELORAK_E_FAILED) {
        SCOPED_TRACE(pszCase);
        EXPECT_EQ(exportTo(m_strFile), dwCode);
        EXPECT_EQ(readFile(m_strFile), kList);
        EXPECT_THAT(m_oDir.names(), ElementsAre("GateAllowlist.csv"));
    };

    m_port80->answerNext(sim::tagAnswer::http(404, "No such list"));
    expectFailure("not found");
    m_port80->answerNext({"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nB3,"});
    expectFailure("cut short");
    m_port80->answerNext(sim::refusal(60));
    expectFailure("refused", 60);
    sim::tagAuthenticator stAccount = m_port80->authenticator();
    stAccount.strPassword = "changed";
    m_port80->setAuthenticator(stAccount);
    expectFailure("challenged twice");
    m_port80->switchOff();
    expectFailure("unreachable");
}

TEST_F(ListFiles, AnImportFailsUnlessTheDeviceTookTheFile)
{
    EXPECT_EQ(importFrom(m_strFile), VELORAK_E_FAILED);
    EXPECT_THAT(takeWire(m_oCamera), IsEmpty());

    writeFile(m_strFile, "not,a list\n");
    EXPECT_EQ(importFrom(m_strFile), sim::CVehicleLists::kBadFile);

    writeFile(m_strFile, kList);
    m_oCamera.answerNext(sim::tagAnswer::http(500, "Out of space"));
    EXPECT_EQ(importFrom(m_strFile), VELORAK_E_FAILED);
}

// The calls that open a file, running short of memory at each of their allocations in turn, libcurl's open of
// the file to send among them.
TEST_F(ListFiles, ShortOfMemoryFailsAsSuchAndLeavesTheFilesWhole)
{
    tagVELORAKPARKVehicleRecordEx astRecords[] = {{0, 1, "京A1", 10, 20, 5, "guest"},
                                                  {0, 0, "B2", 30, 40, 6, " "}};
    for (tagVELORAKPARKVehicleRecordEx& stRecord : astRecords)
        ASSERT_TRUE(VELORAK_AddVehicleBlockAllowInfo(m_lpUserID, VELORAK_LIST_TYPE_ALLOW, &stRecord));
    writeFile(m_strFile, kList);
    const std::string strFirmware = m_oDir / "firmware.bin";
    writeFile(strFirmware, "firmware");
    m_oCamera.on("POST /LAPI/V1.0/System/UploadFirmware*", sim::success());
    const std::string strAudio = m_oDir / "audio";
    writeFile(strAudio, "audio");
    m_oCamera.on("PUT /api/vimel/audiobroadcast", sim::success());
    const CTempDir oPictures;
    const std::string strPicture = oPictures / "picture";
    char acPicture[] = "jpeg";

    const std::pair<const char*, std::function<int()>> astCases[] = {
        {"export", [&] { return exportTo(m_strFile); }},
        {"import", [&] { return importFrom(m_strFile); }},
        {"firmware upload",
         [&] { return outcome(VELORAK_UploadDeviceFirmware(m_lpUserID, strFirmware.c_str(), "17")); }},
        {"audio broadcast",
         [&] { return outcome(VELORAK_SetFishAudiobroadcast(m_lpUserID, strAudio.c_str())); }},
        {"saved picture", [&] { return File_SaveJpeg(strPicture.c_str(), acPicture, 4); }},
    };
    for (const auto& [pszName, fnCall] : astCases) {
        SCOPED_TRACE(pszName);
        int dwOutcome = 0;
        const size_t uPoints =
            sweepAllocations([&] { dwOutcome = fnCall(); },
                             [&](bool) {
                                 if (dwOutcome != 0) {
                                     EXPECT_EQ(dwOutcome, VELORAK_E_ALLOC_FAILED);
                                 }
                                 ASSERT_EQ(fnCall(), 0) << "with memory back";
                                 EXPECT_EQ(readFile(m_strFile), kList);
                                 EXPECT_THAT(m_oDir.names(), UnorderedElementsAre("GateAllowlist.csv",
                                                                                  "firmware.bin", "audio"));
                             });
        EXPECT_GT(uPoints, 1U);
        std::cout << pszName << ": " << uPoints << " allocations\n";
    }
    EXPECT_EQ(m_oLists.file(0), kList);
}

} // namespace
