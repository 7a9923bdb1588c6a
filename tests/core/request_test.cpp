// The request procedure that every operation follows.
#include <sys/stat.h>

#include <thread>

#include "core/LapiBase.h"
#include "core/lapi_protocol.h"
#include "tests/support/fixtures.h"

namespace {

using namespace ns_QrnSDK;
using namespace testing;
using sim::tagAnswer;
namespace fs = std::filesystem;

// A module of the camera that has not been challenged yet.
class Request : public CSdkTest, protected CLapiBase
{
protected:
    // The nonce cache belongs to the fixture and is handed to the client by pointer, so a test can
    // empty it or keep it from one request to the next. The route "*" answers with success until a
    // test puts another answer there.
    Request()
    {
        setNonceInfo(&m_oNonces);
        useAccount(m_oCamera.authenticator());
        m_oCamera.on("*", sim::success());
    }

    // Gives the camera and the client the same account. A test that wants them to disagree calls
    // setAuthenticator on the camera alone.
    void useAccount(const sim::tagAuthenticator& stAccount)
    {
        m_oCamera.setAuthenticator(stAccount);
        CLoginInfo oLogin(m_oCamera.address(), m_oCamera.port(), stAccount.strUser, stAccount.strPassword, 1);
        oLogin.m_strRealm = stAccount.strRealm;
        setLoginInfo(oLogin);
    }

    // One by each method.
    std::vector<int> sendAll()
    {
        // A braced list is evaluated from left to right, so the requests leave in this order and
        // each code keeps its place. The second is the PUT with a body, whose transport codes
        // differ from those of the others.
        return {get("/x").send(), put("/x", "b").send(), putWithoutBody("/x").send(), post("/x?q=1").send(),
                remove("/x", "b").send()};
    }

    CNonceCache m_oNonces;
    const CTempDir m_oDir;
    // Built from m_oDir, so it must stay declared after it. No file exists there until a test
    // writes one.
    const std::string m_strFile = m_oDir / "list.csv";
};

TEST_F(Request, OnlyTheFirstAfterAChangeOfNonceIsChallenged)
{
    for (int i = 0; i < 2; ++i) {
        // The first round starts without a nonce and the second with a stale one. Either way the
        // first of the five requests is challenged and the other four use the nonce it brought.
        EXPECT_THAT(sendAll(), Each(0));
        EXPECT_EQ(m_oCamera.takeChallengeCount(), 1);
        EXPECT_THAT(takeWire(m_oCamera),
                    ElementsAre("GET /x", "PUT /x b", "PUT /x", "POST /x?q=1", "DELETE /x b"));
        m_oCamera.changeNonce();
    }
}

TEST_F(Request, EachSchemeIsAnsweredInItsOwnForm)
{
    const std::string strDigest =
        R"(Digest username="admin", realm="lane-camera", nonce="5f3a9c01", uri="/x", response="[0-9a-f]{32}")";
    // MatchesRegex compares the whole header, so the form without qop also proves that no nc or
    // cnonce is sent. For Basic, "admin:" and 300 characters of password are 306 bytes, which make
    // 408 characters of Base64. A password cut short would fall below the 400 asked for.
    const std::pair<sim::EAuth, std::string> astCases[] = {
        {sim::EAuth::Digest, strDigest + R"(, qop=auth, nc=00000001, cnonce="[0-9a-f]{20}")"},
        {sim::EAuth::DigestWithAuthInt, strDigest + R"(, qop=auth-int, nc=00000001, cnonce="[0-9a-f]{20}")"},
        {sim::EAuth::DigestWithoutQop, strDigest},
        {sim::EAuth::Basic, "Basic .{400,}"},
        {sim::EAuth::None, ""},
    };
    for (const auto& [eScheme, strForm] : astCases) {
        // Empties the cache, so that no scheme starts with the nonce of the one before and the
        // count nc begins at 1 again.
        m_oNonces.store({});
        useAccount({eScheme, "admin", std::string(300, 'p')});
        ASSERT_EQ(get("/x").send(), 0) << strForm;
        EXPECT_THAT(m_oCamera.takeRequests().at(0).header("authorization"), MatchesRegex(strForm));
    }
}

TEST_F(Request, NoTwoLinesShareAClientNonce)
{
    // The arguments are the same in both calls, so the two headers can differ only by what
    // CreateAuthHeader adds itself.
    const auto line = [&] {
        return CLapiProtocol::CreateAuthHeader("GET:", getLoginInfo(), "n", "auth", "/x", nullptr);
    };
    EXPECT_NE(line(), line());
}

TEST_F(Request, LongNonceIsKeptWholeAndCostsOneChallenge)
{
    // The last field is the nonce, 300 characters long. If the client cut it, the camera would not
    // know it again and would challenge more than the first request.
    useAccount({sim::EAuth::Digest, "admin", "secret", "realm", std::string(300, 'n')});
    EXPECT_THAT(sendAll(), Each(0));
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 1);
}

