/*
 * Tests the logger from the file rotator up to the host's callback: where lines go, how files are
 * rotated, and how messages are limited, masked and delivered. Path, limits, switch and callback
 * are state of the whole process, so the fixture puts them back after each test. Tests that need
 * no file catch the text with CLogCapture, where a line reads as level, source file and message.
 * The last test ends its thread inside the callback, and therefore runs each case in a child
 * process.
 */
#include <pthread.h>
#include <sys/resource.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

#include <atomic>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "VELORAKSDK.h"
#include "base/bp_log.h"
#include "base/bp_log_rate.h"
#include "base/bp_log_rotator.h"
#include "base/jmutex.h"
#include "base/text.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/helpers.h"

namespace {

using namespace ns_QrnSDK;
using namespace testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class Log : public Test
{
protected:
    // The body runs before m_oDir is destroyed, so the log leaves the directory before the
    // directory goes.
    ~Log() override
    {
        SetLogPath("");
        comm_LogRelease();
        SetWriteLogFlag(true);
        VELORAK_ConfigLogFile(5 * 1024 * 1024, 1);
    }

    // With a limit of one byte every line but the first starts a new file.
    void writeRotating(int dwCount, std::initializer_list<const char*> lstLines)
    {
        FileRotator oRotator(1, (m_oDir / "a.log").c_str(), dwCount);
        ASSERT_TRUE(oRotator.Open());
        for (const char* pszLine : lstLines)
            ASSERT_EQ(oRotator.Write(kLogInfo, 0, kLogModule, "f.cpp", 1, pszLine), 0);
    }

    CTempDir m_oDir;
};

TEST_F(Log, LinesGoToTheDirectoryThatWasSet)
{
    ASSERT_TRUE(VELORAK_SetLogPath((m_oDir / "logs").c_str()));
    // A missing last directory is created, but not its parents. The refused path does not replace
    // the one before, where the line below still arrives.
    EXPECT_FALSE(VELORAK_SetLogPath((m_oDir / "no/parent").c_str()));
    LOG_INFO("lane %d", 4);

    EXPECT_THAT(readFile(m_oDir / "logs/VELORAKSDK.log"),
                ContainsRegex(R"(\[[0-9]{4}-[0-9]{2}-[0-9]{2} ([0-9]{2}:){3}[0-9]{6}\] \[id:355\] )"
                              R"(\[thr:-?[0-9]+\]\[log_test\.cpp:[0-9]+\] lane 4)"
                              "\n$"));
}

TEST_F(Log, RotationUsesFreeNamesFirstAndThenReplacesInTurn)
{
    // With a0.log and a1.log taken, "one" must move to the free a2.log. After that no name is free
    // and "two" replaces a0.log, while a1.log keeps its text.
    writeFile(m_oDir / "a0.log", "earlier");
    writeFile(m_oDir / "a1.log", "earlier");
    writeRotating(3, {"one", "two", "three"});

    EXPECT_THAT(readFile(m_oDir / "a2.log"), AllOf(StartsWith("["), EndsWith(" one\n")));
    EXPECT_THAT(readFile(m_oDir / "a0.log"), EndsWith(" two\n"));
    EXPECT_EQ(readFile(m_oDir / "a1.log"), "earlier");
    EXPECT_THAT(readFile(m_oDir / "a.log"),
                AllOf(StartsWith("VELSDK-VERSION:L64V306P01D241129\n"), EndsWith(" three\n")));

    // All names are taken now, and a.log is already past the limit, so each of the four lines
    // moves a file aside. Four moves over three names go round once and return to a0.log, which
    // ends up with "6".
    writeRotating(3, {"4", "5", "6", "7"});
    EXPECT_THAT(readFile(m_oDir / "a0.log"), EndsWith(" 6\n"));
    EXPECT_THAT(m_oDir.names(), ElementsAre("a.log", "a0.log", "a1.log", "a2.log"));
}

TEST_F(Log, CopiesAreNumberedAsWideAsTheirCountNeeds)
{
    writeRotating(10, {"one", "two"});
    // Ten copies need the digits 0 to 9, but the eleventh would be number 10, so a count of 11
    // makes the numbers two digits wide. One line is enough here, since the file left by the first
    // rotator is already full.
    writeRotating(11, {"three"});
    EXPECT_THAT(m_oDir.names(), ElementsAre("a.log", "a0.log", "a00.log"));
}

TEST_F(Log, VanishedFileComesBackWithOrWithoutADirectory)
{
    for (const std::string& strDir : {std::string(), m_oDir.path()}) {
        FileRotator oRotator(1000, "", 1);
        oRotator.SetLogPath(m_oDir / "a.log", strDir);
        ASSERT_TRUE(oRotator.Open());
        // Removes the file, and in the second round its directory too, while the rotator has it
        // open. Write must notice this, since writing to an unlinked file succeeds and the line
        // would be lost.
        fs::remove_all(strDir.empty() ? m_oDir / "a.log" : strDir);

        EXPECT_EQ(oRotator.Write(kLogInfo, 0, kLogModule, "f.cpp", 1, "again"), 0);
        EXPECT_THAT(readFile(m_oDir / "a.log"), AllOf(StartsWith("["), EndsWith(" again\n")));
    }
}

TEST_F(Log, FileThatCannotBeMovedIsAppendedTo)
{
    // A directory with something in it cannot be replaced by a rename, and with a count of 1 there
    // is no other name to use.
    fs::create_directories(m_oDir / "a0.log/taken");
    writeRotating(1, {"one", "two"});
    EXPECT_THAT(readFile(m_oDir / "a.log"), AllOf(StartsWith("["), HasSubstr(" one\n"), EndsWith(" two\n")));
}

TEST_F(Log, LoggingResumesAfterAMomentWithoutDescriptors)
{
    ASSERT_TRUE(VELORAK_SetLogPath(m_oDir.path().c_str()));
    // A limit of one byte makes each later line rotate, and so open a new file.
    ASSERT_TRUE(VELORAK_ConfigLogFile(1, 1));
    LOG_INFO("one");
    rlimit stLimit = {};
    getrlimit(RLIMIT_NOFILE, &stLimit);
    // A soft limit of 0 stops new descriptors from being opened but leaves the open ones working.
    // "lost" therefore fails while rotating, and "three" must open the file again by itself.
    const rlimit stNone = {0, stLimit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &stNone), 0);
    LOG_INFO("lost");
    setrlimit(RLIMIT_NOFILE, &stLimit);
    LOG_INFO("three");

