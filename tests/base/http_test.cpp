/*
 * Runs the transfer functions of CHttp against a simulated camera on loopback and checks three
 * things: the request that arrived, the text handed back and the return code. The fixture derives
 * from CHttp to call its functions directly, and turns the camera's authentication off unless a
 * test sets it again. A test first scripts the camera's answer, then makes the call, then takes
 * the recorded request. m_strOut is shared by the calls of a test, so what it held before a call
 * matters to what is expected after it.
 */
#include "base/http.h"

#include <fcntl.h>
#include <netinet/in.h>

#include "base/http_transfer.h"
#include "tests/support/fixtures.h"

namespace {

using namespace ns_QrnSDK;
using namespace testing;
using sim::tagAnswer;

class Http : public CSdkTest, protected CHttp
{
protected:
    Http() { m_oCamera.setScheme(sim::EAuth::None); }

    // Its line, the headers that differ from function to function, and its body.
    std::string takeRequest()
    {
        // The tests count on the camera's list being emptied here, so that the first entry belongs
        // to the latest call. at() throws when no request arrived, which fails the test.
        const sim::tagRequest stRequest = m_oCamera.takeRequests().at(0);
        std::string strText = stRequest.strMethod;
        for (const char* pszName : {"content-type", "authorization", "user-agent", "expect"})
            if (stRequest.mapHeaders.count(pszName))
                strText += " " + stRequest.header(pszName);
        return strText + " [" + stRequest.strBody + "]";
    }