TEST_F(Request, ChallengeDecidesTheQopOfTheAnswer)
{
    // Each scheme in turn, with a new nonce, so that each is met by a challenge.
    for (const sim::EAuth eScheme : {sim::EAuth::DigestWithQopList, sim::EAuth::DigestWithAuthInt,
                                     sim::EAuth::DigestWithoutQop, sim::EAuth::Digest}) {
        SCOPED_TRACE(static_cast<int>(eScheme));
        m_oCamera.setScheme(eScheme);
        m_oCamera.changeNonce();
        // The cache still holds the nonce and qop of the scheme before, so the answer must follow
        // the new challenge and not what was kept.
        EXPECT_THAT(sendAll(), Each(0));
        EXPECT_EQ(m_oCamera.takeChallengeCount(), 1);
    }
}

TEST_F(Request, ChallengeIsAnsweredOnceAndAnUnknownOneNever)
{
    // Only the camera's password changes; the client goes on with the one from the constructor.
    m_oCamera.setAuthenticator({sim::EAuth::Digest, "admin", "changed"});
    EXPECT_EQ(get("/x").send(), VELORAK_E_AUTH_FAILED);
    // One challenge for the bare request and one for its answer, after which the client gives up.
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 2);

    m_oCamera.setScheme(sim::EAuth::Unknown);
    EXPECT_EQ(get("/x").send(), VELORAK_E_AUTH_FAILED);
    // A scheme that the client can't answer is not tried a second time.
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 1);
    EXPECT_TRUE(m_oLog.has("4 request_test.cpp: Http Authentication mode not supported, retcode: 11201"));
}

TEST_F(Request, ThreadsShareTheNonceWhileItChanges)
{
    for (int dwRound = 0; dwRound < 5; ++dwRound) {
        std::thread aoCallers[4];
        for (std::thread& oCaller : aoCallers)
            oCaller = std::thread([&] { EXPECT_THAT(sendAll(), Each(0)); });
        for (std::thread& oCaller : aoCallers)
            oCaller.join();
        // Each of the four threads may meet the new nonce once before it is shared, so four is the
        // most. Fewer is usual and depends on timing.
        EXPECT_LE(m_oCamera.takeChallengeCount(), 4);
        m_oCamera.changeNonce();
    }
}

TEST_F(Request, EnvelopeGivesTheCodeAndOnlySuccessIsRead)
{
    // A StatusCode other than 0 wins, also as a string; when it is null or 0, ResponseCode
    // decides, as the rows with 2 and 5 show. A number too large is held at INT32_MAX. Member
    // names match in any case, and text after the envelope is ignored. An envelope without either
    // code is a plain failure, while success without Data is a bad response.
    const std::pair<std::string, int> astCases[] = {
        {R"({"response":{"responsecode":0,"data":{}}} and more)", 0},
        {R"({"Response":{"ResponseCode":1,"StatusCode":"4711"}})", 4711},
        {R"({"Response":{"ResponseCode":2,"StatusCode":null,"Data":{}}})", 2},
        {R"({"Response":{"ResponseCode":5,"StatusCode":0,"Data":{}}})", 5},
        {R"({"Response":{"StatusCode":11211,"Data":{}}})", 11211},
        {R"({"Response":{"StatusCode":1e300,"Data":{}}})", INT32_MAX},
        {R"({"Response":{"Data":{}}})", VELORAK_E_FAILED},
        {R"({"Response":[0]})", VELORAK_E_FAILED},
        {R"({"Response":{"StatusCode":0}})", VELORAK_E_BAD_RESPONSE},
        {R"({"Response":{"StatusCode":0,"Data":{})", VELORAK_E_BAD_RESPONSE},
        {R"({"StatusCode":0,"Data":{}})", VELORAK_E_BAD_RESPONSE},
        {R"({"Response":)" + std::string(100000, '['), VELORAK_E_BAD_RESPONSE},
        {"<html>%s%n</html>", VELORAK_E_BAD_RESPONSE},
        {"", VELORAK_E_BAD_RESPONSE},
    };
    for (const auto& [strBody, dwExpected] : astCases) {
        // Cut to 80 characters because one of the bodies holds 100000 brackets.
        SCOPED_TRACE(strBody.substr(0, 80));
        m_oCamera.on("*", tagAnswer::http(200, strBody));
        EXPECT_THAT(sendAll(), Each(dwExpected));
        bool bRead = false;
        get("/x").read([&](const CLapiReply&) { bRead = true; });
        EXPECT_EQ(bRead, dwExpected == 0);
    }
}