    EXPECT_THAT(readFile(m_oDir / "VELORAKSDK0.log"), EndsWith(" one\n"));
    EXPECT_THAT(readFile(m_oDir / "VELORAKSDK.log"), EndsWith(" three\n"));
}

TEST_F(Log, WordingGetsEachValueAndAPercentSign)
{
    const CLogCapture oLog;
    const CLogWording<2, true> oWording = "%d%% of %s at %p, not %s";
    int dwWhere = 0;
    // The two texts come after the other values in the call, although the wording uses the first
    // of them before the pointer.
    logWorded(tagLogSite::here(), oWording, 50, &dwWhere, "one", "two");
    EXPECT_TRUE(
        oLog.has(formatText("log_test.cpp: 50%% of one at %p, not two", static_cast<void*>(&dwWhere))))
        << oLog.text();
}

TEST_F(Log, ThreadsLoseNoLineToRotation)
{
    ASSERT_TRUE(VELORAK_SetLogPath(m_oDir.path().c_str()));
    // The limits must leave room for all 800 lines, as a replaced copy would take its lines with
    // it. The check for more than ten files shows that rotation did happen while the threads
    // wrote.
    ASSERT_TRUE(VELORAK_ConfigLogFile(4096, 100));
    std::thread aoWriters[4];
    for (std::thread& oWriter : aoWriters)
        oWriter = std::thread([] {
            for (int i = 0; i < 200; ++i)
                LOG_INFO("#");
        });
    for (std::thread& oWriter : aoWriters)
        oWriter.join();

    std::string strAll;
    for (const std::string& strName : m_oDir.names())
        strAll += readFile(m_oDir / strName);
    EXPECT_GT(m_oDir.names().size(), 10U);
    EXPECT_EQ(std::count(strAll.begin(), strAll.end(), '#'), 800);
}

