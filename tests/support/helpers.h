#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// For a test that needs a fixed port, interfaces or broadcasts. tests/support/isolate keeps the ports that
// tests name from sockets that ask for any port.
#define REQUIRE_OWN_NETWORK()                                                                                \
    if (!getenv("VELORAK_OWN_NETWORK"))                                                                      \
    GTEST_SKIP() << "needs a network namespace: run it through ctest, on a machine that allows 'unshare -rn'"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELORAK_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELORAK_TEST_SANITIZED 1
#endif
#endif

// For a test that lowers the process's address space: the sanitizers reserve terabytes for their shadow.
#ifdef VELORAK_TEST_SANITIZED
#define REQUIRE_UNSANITIZED()                                                                                \
    GTEST_SKIP() << "the sanitizers' shadow memory outgrows any lowered address space"
#else
#define REQUIRE_UNSANITIZED() static_cast<void>(0)
#endif

// Whether the condition came true. The limit is there to end a failing test, not to measure.
bool eventually(const std::function<bool()>& fnCondition,
                std::chrono::seconds tLimit = std::chrono::seconds(30));

// Runs fnWork(i) for i from 0 to uCount - 1, each on a thread of its own, all released at once, and waits for
// all of them.
void runTogether(size_t uCount, const std::function<void(size_t)>& fnWork);

// Runs fnWork on a thread of its own. If it has not ended within the limit, the test fails and the process
// ends at once: what hangs holds what all that follows would wait for.
void endsInTime(const std::function<void()>& fnWork, std::chrono::seconds tLimit = std::chrono::seconds(30));

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& strBytes);

size_t threadCount();
size_t descriptorCount();
// The address space that the process has reserved, whether or not it has touched it.
size_t addressSpaceBytes();
// What malloc has handed out to all threads and not had back, as a sanitizer that owns malloc counts it.
size_t allocatedBytes();
// The memory of the process that is resident.
size_t residentBytes();

// A soft limit of the process, lowered while it lives. A test that builds one runs in a process of its own.
class CLoweredLimit
{
public:
    using CResource = decltype(RLIMIT_AS);

    CLoweredLimit(CResource eResource, rlim_t uSoft);
    ~CLoweredLimit();
    CLoweredLimit(const CLoweredLimit&) = delete;
    CLoweredLimit& operator=(const CLoweredLimit&) = delete;

private:
    const CResource m_eResource;
    rlimit m_stSaved = {};
};

// An empty directory that is removed with all that it holds.
class CTempDir
{
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& path() const { return m_strPath; }
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }
    // Sorted.
    std::vector<std::string> names() const;

private:
    std::string m_strPath;
};

// Takes the library's log while it lives, and prints it when the test has failed.
class CLogCapture
{
public:
    CLogCapture();
    ~CLogCapture();
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // Lines of the form "level file: message".
    std::string text() const;
    // Shows each message to pfnWatch as it is logged, on the thread that logs it, until the next call.
    static void watch(void (*pfnWatch)(const char* pszMessage));
    bool has(const std::string& strPart) const { return text().find(strPart) != std::string::npos; }
    // The messages that hold a control character, with which a peer could end a line or forge another.
    std::vector<std::string> withControls() const;
};

// Has the library write its log to VELORAKSDK.log in a directory of its own while it lives, as it does when
// no callback is set; the log goes nowhere else until a CLogCapture is made again.
class CLogFile
{
public:
    CLogFile();
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    std::string text() const;
    // The lines that hold a control character other than their end, and the empty ones, which a message that
    // ended its own line left.
    std::vector<std::string> withControls() const;

private:
    CTempDir m_oDir;
};