TEST_F(Request, LenientReaderHandsOutTheDataOfARefusal)
{
    const char* pszReply = R"({"Response":{"StatusCode":9,"StatusString":"Busy","CreatedID":42,"Data":[]}})";
    const cJSON* pCreatedID = nullptr;
    const cJSON* pData = nullptr;
    CJson oRoot;
    EXPECT_EQ(CLapiProtocol::parseResponseIgnoreStatus(nullptr, pCreatedID, pData, oRoot), 102);
    // The refusal's status 9 goes only to the log; 0 here means that the envelope could be read.
    EXPECT_EQ(CLapiProtocol::parseResponseIgnoreStatus(pszReply, pCreatedID, pData, oRoot), 0);
    EXPECT_TRUE(cJSON_IsArray(pData) && cJSON_IsNumber(pCreatedID));
    EXPECT_EQ(CLapiProtocol::getCreatedID(), 42U);
    EXPECT_TRUE(m_oLog.has("Parse response, StatusCode[9], StatusString[Busy]"));
}

TEST_F(Request, BrokenTransportGivesTheCodeOfItsMethod)
{
    m_oCamera.on("*", tagAnswer::hangUp());
    // The PUT with a body hands on libcurl's own code: 52 for an empty reply, and below 18 for a
    // partial one, 28 for a timeout and 7 for a refused connection.
    EXPECT_THAT(sendAll(), ElementsAre(-1, 52, -1, -1, -1));

    // The envelope is whole, but the device promised more.
    m_oCamera.on("*", tagAnswer{"HTTP/1.1 200 OK\r\nContent-Length: 999\r\n\r\n" + sim::envelope("null")});
    EXPECT_THAT(sendAll(), ElementsAre(-1, 18, -1, -1, -1));

    shortenTimeout();
    m_oCamera.on("*", tagAnswer::stall());
    EXPECT_THAT(sendAll(), ElementsAre(VELORAK_E_TIMEOUT, 28, -1, -1, -1));

    // Comes last, as the camera answers nothing from here on.
    m_oCamera.switchOff();
    EXPECT_THAT(sendAll(), ElementsAre(-1, 7, -1, -1, -1));
}

TEST_F(Request, FailureIsLoggedInTheOperationsWordsWithoutAPin)
{
    const std::string strUrl = "HTTP://127.0.0.1:" + std::to_string(m_oCamera.port()) + "/x";
    m_oCamera.on("*", tagAnswer::hangUp());
    for (const char* pszLine : {"resend -1 ", "first "}) {
        // The first text takes the URL, the second the transport's code and the URL. The caller
        // gets 201 in place of the -1 that the log shows.
        EXPECT_EQ(get("/x").sendFailText("first %s", "resend %d %s").sendFailCode(201).send(), 201);
        EXPECT_THAT(m_oLog.text(), EndsWith(pszLine + strUrl + "\n"));
    }

    m_oCamera.on("*", tagAnswer::http(200, sim::envelope(R"({"PIN":"hunter2"})", 9)));
    EXPECT_EQ(get("/x").send(), 9);
    EXPECT_TRUE(m_oLog.has("Parse responce fail, retcode : 9, url : " + strUrl + ", response : {"));
    EXPECT_FALSE(m_oLog.has("hunter2"));
}

TEST_F(Request, DownloadReplacesTheFileOnlyWithAComplete200)
{
    writeFile(m_strFile, "old");
    // Read, write and execute for the owner alone, so the check after the successful download
    // shows that the new file took over the old one's permissions.
    fs::permissions(m_strFile, fs::perms::owner_all);
    for (const tagAnswer& stAnswer :
         {tagAnswer::http(404, "gone"), tagAnswer::http(401, "again", m_oCamera.authenticator().challenge()),
          tagAnswer{"HTTP/1.1 200 OK\r\nContent-Length: 999\r\n\r\ncut"}, tagAnswer::hangUp()}) {
        SCOPED_TRACE(stAnswer.strBytes);
        m_oCamera.on("*", stAnswer);
        EXPECT_EQ(get("/x").download(m_strFile.c_str()), -1);
        // This target does not exist beforehand. The listing below shows that neither it nor a
        // temporary file is left behind.
        EXPECT_EQ(get("/x").download((m_oDir / "new.csv").c_str()), -1);
        EXPECT_EQ(readFile(m_strFile), "old");
        EXPECT_THAT(m_oDir.names(), ElementsAre("list.csv"));
    }

    // The length is given because the text would otherwise end at the null byte.
    const std::string strList("a\0b", 3);
    m_oCamera.on("*", tagAnswer::http(200, strList));
    // The download now meets a challenge first, whose body must not end up in the file.
    m_oCamera.changeNonce();
    EXPECT_EQ(get("/x").download(m_strFile.c_str()), 0);
    EXPECT_EQ(readFile(m_strFile), strList);
    EXPECT_EQ(fs::status(m_strFile).permissions(), fs::perms::owner_all);
    EXPECT_THAT(m_oDir.names(), ElementsAre("list.csv"));
}