// Three lines at once, then one each half second, for each peer.
TEST_F(Log, PeersEventsAreWrittenWholeWithinTheirRateAndTheRestCounted)
{
    const CLogCapture oLog;
    // Three lines to spare at first and two more each second. Times are handed in with the event,
    // so the test does not have to sleep.
    CPeerLogRate oRate(3, 2);
    const CClock::time_point t0 = CClock::now();
    const auto event = [&](const std::string& strPeer, std::chrono::milliseconds tAfter, int dwLines) {
        const CPeerLogScope oEvent(oRate, strPeer, t0 + tAfter);
        for (int i = 0; i < dwLines; ++i)
            LOG_INFO("%s%d", strPeer.c_str(), i);
    };
    const auto note = [](const char* pszPeer, int dwLeftOut) {
        return "4 bp_log.cpp: Log lines of " + std::string(pszPeer) +
               " left out, past its rate: " + std::to_string(dwLeftOut) + "\n";
    };
    // Followed for A: two lines of three leave 1; the second event may begin with that 1, is
    // written whole and leaves -1; the next line is left out. At 500 ms one line is earned, which
    // makes 0, so two more are left out. At 1000 ms there is 1 again, and the note reports 1 + 2 =
    // 3 before the line.
    const struct
    {
        const char* pszPeer;
        std::chrono::milliseconds tAfter;
        int dwLines;
        std::string strWritten;
    } astEvents[] = {
        {"A", 0ms, 2, "2 log_test.cpp: A0\n2 log_test.cpp: A1\n"},
        {"A", 0ms, 2, "2 log_test.cpp: A0\n2 log_test.cpp: A1\n"}, // its last line to spare begins it
        {"A", 0ms, 1, ""},
        {"B", 0ms, 1, "2 log_test.cpp: B0\n"},
        {"A", 500ms, 2, ""}, // which paid for the second event's last line
        {"A", 1000ms, 1, note("A", 3) + "2 log_test.cpp: A0\n"},
        {"A", 1000ms, 1, ""},
        {"B", 1000ms, 0, ""},
    };
    for (const auto& [pszPeer, tAfter, dwLines, strWritten] : astEvents) {
        SCOPED_TRACE(std::string(pszPeer) + " after " + std::to_string(tAfter.count()) + " ms");
        const size_t uBefore = oLog.text().size();
        event(pszPeer, tAfter, dwLines);
        EXPECT_EQ(oLog.text().substr(uBefore), strWritten);
    }
    LOG_INFO("outside");

    // Many peers that come and go are forgotten, but not what one of them is owed.
    for (int i = 0; i < 1000; ++i)
        event("P" + std::to_string(i), 1000ms, 0);
    const size_t uBefore = oLog.text().size();
    // The thousand other peers must not push out A's entry, which still owes a note for the second
    // line at 1000 ms.
    event("A", 10s, 1);
    EXPECT_EQ(oLog.text().substr(uBefore), note("A", 1) + "2 log_test.cpp: A0\n");

    // Without memory for a new peer's entry, its lines are written as they come.
    const std::string strNewcomer = "C";
    std::optional<CPeerLogScope> oEvent;
    {
        const CFailingAllocation oFailing(0);
        // Only building the scope lacks memory. The optional keeps it alive past the block, so the
        // lines below are logged under it with memory available again.
        oEvent.emplace(oRate, strNewcomer, t0);
        EXPECT_TRUE(oFailing.failed());
    }
    for (int i = 0; i < 5; ++i)
        LOG_INFO("C%d", i);
    EXPECT_THAT(oLog.text(), HasSubstr("C4"));
}

TEST_F(Log, CallbackReplacesTheFileAndGetsTheMessageCut)
{
    ASSERT_TRUE(VELORAK_SetLogPath(m_oDir.path().c_str()));
    const CLogCapture oLog;
    LOG_ERROR("%s", std::string(600, '#').c_str());

    // 510 of the 600 characters are kept.
    EXPECT_EQ(oLog.text(), "4 log_test.cpp: " + std::string(510, '#') + "\n");
    EXPECT_THAT(readFile(m_oDir / "VELORAKSDK.log"), Not(HasSubstr("#")));
}

// Not a local of the test, because the callback is a lambda without captures and could not reach
// it.
CRWLock s_oSharedLock;

TEST_F(Log, CallbackRunsOutsideTheLocksOfItsThreadAndGetsEveryLineInOrder)
{
    const CLogCapture oLog;
    // As a call of the library would, it takes the lock that its line was written under.
    CLogCapture::watch([](const char* pszMessage) {
        // Only "one" leads to another line; answering each line with a new one would never end.
        if (strcmp(pszMessage, "one") == 0) {
            const CWriteGuard oGuard(s_oSharedLock);
            LOG_INFO("from the callback");
        }
    });
    {
        // The callback takes this same lock, so it would deadlock if it ran before this guard is
        // gone.
        const CWriteGuard oOuter(s_oSharedLock);
        LOG_INFO("one");
        {
            JMutex oMutex;
            oMutex.Init();
            // Released before the outer guard, and that must not start the delivery: the thread
            // still holds a lock.
            const CMutexGuard oInner(oMutex);
            LOG_INFO("two");
        }
        EXPECT_EQ(oLog.text(), "");
    }
    LOG_INFO("three");

    // The callback's own line was logged while "one" was being delivered, yet it comes after
    // "two", which was already waiting.
    EXPECT_EQ(oLog.text(), "2 log_test.cpp: one\n2 log_test.cpp: two\n2 log_test.cpp: from the callback\n"
                           "2 log_test.cpp: three\n");
}

