/*
 * Logs in to simulated cameras and checks three things: the requests that arrive, the code that
 * each call ends with, and what the log shows. The fixture holds one camera and a V30 login record
 * that matches its account, and many tests add cameras of their own. A test first changes how the
 * camera authenticates or answers, then makes the calls and compares the camera's record with the
 * route constants below. Taking requests or challenge counts from a camera also clears them, so a
 * check covers just what came after the last take.
 */
#include <netinet/in.h>
#include <sys/socket.h>

#include "base/bp_log.h"
#include "base/handles.h"
#include "base/text.h"
#include "tests/support/fixtures.h"

namespace {

using namespace ns_QrnSDK;
using namespace testing;
using sim::tagAnswer;

const std::string kLogin = "PUT /LAPI/V1.0/System/Security/Login";
const std::string kInfo = "GET /LAPI/V1.0/Channel/0/System/DeviceBasicInfo";
const std::string kKey = "GET /LAPI/V1.1/System/Security/RSA";
// Asked for when kKey is refused. The table of failing steps refuses kKey for this reason.
const std::string kOlderKey = "GET /LAPI/V1.0/System/Security/RSA";
const std::string kSubscribe = "POST /LAPI/V1.0/System/Event/Subscription";
const std::string kCancel = "DELETE /LAPI/V1.0/System/Event/Subscription/7";
const std::string kLogout = "PUT /LAPI/V1.0/System/Security/Logout";

// The exact text of a login request, tabs and line breaks included, since tests compare it whole.
// One address type serves both addresses: 0 in the IPv4 tests and 1 in the IPv6 test. The local
// address is that of the library's end of the connection.
std::string loginBody(const char* pszLocal, const sim::CCamera& oCamera, int dwAddressType)
{
    return formatText("{\n\t\"LocalAddress\":\t{\n\t\t\"Address\":\t\"%s\",\n\t\t\"AddressType\":\t%d\n\t},\n"
                      "\t\"ServerPort\":\t%d,\n"
                      "\t\"ServerAddress\":\t{\n\t\t\"Address\":\t\"%s\",\n\t\t\"AddressType\":\t%d\n\t}\n}",
                      pszLocal, dwAddressType, oCamera.port(), oCamera.address().c_str(), dwAddressType);
}

int32_t onlineFlag(void* lpUserID)
{
    // Neither 0 nor 1, so a call that succeeds without writing the flag shows up in the
    // comparison.
    int32_t dwOnline = -1;
    EXPECT_TRUE(VELORAK_CheckIsOnline(lpUserID, &dwOnline));
    return dwOnline;
}

class Login : public CSdkTest
{
protected:
    // Fills the record with the same account that loginAs is usually given, so a test need only
    // change the field it is about.
    Login()
    {
        copyText(m_stLogin.szIPAddr, m_oCamera.address());
        m_stLogin.dwPort = m_oCamera.port();
        copyText(m_stLogin.szUserName, "admin");
        copyText(m_stLogin.szPassword, "open-sesame");
        m_stLogin.dwLoginProto = VELORAK_LOGIN_PROTO_LAPI;
    }

    void* loginAs(const char* pszUser, const char* pszPassword)
    {
        tagVELORAKDeviceInfo stInfo;
        // The port parameter is a signed 16-bit value, whereas the V30 record takes the port as it
        // is.
        return VELORAK_Login("127.0.0.1", static_cast<int16_t>(m_oCamera.port()), pszUser, pszPassword,
                             &stInfo);
    }
    void* loginV30() { return VELORAK_Login_V30(&m_stLogin, &m_stLockout); }

    tagstVELORAKDeviceLoginInfo m_stLogin = {};
    // Stays at -1 in both fields unless a login writes to it, which is how a test tells that no
    // lock-out was reported.
    tagstVELORAKSELogInfo m_stLockout = {-1, -1};
};

TEST_F(Login, OpensASessionAndLogoutEndsIt)
{
    void* lpUserID = login(m_oCamera);
    ASSERT_EQ(outcome(lpUserID), 0);
    EXPECT_THAT(takeWire(m_oCamera), ElementsAre(kLogin + " " + loginBody("127.0.0.1", m_oCamera, 0), kInfo,
                                                 kKey, StartsWith(kSubscribe)));
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 2) << "the login's own, and the key's";
    EXPECT_EQ(onlineFlag(lpUserID), 1);