    // The camera is a member of the base class, so it already has its port here. Below, m_oDir has
    // to stay ahead of m_strFile, whose initializer uses it.
    const std::string m_strUrl = "http://127.0.0.1:" + std::to_string(m_oCamera.port()) + "/x";
    const CTempDir m_oDir;
    const std::string m_strFile = m_oDir / "list.csv";
    std::string m_strOut;
};

TEST_F(Http, EachFunctionsRequestReplyTextAndFailureCode)
{
    const std::string strChallenge = "WWW-Authenticate: Digest last\r\n";
    // Of the three challenges the middle one is expected back: it replaces the Basic one before
    // it, and the one in lower case after it is not picked up.
    const tagAnswer stAnswer = tagAnswer::http(500, "reply",
                                               "WWW-Authenticate: Basic first\r\n" + strChallenge +
                                                   "www-authenticate: other case\r\n");
    m_oCamera.on("*", stAnswer);
    const std::string strBody = strChallenge + "reply";
    // Some functions hand back the raw answer with status line and headers, others the body alone;
    // in both cases the challenge is put in front.
    const std::string strWhole = strChallenge + stAnswer.strBytes;
    const std::string strHeader = "Authorization: me";

    const struct
    {
        std::function<int()> fnCall;
        const char* pszRequest;
        std::string strOut;
        // What the call returns once the camera is switched off. The two rows with 7 pass on
        // libcurl's own code for a connection that could not be made.
        int dwRefused = -1;
    } astCases[] = {
        // clang-format off
        {[&] { return httpGetByHeader(m_strUrl, strHeader, m_strOut); }, "GET application/json me []", strBody},
        {[&] { return httpPostAll(m_strUrl, strHeader, "b", m_strOut); }, "POST application/json me [b]", strWhole},
        {[&] { return httpPutAll(m_strUrl, "", "b", m_strOut); }, "PUT application/json [b]", strBody, 7},
        {[&] { return httpPutByHeader(m_strUrl, strHeader, m_strOut); }, "PUT application/json me []", strWhole},
        {[&] { return httpDeleteAll(m_strUrl, strHeader, "b", m_strOut); }, "DELETE application/json me [b]", strBody},
        {[&] { return httpGetFileByHeader(m_strUrl, strHeader, m_strFile.c_str(), m_strOut); }, "GET application/json me []", strChallenge},

        {[&] { return httpGetByHeaderWithTime(m_strUrl, strHeader, 9, m_strOut); }, "GET application/json me []", strBody},
        {[&] { return httpPostWithTime(m_strUrl, strHeader, "b", 9, m_strOut); }, "POST application/json me [b]", strWhole},
        {[&] { return httpPutWithTime(m_strUrl, strHeader, "b", 9, m_strOut); }, "PUT application/json me [b]", strBody},
        {[&] { return httpDeleteWithTime(m_strUrl, strHeader, "b", 9, m_strOut); }, "DELETE application/json me [b]", strBody},
        {[&] { return httpPutAllSetDiskMode(m_strUrl, strHeader, "b", m_strOut); }, "PUT application/json me [b]", strBody},
        {[&] { return httpPostAllByAuth(m_strUrl, "u:p", "b", m_strOut); }, "POST application/json Basic dTpw [b]", strWhole},
        {[&] { return httpPutAllByAuth(m_strUrl, nullptr, "b", m_strOut); }, "PUT application/json [b]", strBody},
        {[&] { return httpDeleteByHeader(m_strUrl, strHeader, m_strOut); }, "DELETE application/json me [ ]", strChallenge},

        {[&] { return httpGet(m_strUrl, m_strOut); }, "GET []", "old reply"},
        {[&] { return httpGetAll(m_strUrl, strHeader, "b", m_strOut); }, "POST application/json me [b]", "old reply"},
        {[&] { return httpGetByAuth(m_strUrl, "u:p", m_strOut); }, "GET Basic dTpw libcurl-agent/1.0 []", "old reply"},
        {[&] { return httpPostBody(m_strUrl, "b", m_strOut); }, "POST application/x-www-form-urlencoded [b]", "old reply"},
        {[&] { return httpPostBodyByAuth(m_strUrl, "u:p", "b", m_strOut); }, "POST application/x-www-form-urlencoded Basic dTpw [b]", "old reply"},
        {[&] { return httpPosts(m_strUrl, "b", nullptr, m_strOut); }, "POST application/x-www-form-urlencoded [b]", "old " + stAnswer.strBytes, 7},
        // clang-format on
    };
    for (const auto& stCase : astCases) {
        SCOPED_TRACE(&stCase - astCases);
        // Tells the functions that replace the output from those that append to it: the latter are
        // expected to give "old reply".
        m_strOut = "old ";
        // The answer is a 500, so a 0 here means that an exchange took place, whatever its status.
        ASSERT_EQ(stCase.fnCall(), 0);
        EXPECT_EQ(takeRequest(), stCase.pszRequest);
        EXPECT_EQ(m_strOut, stCase.strOut);
    }
    m_oCamera.switchOff();
    for (const auto& stCase : astCases)
        EXPECT_EQ(stCase.fnCall(), stCase.dwRefused) << &stCase - astCases;
}

TEST_F(Http, ReplyLongerThanFourMebibytesFailsAndIsNotKept)
{
    constexpr size_t kLimit = size_t{4} << 20;
    m_oCamera.on("*", tagAnswer::http(200, std::string(kLimit, 'x')));
    // A reply of exactly the limit is still accepted. It also leaves four mebibytes in m_strOut,
    // which the first failing call below must clear away.
    ASSERT_EQ(httpGetByHeader(m_strUrl, "", m_strOut), 0);
    EXPECT_EQ(m_strOut.size(), kLimit);

    const std::function<int()> afnCalls[] = {
        [&] { return httpGetByHeader(m_strUrl, "", m_strOut); },
        [&] { return httpPostAll(m_strUrl, "", "b", m_strOut); },
        [&] { return httpPutAll(m_strUrl, "", "b", m_strOut); },
        [&] { return httpPutByHeader(m_strUrl, "", m_strOut); },
        [&] { return httpDeleteAll(m_strUrl, "", "b", m_strOut); },
        [&] { return httpPostFileByForm(m_strUrl, "", m_strFile.c_str(), m_strOut); },
    };
    writeFile(m_strFile, "plate");
    // One answer is a single byte too long; the other has no end, so the call must break off by
    // itself.
    for (const tagAnswer& stAnswer :
         {tagAnswer::http(200, std::string(kLimit + 1, 'x')), tagAnswer::endless()}) {
        m_oCamera.on("*", stAnswer);
        for (const auto& fnCall : afnCalls) {
            SCOPED_TRACE(&fnCall - afnCalls);
            EXPECT_EQ(fnCall(), VELORAK_E_FAILED);
            EXPECT_THAT(m_strOut, SizeIs(Lt(1024)));
        }
    }
    EXPECT_FALSE(m_oLog.has("retcode : 28")) << "ended by its length, not by the time-out";
}

TEST_F(Http, TimeOutHasItsOwnCodeOnlyForSomeFunctions)
{
    m_oCamera.on("*", tagAnswer::stall());
    // Set so high that only the time of 1 passed to the next call can end it. httpGet takes no
    // time of its own, so the general one is shortened again before it.
    m_dwConnectTimeout = 3600;
    EXPECT_EQ(httpGetByHeaderWithTime(m_strUrl, "", 1, m_strOut), -1);
    shortenTimeout();
    EXPECT_EQ(httpGet(m_strUrl, m_strOut), VELORAK_E_TIMEOUT);
}

TEST_F(Http, GetByAuthTellsOfRefusedCredentials)
{
    // Replaces the scheme that the constructor set. The 401 becomes the return value here, whereas
    // httpGetByHeader returns 0 for the 401 in the next test.
    m_oCamera.setScheme(sim::EAuth::Basic);
    EXPECT_EQ(httpGetByAuth(m_strUrl, "admin:wrong", m_strOut), 401);
    EXPECT_EQ(httpGetByAuth(m_strUrl, "admin:open-sesame", m_strOut), 0);
}

TEST_F(Http, ChallengeIsKeptWholeWithinTheReplyBound)
{
    const std::string strLine = "WWW-Authenticate: Digest nonce=\"" + std::string(60000, 'n') + "\"\r\n";
    m_oCamera.on("*", tagAnswer::http(401, "body", strLine));
    ASSERT_EQ(httpGetByHeader(m_strUrl, "", m_strOut), 0);
    EXPECT_EQ(m_strOut, strLine + "body");

    // Together they are one byte more than the bound allows.
    m_oCamera.on("*", tagAnswer::http(401, std::string(kMaxReplyBytes - strLine.size() + 1, 'x'), strLine));
    // The challenge counts toward the same bound as the body: each would fit alone, but their sum
    // is kMaxReplyBytes + 1.
    EXPECT_EQ(httpGetByHeader(m_strUrl, "", m_strOut), VELORAK_E_FAILED);
}

TEST_F(Http, ConnectionIsNotInheritedByChildProcesses)
{
    // The camera's handler runs while the client's connection is still open, so the descriptor can
    // be looked up in the middle of the exchange.
    m_oCamera.on("*", [&](const sim::tagRequest&) {
        std::string strFlags;
        for (int fd = 0; fd < 256; ++fd) {
            sockaddr_in stPeer = {};
            socklen_t uSize = sizeof stPeer;
            // Only a connected socket has a peer, and only the client's end has the camera's port
            // as its peer; the camera's end sees the client's port. A second match would lengthen
            // the text and fail the comparison.
            if (getpeername(fd, reinterpret_cast<sockaddr*>(&stPeer), &uSize) == 0 &&
                ntohs(stPeer.sin_port) == m_oCamera.port())
                strFlags += fcntl(fd, F_GETFD) & FD_CLOEXEC ? "closed on exec" : "inherited";
        }
        return tagAnswer::http(200, strFlags);
    });
    ASSERT_EQ(httpGetByHeader(m_strUrl, "", m_strOut), 0);
    EXPECT_EQ(m_strOut, "closed on exec");
}

TEST_F(Http, TextIsEscapedForAUrl)
{
    std::string strText = "a b/\xC4~";
    EXPECT_EQ(httpGetEncode(strText), 0);
    // The slash is escaped too, so this suits a single part of a URL, not a whole one. '~' is
    // unreserved and stays.
    EXPECT_EQ(strText, "a%20b%2F%C4~");
}

TEST_F(Http, RawFilesMoveOnlyWithA200)
{
    writeFile(m_strFile, "old");
    EXPECT_EQ(httpGetFile(m_strUrl, m_strFile.c_str(), "u", "p"), -1);
    EXPECT_EQ(takeRequest(), "GET application/octet-stream []");
    EXPECT_EQ(httpPostFile(m_strUrl, m_strFile.c_str(), "u", "p"), -1);
    // The body is still "old", so the failed download before it did not touch the file.
    EXPECT_EQ(takeRequest(), "POST application/octet-stream [old]");

    m_oCamera.on("*", tagAnswer::http(200, "new"));
    EXPECT_EQ(httpGetFile(m_strUrl, m_strFile.c_str(), "u", "p"), 0);
    EXPECT_EQ(readFile(m_strFile), "new");
    EXPECT_EQ(httpPostFile(m_strUrl, m_strFile.c_str(), "u", "p"), 0);
    // A directory cannot be sent as a file, and the call fails although the camera would answer
    // with 200.
    EXPECT_EQ(httpPostFile(m_strUrl, m_oDir.path().c_str(), "u", "p"), -1);
}

TEST_F(Http, MimeUploadNamesItsPartAndTheStepThatFailed)
{
    m_strOut = "old";
    // The file does not exist yet, which comes to light only when the transfer runs.
    EXPECT_EQ(httpPostMimeAll(m_strUrl, "", m_strFile, m_strOut), -1);
    EXPECT_TRUE(m_oLog.has("httpPostMimeAll, curl_easy_perform fail"));
    writeFile(m_strFile, "plates");
    // libcurl refuses option strings of more than 8,000,000 bytes, so setting the URL fails before
    // anything is sent.
    EXPECT_EQ(httpPostMimeAll(std::string(9'000'000, 'x'), "", m_strFile, m_strOut), -1);
    EXPECT_TRUE(m_oLog.has("httpPostMimeAll, CURLOPT_URL fail"));
    // Neither failure changed the output.
    EXPECT_EQ(m_strOut, "old");

    ASSERT_EQ(httpPostMimeAll(m_strUrl, "Authorization: me", m_strFile, m_strOut), 0);
    EXPECT_THAT(
        takeRequest(),
        ContainsRegex(R"(^POST multipart/form-data.* me .*name="filename"; filename="list.csv".*plates)"));
    EXPECT_EQ(m_strOut, "No such resource");
}

} // namespace