TEST_F(Log, SwitchAndZeroLimitsSilenceIt)
{
    const CLogCapture oLog;
    // Each row silences the log by one setting alone: a size of 0, a count of 0, or the switch.
    for (const auto& [dwSize, dwCount, bOn] : {std::tuple{0, 1, 1}, {1000, 0, 1}, {1000, 1, 0}}) {
        ASSERT_TRUE(VELORAK_ConfigLogFile(dwSize, dwCount));
        ASSERT_TRUE(VELORAK_SetWriteLogFlag(bOn));
        LOG_ERROR("unheard");
    }
    ASSERT_TRUE(VELORAK_SetWriteLogFlag(2));
    LOG_ERROR("audible");

    EXPECT_THAT(oLog.text(), AllOf(Not(HasSubstr("unheard")), HasSubstr("audible")));
}

TEST_F(Log, SecretsAreMasked)
{
    // Places the secret across the cut at 510 characters: 495 and the seven of "PIN":" make 502,
    // so eight characters of the value would remain. They must be masked although the closing
    // quote is gone.
    const std::string strPadding(495, '.');
    // The other rows vary the quoting: header style, JSON, JSON escaped once or more, and XML
    // entities. Names that merely contain a known one, such as SPIN and PINS, stay as they are.
    const std::pair<std::string, std::string> astCases[] = {
        {R"(nonce="n", response="0123abcd", qop=auth)", R"(nonce="n", response="***", qop=auth)"},
        {"Authorization: Basic YWRtaW46eA==, url", "Authorization: Basic ***, url"},
        {"{\"PIN\":\t\"se\\\"cret\",\"pin\" : 123456}", "{\"PIN\":\t\"***\",\"pin\" : ***}"},
        {strPadding + R"("PIN":"cut-in-the-middle")", strPadding + R"("PIN":"***)"},
        {R"(Basic realm="r" response : "PIN")", R"(Basic realm="r" response : "PIN")"},
        {R"(\\\"PIN\\\": \\\"a\\\\\\\"b\\\\\\\\\\\", "x")", R"(\\\"PIN\\\": \\\"***\\\", "x")"},
        {strPadding + R"(\"PIN\":\"cut-in-the-middle\")", strPadding + R"(\"PIN\":\"***)"},
        {R"(SPIN: "1", PINS="2", pszPlatePassword : (nil), PIN=3)",
         R"(SPIN: "1", PINS="2", pszPlatePassword : (nil), PIN=3)"},
        {R"(<a PlatePassword="cGxh" b=&quot;PIN&quot;:&quot;1234&quot;>)",
         R"(<a PlatePassword="***" b=&quot;PIN&quot;:&quot;***&quot;>)"},
    };
    for (const auto& [strMessage, strLogged] : astCases) {
        const CLogCapture oLog;
        LOG_INFO("%s", strMessage.c_str());
        EXPECT_EQ(oLog.text(), "2 log_test.cpp: " + strLogged + "\n");
    }
}

TEST_F(Log, PeerTextIsEscapedAndCutBetweenEscapes)
{
    // The length of 13 is given because the text contains a zero byte. In the second row each byte
    // becomes four characters; 127 escapes make 508, and the cut falls between two escapes, never
    // inside one.
    const std::pair<std::string, std::string> astCases[] = {
        {std::string("a\r\nb\tc\0d\x1b\x7f\xe4\xba\xac", 13), R"(a\r\nb\tc\x00d\x1B\x7F)"
                                                              "\xe4\xba\xac"},
        {std::string(300, '\x01'),
         [] {
             std::string strEscapes;
             for (int i = 0; i < 127; ++i)
                 strEscapes += R"(\x01)";
             return strEscapes;
         }()},
    };
    for (const auto& [strSent, strQuoted] : astCases)
        EXPECT_EQ(CPeerText(strSent).c_str(), strQuoted);
    EXPECT_STREQ(CPeerText(static_cast<const char*>(nullptr)).c_str(), "(null)");
}