    EXPECT_TRUE(VELORAK_Logout(lpUserID));
    // The two calls report an ended handle with different codes: a command finds no device, and a
    // second logout finds no user.
    EXPECT_EQ(outcome(VELORAK_GateControl(lpUserID, 1)), VELORAK_E_DEVICE_NOT_FOUND);
    EXPECT_EQ(outcome(VELORAK_Logout(lpUserID)), VELORAK_E_USERID_NOT_FOUND);
    EXPECT_THAT(takeWire(m_oCamera), ElementsAre(kCancel + "  ", kLogout + "  "));
}

TEST_F(Login, ChallengeIsReadInEachFormThatHttpAllows)
{
    // What the camera takes, its realm and nonce, and the challenge it sends in which {n} stands for its
    // nonce; an empty one is the camera's usual.
    const std::tuple<sim::EAuth, std::string, std::string, std::string> astCases[] = {
        {sim::EAuth::Digest, "lane-camera", "5f3a9c01",
         R"(Digest realm="lane-camera", nonce="{n}", qop=auth)"},
        {sim::EAuth::Digest, "lane-camera", "5f3a9c01",
         R"(Digest qop=auth, realm="lane-camera", nonce="{n}")"},
        {sim::EAuth::Digest, "lane-camera", "5f3a9c01",
         R"(digest REALM = "lane-camera" ,NONCE={n},, Qop = "auth",algorithm=md5)"},
        {sim::EAuth::Digest, "nonce, qop", "5f3a9c01",
         R"(Digest realm="nonce, qop", qop="auth", nonce="{n}")"},
        {sim::EAuth::Digest, R"(lane "qop=auth-int" \ nonce="x")", "5f3a9c01",
         R"(Digest realm="lane \"qop=auth-int\" \\ nonce=\"x\"", nonce="{n}", qop="auth")"},
        {sim::EAuth::Digest, "lane-camera", "5f3a9c01",
         R"(Basic realm="Digest", Digest realm="lane-camera", nonce="{n}", qop="auth", Negotiate a1b2==)"},
        {sim::EAuth::Digest, "lane-camera", "5f3a9c01",
         R"(Digest realm="other", nonce="x", algorithm=SHA-256, qop="auth", Digest realm="lane-camera", nonce="{n}", qop="auth")"},
        {sim::EAuth::Digest, "lane-camera", "5f3a9c01",
         R"(Digest realm="lane-camera", nonce="{n}", qop="auth-int, auth")"},
        {sim::EAuth::DigestWithQopList, "lane-camera", "5f3a9c01", ""},
        {sim::EAuth::DigestWithAuthInt, "lane-camera", "5f3a9c01", ""},
        {sim::EAuth::DigestWithoutQop, "lane-camera", "5f3a9c01", "Digest realm=lane-camera, nonce={n}"},
        {sim::EAuth::Digest, "lane-camera", std::string(1100, 'n'), ""},
    };
    // Each form has to serve twice: for the login, and later when the camera changes its nonce in
    // the middle of the session.
    for (const auto& [eScheme, strRealm, strNonce, strForm] : astCases) {
        SCOPED_TRACE(strForm.empty() ? "scheme " + std::to_string(static_cast<int>(eScheme)) : strForm);
        sim::CCamera oCamera;
        // Gives the camera a new nonce and puts it into the challenge where {n} stands. An empty
        // form has no {n} and stays empty, which leaves the wording to the camera.
        const auto challengeWith = [&](const std::string& strNewNonce) {
            std::string strChallenge = strForm;
            if (const size_t uAt = strChallenge.find("{n}"); uAt != std::string::npos)
                strChallenge.replace(uAt, 3, strNewNonce);
            oCamera.setAuthenticator({eScheme, "admin", "open-sesame", strRealm, strNewNonce, strChallenge});
        };
        challengeWith(strNonce);
        void* lpUserID = login(oCamera);
        ASSERT_EQ(outcome(lpUserID), 0);
        // Drops the login's own challenges, so that the next count is that of the gate command
        // alone.
        oCamera.takeChallengeCount();
        EXPECT_EQ(outcome(VELORAK_GateControl(lpUserID, 1)), 0);
        EXPECT_EQ(oCamera.takeChallengeCount(), 0) << "the login's nonce serves the next request";

        // The session still holds the old nonce, such as 5f3a9c01 where the camera now wants
        // 5f3a9c012. The gate command is refused once, answers the new challenge and succeeds,
        // hence a count of exactly one.
        challengeWith(strNonce + "2");
        EXPECT_EQ(outcome(VELORAK_GateControl(lpUserID, 1)), 0);
        EXPECT_EQ(oCamera.takeChallengeCount(), 1);
        EXPECT_TRUE(VELORAK_Logout(lpUserID));
    }
}

