#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <random>

#include "tests/config/config_fixtures.h"

namespace {

const std::string kUpload = "POST /LAPI/V1.0/System/UploadFirmware";

class Firmware : public CDeviceTest
{
protected:
    int upload(const std::string& strFile, const char* pszTaskNo)
    {
        return outcome(VELORAK_UploadDeviceFirmware(m_lpUserID, strFile.c_str(), pszTaskNo));
    }

    CTempDir m_oDirectory;
    const std::string m_strFile = m_oDirectory / "firmware.bin";
};

std::string randomBytes(size_t uSize)
{
    std::vector<uint64_t> lstWords(uSize / sizeof(uint64_t));
    std::generate(lstWords.begin(), lstWords.end(), std::mt19937_64());
    return {reinterpret_cast<const char*>(lstWords.data()), uSize};
}

// The fresh memory that this thread has touched so far. The camera's copy is made on a thread of its own.
size_t bytesTouched()
{
    rusage stUsage = {};
    getrusage(RUSAGE_THREAD, &stUsage);
    return stUsage.ru_minflt * getpagesize();
}

TEST_F(Firmware, RebootAndUpgradeStepsOnTheWire)
{
    char szTaskNo[VELORAK_TASK_NO_SIZE] = "";
    int32_t dwStatus = 0;
    expectWire({
        {[&] { return outcome(VELORAK_Reboot(m_lpUserID)); }, {"PUT /LAPI/V1.0/System/Reboot"}},
        {[&] { return outcome(VELORAK_UpgradeDevice(m_lpUserID, -2, szTaskNo)); },
         {R"(PUT /LAPI/V1.0/System/Upgrade {"UpgradeType":-2})"},
         {R"({"UpgradeTaskID":"17"})"}},
        {[&] { return outcome(VELORAK_UpDateDevStatus(m_lpUserID, &dwStatus)); },
         {"GET /LAPI/V1.0/System/UpdateStatus"},
         {R"({"UpdateStatus":-3})"}},
    });
    EXPECT_STREQ(szTaskNo, "17");
    EXPECT_EQ(dwStatus, -3);

    m_oCamera.answerNext(sim::tagAnswer::hangUp());
    EXPECT_EQ(outcome(VELORAK_Reboot(m_lpUserID)), VELORAK_E_REQUEST_FAILED);
}

TEST_F(Firmware, LargeFileIsStreamedAndArrivesWholeAcrossAChallenge)
{
    constexpr size_t kSize = 50 << 20;
    ASSERT_EQ(prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0), 0) << "huge pages would hide what is touched";
    const size_t uAtStart = bytesTouched();
    const std::string strFirmware = randomBytes(kSize);
    ASSERT_GE(bytesTouched() - uAtStart, kSize) << "the measure must see a file that is held in memory";
    writeFile(m_strFile, strFirmware);

    m_oCamera.on("PUT /LAPI/V1.0/System/Upgrade", sim::success(R"({"UpgradeTaskID":"17"})"));
    m_oCamera.on(kUpload + "?UpgradeTaskID=17", [&](const sim::tagRequest&) {
        m_oCamera.setSetting("/LAPI/V1.0/System/UpdateStatus", R"({"UpdateStatus":4})");
        return sim::success();
    });

    char szTaskNo[VELORAK_TASK_NO_SIZE] = "";
    ASSERT_EQ(outcome(VELORAK_UpgradeDevice(m_lpUserID, 1, szTaskNo)), 0);
    m_oCamera.changeNonce();
    const size_t uBeforeUpload = bytesTouched();
    ASSERT_EQ(upload(m_strFile, szTaskNo), 0);
    EXPECT_LT(bytesTouched() - uBeforeUpload, kSize / 4);

    // On a slow machine a keep-alive or a renewal comes in between.
    EXPECT_GE(m_oCamera.takeChallengeCount(), 1);
    std::string_view svForm;
    const std::vector<sim::tagRequest> lstRequests = m_oCamera.takeRequests();
    for (const sim::tagRequest& stRequest : lstRequests)
        if (stRequest.line() == kUpload + "?UpgradeTaskID=17")
            svForm = stRequest.strBody;
    const size_t uStart = svForm.find("\r\n\r\n") + 4;
    EXPECT_THAT(std::string(svForm.substr(0, uStart)), testing::HasSubstr(R"( name="file")"));
    EXPECT_TRUE(svForm.substr(uStart, svForm.rfind("\r\n--") - uStart) == strFirmware);

