#include "tests/support/fixtures.h"

namespace {

using testing::_;
using testing::FieldsAre;
using testing::StrEq;

class Maintenance : public CDeviceTest
{
protected:
    int exportDiagnosis(std::string strLocation, std::string strFile)
    {
        return outcome(VELORAK_ExportDiagnosisFile(m_lpUserID, strLocation.data(), strFile.data()));
    }

    const CTempDir m_oDir;
};

TEST_F(Maintenance, CommandsOnTheWire)
{
    expectWire({
        {[&] { return outcome(VELORAK_SetFactoryReset(m_lpUserID, 2)); },
         {R"(PUT /LAPI/V1.0/System/FactoryReset {"Mode":2})"}},
        {[&] { return outcome(VELORAK_SetSDFormat(m_lpUserID)); },
         {"PUT /LAPI/V1.0/Channel/0/Media/SDFormat"}},
        {[&] { return outcome(VELORAK_SetTestLamp(m_lpUserID)); },
         {"PUT /LAPI/V1.0/Channels/0/Image/TestLampCtrl"}},
        {[&] { return outcome(VELORAK_SetTestAudio(m_lpUserID)); }, {"PUT /LAPI/V1.0/Media/Audio/TestAudio"}},
    });
}

TEST_F(Maintenance, StorageKeepsTheDevicesCountAndTwoCards)
{
    tagQzLocalStorContainersList astList[2] = {};
    const auto read = [&] { return outcome(VELORAK_GetStorContainerInfo(m_lpUserID, astList)); };
    expectWire({{read,
                 {"GET /LAPI/V1.0/Storage/Containers/DetailInfos"},
                 {R"({"SDNum":3,"SDList":[{"ID":1,"RemainCapacity":2,"TotalCapacity":4294967295,)"
                  R"("Manufacturer":"Maker","Status":5,"Property":6,"FormatProgress":7,"GroupID":8},)"
                  R"({"ID":9},{"ID":10}]})"}}});
    EXPECT_EQ(astList[0].SDNum, 3U);
    EXPECT_THAT(astList[0].SDList[0], FieldsAre(1, 2, 4294967295, StrEq("Maker"), 5, 6, 7, 8, _));
    EXPECT_EQ(astList[0].SDList[1].ID, 9U);
    EXPECT_EQ(astList[1].SDNum, 0U);

    m_oCamera.answerNext(sim::success(R"({"SDNum":0,"SDList":[]})"));
    EXPECT_EQ(read(), 0);
    m_oCamera.answerNext(sim::success(R"({"SDNum":4})"));
    EXPECT_EQ(read(), VELORAK_E_FAILED);
    EXPECT_EQ(astList[0].SDNum, 4U);
}

TEST_F(Maintenance, DiagnosisLocationIsTextAndFitsItsBuffer)
{
    std::string strBuffer(130, '#');
    const auto read = [&] { return outcome(VELORAK_GetDiagnosisFileURL(m_lpUserID, strBuffer.data())); };
    expectWire({{read,
                 {"GET /LAPI/V1.0/System/Diagnosis/FileURL"},
                 {R"({"URL":")" + std::string(200, 'u') + R"("})"}}});
    EXPECT_EQ(strBuffer, std::string(127, 'u') + '\0' + "##");

    m_oCamera.answerNext(sim::success(R"({"URL":5})"));
    EXPECT_EQ(read(), VELORAK_E_FAILED);
}

TEST_F(Maintenance, DiagnosisLocationCannotChangeTheHost)
{
    const std::string strPort = std::to_string(m_oCamera.port());
    for (const std::string& strLocation :
         {":" + strPort + "/file", "@127.0.0.1:" + strPort + "/file", std::string()})
        EXPECT_EQ(exportDiagnosis(strLocation, m_oDir / "new/file"), VELORAK_E_INVALID_PARAM) << strLocation;
    EXPECT_THAT(takeWire(m_oCamera), testing::IsEmpty());
    EXPECT_THAT(m_oDir.names(), testing::IsEmpty());
}

TEST_F(Maintenance, DiagnosisFileComesFromPort80AndOnlyAWholeOneIsKept)
{
    REQUIRE_OWN_NETWORK();
    sim::CCamera oWebServer(m_oCamera.address(), 80);
    const std::string strArchive("\x1f\x8b\0log", 6);
    const std::string strFile = m_oDir / "a/b/diagnosis.tgz";
    oWebServer.on("GET /files/%25s.tgz", sim::tagAnswer::http(200, strArchive));
    oWebServer.changeNonce();
    ASSERT_EQ(exportDiagnosis("/files/%25s.tgz", strFile), 0);
    EXPECT_EQ(readFile(strFile), strArchive);

    EXPECT_EQ(exportDiagnosis("/missing", strFile), VELORAK_E_FAILED);
    oWebServer.answerNext({"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut short"});
    EXPECT_EQ(exportDiagnosis("/files/%25s.tgz", strFile), VELORAK_E_FAILED);
    oWebServer.answerNext(sim::refusal(60));
    EXPECT_EQ(exportDiagnosis("/files/%25s.tgz", strFile), 60);
    EXPECT_EQ(readFile(strFile), strArchive);
}

} // namespace