TEST_F(Login, ChallengeThatCannotBeAnsweredFailsWithoutAResponse)
{
    // A response that the device cannot check would count against the account, and one that carried a
    // control character back could end its header and add one of its own. Each challenge meets the login,
    // then a request of a session whose nonce has gone stale: libcurl fails a reply with a NUL in a header.
    const std::string kRest = R"(nonce="5f3a9c01", qop="auth")";
    // The code beside each challenge is that of the gate command in the second half; the login
    // ends with an authentication failure in each case. The realm with a NUL is built with its
    // length, 24, because a string made from the bare literal would end at the NUL. The last row
    // offers two challenges, one with an algorithm that is not supported and one with a control
    // character, so neither can be used.
    const std::pair<std::string, int> astCases[] = {
        {R"(Digest realm="lane-camera", nonce="5f3a9c01", qop="auth-conf")", VELORAK_E_AUTH_FAILED},
        {"Digest realm=\"cam\rX-Injected: 1\", " + kRest, VELORAK_E_AUTH_FAILED},
        {"Digest realm=\"cam\x1b[2J\a\", " + kRest, VELORAK_E_AUTH_FAILED},
        {"Digest realm=\"cam\x01\x7f\", " + kRest, VELORAK_E_AUTH_FAILED},
        {std::string("Digest realm=\"cam\0era\", ", 24) + kRest, VELORAK_E_FAILED},
        {"Digest realm=\"lane-camera\", nonce=\"5f3a\r9c01\", qop=\"auth\"", VELORAK_E_AUTH_FAILED},
        {"Digest realm=\"lane-camera\", opaque=\"\x1b\", " + kRest, VELORAK_E_AUTH_FAILED},
        {R"(Digest realm="lane-camera", algorithm=SHA-256, )" + kRest, VELORAK_E_AUTH_FAILED},
        {R"(Digest realm="lane-camera", algorithm="MD5-sess", )" + kRest, VELORAK_E_AUTH_FAILED},
        {R"(Digest realm="lane-camera", algorithm=rot13, )" + kRest, VELORAK_E_AUTH_FAILED},
        {R"(Digest realm="lane-camera", algorithm=SHA-256, )" + kRest +
             ", Digest realm=\"lane\rcamera\", algorithm=MD5, " + kRest,
         VELORAK_E_AUTH_FAILED},
    };
    for (const auto& [strChallenge, dwRequestOutcome] : astCases) {
        SCOPED_TRACE(CPeerText(strChallenge).c_str());
        const CLogCapture oLog;
        sim::CCamera oCamera;
        oCamera.setAuthenticator(
            {sim::EAuth::Digest, "admin", "open-sesame", "lane-camera", "5f3a9c01", strChallenge});
        EXPECT_EQ(outcome(login(oCamera)), VELORAK_E_AUTH_FAILED);
        EXPECT_EQ(oCamera.requestsReceived(), 1) << "the request for the challenge alone";
        EXPECT_TRUE(oLog.has("Http Authentication mode not supported, retcode: 11201"));

        // Back to the default account and a usable challenge, so that a session with a valid nonce
        // exists before the bad challenge returns.
        oCamera.setAuthenticator({});
        void* lpUserID = login(oCamera);
        ASSERT_EQ(outcome(lpUserID), 0);
        // The nonce "changed" makes the one that the session holds stale, so the next request
        // meets the bad challenge.
        oCamera.setAuthenticator(
            {sim::EAuth::Digest, "admin", "open-sesame", "lane-camera", "changed", strChallenge});
        // Read before the command, because the camera's total already includes the login.
        const int dwReceived = oCamera.requestsReceived();
        EXPECT_EQ(outcome(VELORAK_GateControl(lpUserID, 1)), dwRequestOutcome);
        EXPECT_EQ(oCamera.requestsReceived(), dwReceived + 1) << "the request with the stale nonce alone";
        EXPECT_TRUE(VELORAK_Logout(lpUserID));
        // The log quotes parts of these challenges, and no control character from them may get
        // into it unescaped.
        EXPECT_THAT(oLog.withControls(), IsEmpty());
    }
}