    int32_t dwStatus = 0;
    EXPECT_EQ(outcome(VELORAK_UpDateDevStatus(m_lpUserID, &dwStatus)), 0);
    EXPECT_EQ(dwStatus, 4);
}

TEST_F(Firmware, TaskNumberStaysInsideItsBuffer)
{
    const std::string strLongest(VELORAK_TASK_NO_SIZE - 1, '7');
    const std::string strUntouched(VELORAK_TASK_NO_SIZE + 1, '#');
    const std::tuple<std::string, int, std::string> astCases[] = {
        {'"' + strLongest + '"', 0, strLongest + '\0' + '#'},
        {'"' + strLongest + "7\"", VELORAK_E_BUFFER_TOO_SMALL, strUntouched},
        {"17", 0, strUntouched},
    };
    for (const auto& [strTaskID, dwExpected, strExpected] : astCases) {
        std::string strBuffer = strUntouched;
        m_oCamera.answerNext(sim::success(R"({"UpgradeTaskID":)" + strTaskID + "}"));
        EXPECT_EQ(outcome(VELORAK_UpgradeDevice(m_lpUserID, 1, strBuffer.data())), dwExpected);
        EXPECT_EQ(strBuffer, strExpected);
    }
}

TEST_F(Firmware, TaskNumberCannotChangeTheQuery)
{
    writeFile(m_strFile, "firmware");
    m_oCamera.on(kUpload + "*", sim::success());
    const std::pair<const char*, std::string> astCases[] = {
        {"", ""},
        {"a-1 &x=#%\"\r\n\xE4", "?UpgradeTaskID=a-1%20%26x%3D%23%25%22%0D%0A%E4"},
    };
    for (const auto& [pszTaskNo, strQuery] : astCases) {
        EXPECT_EQ(upload(m_strFile, pszTaskNo), 0);
        EXPECT_EQ(m_oCamera.takeRequests().at(0).line(), kUpload + strQuery);
    }
}

TEST_F(Firmware, UnreadableOrRefusedFileIsAFailure)
{
    EXPECT_EQ(upload(m_strFile, "17"), VELORAK_E_FAILED);
    EXPECT_THAT(takeWire(m_oCamera), testing::IsEmpty());

    writeFile(m_strFile, "firmware");
    m_oCamera.answerNext(sim::refusal(9));
    EXPECT_EQ(upload(m_strFile, "17"), 9);
    m_oCamera.answerNext(sim::tagAnswer::http(500, ""));
    EXPECT_EQ(upload(m_strFile, "17"), VELORAK_E_FAILED);
}

TEST_F(Firmware, EnvelopeIsReadFromTheBodyWhateverTheHeadersHold)
{
    const std::string strBraces = "X-Note: {\"Response\":{\"StatusCode\":0}}\r\n";
    writeFile(m_strFile, "firmware");
    m_oCamera.answerNext(sim::tagAnswer::http(200, sim::envelope("null", 60), strBraces));
    EXPECT_EQ(upload(m_strFile, "17"), 60);

    m_oCamera.answerNext(sim::tagAnswer::http(200, sim::envelope("null"), "X-Note: {\r\n"));
    EXPECT_EQ(outcome(VELORAK_Reboot(m_lpUserID)), 0);

    // Lines that end in a bare line feed, which HTTP clients accept.
    const auto bareLineFeeds = [](sim::tagAnswer stAnswer) {
        for (size_t uAt; (uAt = stAnswer.strBytes.find("\r\n")) != std::string::npos;)
            stAnswer.strBytes.erase(uAt, 1);
        return stAnswer;
    };
    m_oCamera.answerNext(bareLineFeeds(sim::tagAnswer::http(200, sim::envelope("null", 60), strBraces)));
    EXPECT_EQ(upload(m_strFile, "17"), 60);
    m_oCamera.answerNext(bareLineFeeds(sim::tagAnswer::http(200, sim::envelope("null"), "X-Note: {\r\n")));
    EXPECT_EQ(outcome(VELORAK_Reboot(m_lpUserID)), 0);
}

} // namespace