// A callback that an unwind kept from running gets the lines with the thread's next one, in their order.
TEST_F(Log, LinesThatAnExceptionKeptBackComeFirst)
{
    const CLogCapture oLog;
    static std::atomic<bool> s_bDuringUnwind = false;
    CLogCapture::watch(
        [](const char*) { s_bDuringUnwind = s_bDuringUnwind || std::uncaught_exceptions() > 0; });
    try {
        const CWriteGuard oGuard(s_oSharedLock);
        LOG_INFO("one");
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
        // The guard has been released by the unwind at this point, but that release must not have
        // called the host.
        EXPECT_EQ(oLog.text(), "");
    }
    LOG_INFO("two");

    EXPECT_EQ(oLog.text(), "2 log_test.cpp: one\n2 log_test.cpp: two\n");
    EXPECT_FALSE(s_bDuringUnwind);
}

// How the host ends the thread in its log callback, on the line that s_pszEndOn names.
enum class EEnding
{
    Exit,
    Cancel,
};
// Globals, because the callback is a plain function that is given nothing but the message.
std::atomic<const char*> s_pszEndOn = nullptr;
std::atomic<EEnding> s_eEnding = EEnding::Exit;

void endOnTheLine(const char* pszMessage)
{
    if (strcmp(pszMessage, s_pszEndOn) != 0)
        return;
    if (s_eEnding == EEnding::Exit)
        pthread_exit(nullptr);
    // This only requests the cancellation; it takes effect at pthread_testcancel below.
    pthread_cancel(pthread_self());
#ifdef __SANITIZE_ADDRESS__
    // As before a call that does not return: the unwind starts in the C library, which would leave the
    // guards of the frames it passes for the sanitizer to trip over later.
    __asan_handle_no_return();
#endif
    pthread_testcancel();
}

// The exit status of the process: 0 when the thread unwound and the library then served another call.
[[noreturn]] void endThreadInTheCallback(const char* pszLine, EEnding eEnding, void (*pfnCall)())
{
    s_pszEndOn = pszLine;
    s_eEnding = eEnding;
    // Comes before the callback is set, so that the first Init cannot end this thread by its own
    // lines.
    const bool bInit = VELORAK_Init();
    const CLogCapture oLog;
    CLogCapture::watch(endOnTheLine);
    bool bUsable = false;
    // A lock left held by the ended thread would block the calls after the join for good, so the
    // whole run has a time limit.
    endsInTime([&] {
        pthread_t hThread = {};
        pthread_create(
            &hThread, nullptr,
            [](void* pCall) -> void* {
                // The call travels as the thread's argument, and returning it marks a normal end.
                // A thread that exits gives null and a cancelled one PTHREAD_CANCELED, so the
                // comparison after the join tells whether it was ended.
                reinterpret_cast<void (*)()>(pCall)();
                return pCall; // not when the thread was ended on its line
            },
            reinterpret_cast<void*>(pfnCall));
        void* pReturn = nullptr;
        pthread_join(hThread, &pReturn);
        // Each takes the lock that Init's line was held under.
        bUsable = pReturn != reinterpret_cast<void*>(pfnCall) && VELORAK_Cleanup() && VELORAK_Init() &&
                  VELORAK_Cleanup();
    });
    // Leaves without running destructors or exit handlers, so the status depends only on the two
    // results.
    std::_Exit(bInit && bUsable ? 0 : 1);
}

TEST(LogCallback, ThreadEndedOrCancelledOnAnyLineUnwinds)
{
    // Makes gtest start the test program anew for each case instead of continuing from a fork of
    // this process, which may hold threads and locks of earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::tuple<const char*, void (*)()> astLines[] = {
        // Held until Init lets go of its lock.
        {"VELORAKSDK init already exists.", [] { VELORAK_Init(); }},
        // Handed over at once.
        {"VELORAK_GateControl. Not find the device userID : 0x1",
         [] { VELORAK_GateControl(reinterpret_cast<void*>(1), 1); }},
    };
    for (const auto& [pszLine, pfnCall] : astLines)
        for (const EEnding eEnding : {EEnding::Exit, EEnding::Cancel})
            EXPECT_EXIT(endThreadInTheCallback(pszLine, eEnding, pfnCall), ExitedWithCode(0), "")
                << pszLine << (eEnding == EEnding::Exit ? ", pthread_exit" : ", pthread_cancel");
}

} // namespace