// The login answers Digest alone. A device that asks for credentials in another way, or names no nonce,
// would otherwise get the login without any, and could answer it as it liked.
TEST_F(Login, LoginChallengeThatTheLoginCannotAnswerFailsWithNothingMoreSent)
{
    // The body of a granted login. It comes even with status 401, so a login that looked at the
    // body alone would take itself for accepted.
    const std::string kGranted = sim::envelope(R"({"Session":1001})");
    const std::pair<int, std::string> astCases[] = {
        {401, "WWW-Authenticate: Basic realm=\"lane-camera\"\r\n"},
        {401, "WWW-Authenticate:\r\n"},
        {401, "WWW-Authenticate: Digest\r\n"},
        {401, "WWW-Authenticate: Digest realm=\"lane-camera\", qop=\"auth\"\r\n"},
        {401, "WWW-Authenticate: Digest realm=\"lane-camera\", nonce=\"\", qop=\"auth\"\r\n"},
        {401, "WWW-Authenticate: Negotiate a1b2==\r\n"},
        {401, ""},
        {200, ""},
    };
    for (const auto& [dwStatus, strChallenge] : astCases) {
        SCOPED_TRACE(std::to_string(dwStatus) + " " + CPeerText(strChallenge).c_str());
        sim::CCamera oCamera;
        oCamera.setScheme(sim::EAuth::None);
        // The first answer meets the request for the challenge. The second would grant a login
        // sent without credentials, and in the 401 cases the count of one request shows that it
        // was never fetched.
        oCamera.answerNext(tagAnswer::http(dwStatus, kGranted, strChallenge));
        oCamera.answerNext(tagAnswer::http(200, kGranted));
        void* lpUserID = login(oCamera);
        if (dwStatus == 200) {
            // A device that asks for none is logged in without.
            ASSERT_EQ(outcome(lpUserID), 0);
            // The second request is the login itself, and it carries no credentials because none
            // were asked for.
            EXPECT_EQ(oCamera.takeRequests().at(1).header("authorization"), "");
            EXPECT_TRUE(VELORAK_Logout(lpUserID));
            continue;
        }
        EXPECT_EQ(outcome(lpUserID), VELORAK_E_AUTH_FAILED);
        EXPECT_EQ(oCamera.requestsReceived(), 1) << "the request for the challenge alone";
    }
}

TEST_F(Login, ReplyLongerThanFourMebibytesFailsTheLoginAndTheRequest)
{
    // A JSON string of 5 << 20 = 5242880 characters, above the limit of 4194304 bytes.
    const sim::tagAnswer stLong = sim::success('"' + std::string(size_t{5} << 20, 'x') + '"');
    m_oCamera.answerNext(stLong);
    EXPECT_EQ(outcome(login(m_oCamera)), VELORAK_E_FAILED);

    void* lpUserID = login(m_oCamera);
    ASSERT_EQ(outcome(lpUserID), 0);
    m_oCamera.answerNext(stLong);
    EXPECT_EQ(outcome(VELORAK_GateControl(lpUserID, 1)), VELORAK_E_FAILED);
}