TEST_F(Request, DownloadNeedsAPlaceForARegularFile)
{
    // Opening a pipe for writing blocks until it has a reader, so the target must be refused
    // before that.
    ASSERT_EQ(mkfifo(m_strFile.c_str(), 0600), 0);
    EXPECT_EQ(get("/x").download(m_strFile.c_str()), -1);
    EXPECT_TRUE(fs::is_fifo(m_strFile));
    EXPECT_EQ(get("/x").download((m_oDir / "no/such").c_str()), -1);
    EXPECT_EQ(get("/x").download(nullptr), -1);
}

TEST_F(Request, DownloadToABufferNeedsA200ThatFits)
{
    // The download is told of 499 bytes, so the last one is a guard that must stay '?'.
    std::string strBuffer(500, '?');
    int dwSize = 0;
    const auto download = [&](int dwStatus, size_t uLength) {
        m_oCamera.on("*", tagAnswer::http(dwStatus, std::string(uLength, 'x')));
        return get("/x").download(strBuffer.data(), 499, &dwSize);
    };
    EXPECT_EQ(download(200, 499), 0);
    EXPECT_EQ(strBuffer, std::string(499, 'x') + "?");
    EXPECT_EQ(download(200, 500), -1);
    // The length is reported even though 500 bytes don't fit into 499, so a caller can learn how
    // much room is needed.
    EXPECT_EQ(dwSize, 500);
    EXPECT_EQ(strBuffer.back(), '?');
    EXPECT_EQ(download(404, 5), -1);
}

TEST_F(Request, UploadFailsByItsEnvelopeOrElseByItsHttpStatus)
{
    // Large enough for libcurl to ask whether to continue.
    const std::string strContent(2 << 20, 'x');
    writeFile(m_strFile, strContent);
    // An envelope's own error wins over the HTTP status, as with 500 and 4711, but its success
    // does not mend a 400. An empty body with 200 counts as success, and Data may be absent.
    const std::pair<tagAnswer, int> astCases[] = {
        {sim::success(), 0},
        {tagAnswer::http(200, ""), 0},
        {tagAnswer::http(200, R"({"Response":{"StatusCode":0}})"), 0},
        {tagAnswer::http(200, R"({"Response":{"StatusCode":3}})"), 3},
        {tagAnswer::http(500, sim::envelope("null", 4711)), 4711},
        {tagAnswer::http(400, sim::envelope("null")), -1},
        {tagAnswer::http(413, "Too large"), -1},
        {tagAnswer::hangUp(), -1},
    };
    for (const auto& [stAnswer, dwExpected] : astCases) {
        m_oCamera.on("*", stAnswer);
        EXPECT_EQ(post("/x").upload(m_strFile.c_str()), dwExpected) << stAnswer.strBytes;
        const std::string strForm = m_oCamera.takeRequests().at(0).strBody;
        // The device is told the bare file name, without the directory.
        EXPECT_TRUE(contains(strForm, "name=\"file\"; filename=\"list.csv\"\r\n"
                                      "Content-Type: application/octet-stream\r\n\r\n"));
        EXPECT_TRUE(contains(strForm, "\r\n\r\n" + strContent + "\r\n--"));
    }
}

TEST_F(Request, UploadToAnAuthIntDeviceFailsWithoutAResponse)
{
    // libcurl builds the form as it sends it, too late for its hash.
    writeFile(m_strFile, "list");
    m_oCamera.setScheme(sim::EAuth::DigestWithAuthInt);
    EXPECT_EQ(post("/x").upload(m_strFile.c_str()), VELORAK_E_AUTH_FAILED);
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 1);
    EXPECT_EQ(post("/x").send(), 0) << "a body that is known is hashed";
}

TEST_F(Request, UnreadableUploadFailsWithoutARequest)
{
    EXPECT_EQ(post("/x").upload(m_strFile.c_str()), -1);
    EXPECT_EQ(post("/x").upload(m_oDir.path().c_str()), -1);
    // The nonce cache is empty, so any request sent would have been challenged.
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 0);
}

} // namespace
