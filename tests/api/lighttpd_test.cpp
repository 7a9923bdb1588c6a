// Against a Digest implementation that is not ours: lighttpd authenticates, and passes on to the camera.
#include <spawn.h>
#include <sys/wait.h>

#include "base/http.h"
#include "base/text.h"
#include "tests/support/fixtures.h"

namespace {

using namespace ns_QrnSDK;
using namespace testing;

// The three placeholders are filled in order with the server's port, its document root and the
// camera's port. Each path requires a valid user, and whatever passes is handed to the camera.
constexpr char kConfig[] = R"(
    server.modules = ("mod_auth", "mod_authn_file", "mod_proxy")
    server.bind = "127.0.0.1"
    server.port = %d
    server.document-root = "%s"
    auth.backend = "plain"
    auth.backend.plain.userfile = server.document-root + "/users"
    auth.require = ("/" => ("method" => "digest", "realm" => "lane", "require" => "valid-user"))
    proxy.server = ("" => (("host" => "127.0.0.1", "port" => %d)))
)";

class Lighttpd : public CSdkTest
{
protected:
    void SetUp() override
    {
        // The camera asks for no credentials itself, so a login succeeds or fails by lighttpd's
        // check alone.
        m_oCamera.setScheme(sim::EAuth::None);
        std::string strConfig = m_oDir / "lighttpd.conf";
        writeFile(strConfig, formatText(kConfig, m_wPort, m_oDir.path().c_str(), m_oCamera.port()));
        writeFile(m_oDir / "users", "admin:open-sesame\n");

        // Should this process die, the server leaves after an idle minute.
        const char* apszArguments[] = {"lighttpd", "-D", "-i", "60", "-f", strConfig.c_str(), nullptr};
        // With -D the server stays in the foreground, so the process started here is the one that
        // TearDown kills and reaps.
        ASSERT_EQ(posix_spawnp(&m_hServer, "lighttpd", nullptr, nullptr, const_cast<char**>(apszArguments),
                               environ),
                  0)
            << "lighttpd is not on the PATH";
        std::string strReply;
        // Waits until the server accepts connections. Its refusal of this request without
        // credentials is enough, and nothing of it reaches the camera.
        ASSERT_TRUE(eventually(
            [&] { return CHttp::httpGet(formatText("http://127.0.0.1:%d/", m_wPort), strReply) == 0; }));
    }

    void TearDown() override
    {
        // With a process number of 0, kill would signal the test's own process group.
        if (m_hServer > 0 && kill(m_hServer, SIGKILL) == 0)
            waitpid(m_hServer, nullptr, 0);
    }

    void* loginWith(const char* pszPassword) const
    {
        tagVELORAKDeviceInfo stInfo;
        return VELORAK_Login("127.0.0.1", static_cast<int16_t>(m_wPort), "admin", pszPassword, &stInfo);
    }

private:
    const CTempDir m_oDir;
    const uint16_t m_wPort = sim::CCamera().port(); // free again
    pid_t m_hServer = 0;
};

TEST_F(Lighttpd, OnlyTheRightPasswordReachesTheGate)
{
    EXPECT_EQ(outcome(loginWith("wrong")), VELORAK_E_BAD_RESPONSE) << "its refusal is no LAPI response";

    void* lpUserID = loginWith("open-sesame");
    ASSERT_EQ(outcome(lpUserID), 0);
    EXPECT_EQ(outcome(VELORAK_GateControl(lpUserID, 1)), 0);
    EXPECT_EQ(outcome(VELORAK_Trigger(lpUserID)), 0);
    EXPECT_EQ(outcome(VELORAK_Logout(lpUserID)), 0);
    // Covers both logins. The list starts with the login that had the right password, so nothing
    // of the wrong one got past lighttpd.
    EXPECT_THAT(takeLines(m_oCamera), ElementsAre(EndsWith("/Login"), EndsWith("/DeviceBasicInfo"),
                                                  EndsWith("/RSA"), EndsWith("/Subscription"),
                                                  EndsWith("/GateControl"), EndsWith("?IA_TRIGGER_FORMAL"),
                                                  EndsWith("/Subscription/7"), EndsWith("/Logout")));
}

} // namespace