TEST_F(Login, EqualLoginsShareOneHandle)
{
    // Without authentication the logins with another user or password succeed too, so they can be
    // compared by their handles.
    m_oCamera.setScheme(sim::EAuth::None);
    void* lpUserID = loginAs("admin", "open-sesame");
    m_oCamera.takeRequests();
    EXPECT_EQ(loginAs("admin", "open-sesame"), lpUserID);
    EXPECT_EQ(loginV30(), lpUserID);
    // Equal logins, V30 among them, are answered from the existing session without a request.
    EXPECT_THAT(takeLines(m_oCamera), IsEmpty());

    const sim::CCamera oOther;
    for (void* lpOther : {loginAs("admin", "other"), loginAs("other", "open-sesame"), login(oOther)})
        EXPECT_THAT(lpOther, AllOf(NotNull(), Ne(lpUserID)));
    // Logins are not counted: three returned this handle, yet the first logout ends it and the
    // second fails.
    EXPECT_TRUE(VELORAK_Logout(lpUserID));
    EXPECT_FALSE(VELORAK_Logout(lpUserID));
}

TEST_F(Login, LoginAtTheAddressOfAnotherDeviceWarnsThatItsEventsGoThere)
{
    void* lpFirst = login(m_oCamera);
    const sim::CCamera oElsewhere("127.0.0.2");
    ASSERT_THAT(login(oElsewhere), NotNull());
    EXPECT_FALSE(m_oLog.has("Login warning"));

    const sim::CCamera oNeighbour;
    copyText(m_stLogin.szIPAddr, oNeighbour.address());
    m_stLogin.dwPort = oNeighbour.port();
    // Both kinds of login have to write the same warning.
    const std::function<void*()> afnLogins[] = {[&] { return login(oNeighbour); },
                                                [&] { return loginV30(); }};
    for (const auto& fnLogin : afnLogins) {
        void* lpSecond = fnLogin();
        ASSERT_THAT(lpSecond, AllOf(NotNull(), Ne(lpFirst)));
        EXPECT_TRUE(
            m_oLog.has(formatText("Login warning, IP : 127.0.0.1, port : %d, userID : %p. Its events go "
                                  "to userID : %p, logged in earlier at port : %d",
                                  oNeighbour.port(), lpSecond, lpFirst, m_oCamera.port())));
        // Ended before the next turn, because an equal login would return this handle and write no
        // new line.
        EXPECT_TRUE(VELORAK_Logout(lpSecond));
    }
}

// The log callback below captures nothing and reaches the camera and its result through these.
const sim::CCamera* s_pCamera = nullptr;
std::atomic<bool> s_bNestedTried = false;
std::atomic<int> s_dwNested = 0;

TEST_F(Login, EqualLoginFromItsOwnLogLineFailsAtOnce)
{
    s_pCamera = &m_oCamera;
    s_bNestedTried = false;
    CLogCapture::watch([](const char* pszMessage) {
        // The exchange lets just the first matching line start a nested login, whose own lines
        // therefore cannot start another.
        if (strstr(pszMessage, "versionType") && !s_bNestedTried.exchange(true))
            s_dwNested = outcome(login(*s_pCamera));
    });
    void* lpUserID = nullptr;
    // The outer login cannot go on until its log line is written. A nested login that waited for
    // it would never return, so the whole runs under a time limit.
    endsInTime([&] { lpUserID = login(m_oCamera); });
    EXPECT_EQ(s_dwNested, VELORAK_E_FAILED);
    EXPECT_THAT(lpUserID, NotNull());
    // The refused nested login did no harm: the session of the outer one is there and is shared as
    // usual.
    EXPECT_EQ(login(m_oCamera), lpUserID);
}

// Passed through the signed parameter, 50080 arrives as -15456, and the request must still name
// 50080. The V30 record carries the port unchanged and has to lead to the same handle.
TEST_F(Login, PortAbove32767IsUnsigned)
{
    REQUIRE_OWN_NETWORK();
    sim::CCamera oCamera("127.0.0.2", 50080);
    void* lpUserID = login(oCamera);
    ASSERT_EQ(outcome(lpUserID), 0);
    EXPECT_EQ(oCamera.takeRequests().at(0).strBody, loginBody("127.0.0.1", oCamera, 0));

    copyText(m_stLogin.szIPAddr, oCamera.address());
    m_stLogin.dwPort = 50080;
    EXPECT_EQ(loginV30(), lpUserID);
}

TEST_F(Login, WorksOverIpv6)
{
    REQUIRE_OWN_NETWORK();
    sim::CCamera oCamera("::1");
    void* lpUserID = login(oCamera);
    ASSERT_EQ(outcome(lpUserID), 0);
    EXPECT_EQ(oCamera.takeRequests().at(0).strBody, loginBody("::1", oCamera, 1));
    EXPECT_TRUE(VELORAK_GateControl(lpUserID, 1));
}

TEST_F(Login, BadArgumentsSendNothing)
{
    EXPECT_EQ(outcome(loginAs("", "p")), VELORAK_E_INVALID_PARAM);
    // Stays set for the rest of the test. An unknown protocol has a code of its own rather than
    // that of an invalid parameter.
    m_stLogin.dwLoginProto = 2;
    EXPECT_EQ(outcome(loginV30()), VELORAK_E_CREATE_DEVICE_FAILED);
    EXPECT_EQ(outcome(loginAs("admin", nullptr)), VELORAK_E_INVALID_PARAM);
    EXPECT_EQ(loginAs(nullptr, "p"), nullptr);
    EXPECT_EQ(VELORAK_Login("127.0.0.1", m_oCamera.port(), "admin", "p", nullptr), nullptr);
    EXPECT_EQ(VELORAK_Login_V30(&m_stLogin, nullptr), nullptr);
    // This camera challenges a request without credentials, so a count of zero means that no login
    // got as far as sending one.
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 0);
}

TEST_F(Login, WrongPasswordIsTriedOnceAndTellsOfTheLockOut)
{
    EXPECT_EQ(outcome(loginAs("admin", "wrong")), VELORAK_E_AUTH_FAILED);
    EXPECT_EQ(m_oCamera.takeChallengeCount(), 2) << "the request for the challenge, and the one try";

    // A refusal that arrives with status 200. Its lock-out count is not taken over, so the record
    // still holds -1 in both fields.
    m_oCamera.answerNext(tagAnswer::http(200, sim::envelope(R"({"RemainLockTimes":1})", 9)));
    EXPECT_EQ(outcome(loginV30()), 9);
    EXPECT_THAT(m_stLockout, FieldsAre(-1, -1));

    copyText(m_stLogin.szPassword, "wrong");
    EXPECT_EQ(outcome(loginV30()), VELORAK_E_AUTH_FAILED);
    // Here the camera refused the password itself, and the numbers from that refusal have been
    // written to the record.
    EXPECT_THAT(m_stLockout, FieldsAre(4, 300));
}

TEST_F(Login, EachStepFailsWithItsOwnCodeOrIsPassedOver)
{
    // The rows in which the camera stalls last as long as the library's time-out.
    shortenTimeout();
    // A login that fails once its session is open closes it, or each attempt would leave one more.
    const std::tuple<std::string, tagAnswer, int, bool> astCases[] = {
        {kLogin, tagAnswer::stall(), 28, false},
        {kLogin, tagAnswer::http(200, "rubbish"), VELORAK_E_BAD_RESPONSE, false},
        {kInfo, tagAnswer::hangUp(), VELORAK_E_REQUEST_FAILED, true},
        {kInfo, sim::refusal(9), 9, true},
        {kInfo, sim::success("[1,2]"), 0, false},
        {kOlderKey, tagAnswer::stall(), VELORAK_E_TIMEOUT, true},
        {kOlderKey, tagAnswer::hangUp(), 0, false},
        {kSubscribe, sim::refusal(9), 9, true},
    };
    // A row names the route that misbehaves, its answer, the code expected of the login, and
    // whether a logout must be the last request. With kInfo refused by 9, the login returns 9 and
    // logs out. With kOlderKey hung up, it goes on without the key and returns 0, so the session
    // stays open.
    for (const auto& [strRoute, stAnswer, dwExpected, bClosed] : astCases) {
        sim::CCamera oCamera;
        // Makes the login ask for the key by the older route too. The two rows about that route
        // would not reach it otherwise.
        oCamera.on(kKey, sim::refusal(1));
        oCamera.on(strRoute, stAnswer);
        void* lpUserID = login(oCamera);
        EXPECT_EQ(outcome(lpUserID), dwExpected) << strRoute << " " << stAnswer.strBytes;
        // False for two kinds of row: those where no session was opened, and those where the login
        // succeeded and its session is still open.
        EXPECT_EQ(takeLines(oCamera).back() == kLogout, bClosed) << strRoute << " " << stAnswer.strBytes;
        // Ends the session of the rows that succeeded. In the others the handle is null and the
        // result does not matter.
        VELORAK_Logout(lpUserID);
    }

    // A camera that cannot be reached has its own code, and the failure does not stand in the way
    // of a later login to the same address.
    m_oCamera.switchOff();
    EXPECT_EQ(outcome(login(m_oCamera)), VELORAK_E_CONNECT_FAILED);
    m_oCamera.switchOn();
    EXPECT_EQ(outcome(login(m_oCamera)), 0);
}

TEST_F(Login, FailureLineHidesTheDigestResponseAndEscapesTheChallenge)
{
    // A quoted string may hold a tab, so that challenge is answered, and the line quotes it.
    m_oCamera.setAuthenticator({sim::EAuth::Digest, "admin", "open-sesame", "lane\tcamera"});
    // Hangs up on the login that carries the credentials, so the line about the failure has a
    // Digest header to quote.
    m_oCamera.on(kLogin, tagAnswer::hangUp());
    // The doubled backslash matches a backslash followed by a t: the tab has to appear in its
    // escaped form. The response has to be replaced by asterisks.
    const std::string kLine =
        R"(Login, Http Put login fail, .* realm="lane\\tcamera", .* response="\*\*\*", qop)";

    ASSERT_EQ(login(m_oCamera), nullptr);
    EXPECT_THAT(m_oLog.text(), ContainsRegex(kLine));
    EXPECT_THAT(m_oLog.withControls(), IsEmpty());
    EXPECT_FALSE(m_oLog.has("open-sesame"));

    // The log callback and the log file are separate outputs, so the same line is checked in the
    // file as well.
    const CLogFile oFile;
    ASSERT_EQ(login(m_oCamera), nullptr);
    EXPECT_THAT(oFile.text(), ContainsRegex(kLine));
    EXPECT_THAT(oFile.withControls(), IsEmpty());
}

// For users other than admin, a refused subscription fails the V30 login, which then closes its
// session, but not the plain login. For admin it fails the plain login too, as the table of
// failing steps shows.
TEST_F(Login, RefusedSubscriptionFailsOtherUsersOnlyInV30AndIsNeverCancelled)
{
    m_oCamera.setAuthenticator({sim::EAuth::Digest, "guard"});
    m_oCamera.on(kSubscribe, sim::refusal(9));
    copyText(m_stLogin.szUserName, "guard");
    // The one DELETE request that the library sends here would be the cancellation of a
    // subscription.
    const auto noCancellation = Not(Contains(StartsWith("DELETE ")));

    EXPECT_EQ(outcome(loginV30()), 9);
    const std::vector<std::string> lstV30 = takeLines(m_oCamera);
    EXPECT_EQ(lstV30.back(), kLogout);
    EXPECT_THAT(lstV30, noCancellation);

    // Each logged in without events: what holds none cancels none.
    const std::function<void(void*)> afLater[] = {
        [](void* lpUserID) { static_cast<CVELORAKice*>(lpUserID)->reNew_V30(); }, // subscribes again
        [](void* lpUserID) { EXPECT_TRUE(VELORAK_Unsubscribe(lpUserID)); },
        [](void*) {},
    };
    for (const auto& fnLater : afLater) {
        void* lpUserID = login(m_oCamera);
        ASSERT_EQ(outcome(lpUserID), 0);
        fnLater(lpUserID);
        EXPECT_TRUE(VELORAK_Logout(lpUserID));
        EXPECT_THAT(takeLines(m_oCamera), AllOf(Contains(kLogout), noCancellation));
    }
}

TEST_F(Login, V30ReadsFullFieldsSkipsTheKeyAndStartsOffline)
{
    // Fills both fields to the last byte and leaves no terminator, so they must be read by their
    // size. The camera expects exactly 132 and 128 characters; one more or one fewer would fail
    // the login.
    memset(m_stLogin.szUserName, 'u', sizeof m_stLogin.szUserName);
    memset(m_stLogin.szPassword, 'p', sizeof m_stLogin.szPassword);
    m_oCamera.setAuthenticator({sim::EAuth::Digest, std::string(132, 'u'), std::string(128, 'p')});

    void* lpUserID = loginV30();
    ASSERT_EQ(outcome(lpUserID), 0);
    EXPECT_EQ(onlineFlag(lpUserID), 0);
    // No request for the key, unlike the plain login. The online flag differs as well: 0 here and
    // 1 there.
    EXPECT_THAT(takeLines(m_oCamera), ElementsAre(kLogin, kInfo, kSubscribe));
}

TEST_F(Login, PassesByAProxyThatTheEnvironmentNames)
{
    // Bound but not listening, so that a connection to it is refused.
    const CDescriptor oNobody(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in stLoopback = {};
    stLoopback.sin_family = AF_INET;
    stLoopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t dwSize = sizeof stLoopback;
    ASSERT_EQ(bind(oNobody.get(), reinterpret_cast<const sockaddr*>(&stLoopback), dwSize), 0);
    // The port was bound as 0, so the system chose one, and this reads it back for the proxy's
    // address.
    ASSERT_EQ(getsockname(oNobody.get(), reinterpret_cast<sockaddr*>(&stLoopback), &dwSize), 0);
    const std::string strProxy = formatText("http://127.0.0.1:%d", ntohs(stLoopback.sin_port));
    // libcurl takes a proxy from these variables. Should the library follow one of them, its
    // requests would go to the refusing port and the login would fail.
    for (const char* pszName : {"http_proxy", "all_proxy", "ALL_PROXY"})
        setenv(pszName, strProxy.c_str(), 1);
    // Either could exempt the loopback from the proxy, and the test would then pass without
    // proving anything.
    for (const char* pszName : {"no_proxy", "NO_PROXY"})
        unsetenv(pszName);

    void* lpUserID = login(m_oCamera);
    EXPECT_EQ(outcome(lpUserID), 0);
    EXPECT_EQ(outcome(VELORAK_GateControl(lpUserID, 1)), 0);
}

// Each device has a thread of its own, so that its stack sets how many devices a process can hold.
TEST_F(Login, TwoHundredFiftySixDevicesAreKeptAliveWithinTwoGibibytes)
{
    REQUIRE_UNSANITIZED();
    constexpr size_t kDevices = 256;
    sim::CCamera oEveryAddress("0.0.0.0"); // so that each device has an address of its own on the loopback
    const sim::tagAuthenticator stAccount = oEveryAddress.authenticator();
    ASSERT_TRUE(VELORAK_SetKeepAliveParam(1, 3));
    // RLIMIT_AS counts address space that is reserved as well as used, so each thread's whole
    // stack counts. Shared among 256 devices, 2 GiB leaves 8 MiB for each, and the rest of the
    // process has to fit in as well.
    const CLoweredLimit oLimit(RLIMIT_AS, rlim_t{2} << 30);

    for (size_t i = 0; i < kDevices; ++i) {
        const std::string strAddress = formatText("127.1.%zu.%zu", i / 200, i % 200 + 1);
        tagVELORAKDeviceInfo stInfo;
        ASSERT_EQ(outcome(VELORAK_Login(strAddress.c_str(), static_cast<int16_t>(oEveryAddress.port()),
                                        stAccount.strUser.c_str(), stAccount.strPassword.c_str(), &stInfo)),
                  0)
            << i << " devices logged in";
    }
    oEveryAddress.takeRequests();
    size_t uKeptAlive = 0;
    // Each look takes the requests away, so the count is carried from one look to the next. It has
    // to reach 512, which is two for each device on average.
    EXPECT_TRUE(eventually([&] {
        for (const sim::tagRequest& stRequest : oEveryAddress.takeRequests())
            uKeptAlive += stRequest.line() == "PUT /LAPI/V1.0/System/Security/KeepAlive";
        return uKeptAlive >= 2 * kDevices;
    }));
    EXPECT_FALSE(m_oLog.has("out of memory"));
}

TEST_F(Login, LogoutSucceedsWithoutTheDevice)
{
    void* lpUserID = login(m_oCamera);
    m_oCamera.switchOff();
    // Neither the cancellation nor the logout request can be delivered, yet the handle is given up
    // and the call succeeds.
    EXPECT_TRUE(VELORAK_Logout(lpUserID));
}

} // namespace
