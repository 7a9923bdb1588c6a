/*
 * Support for tests that watch a whole process: its log, threads, memory, limits and files. The
 * log is kept in file-scope state because the callback is a plain function; keepLine fills it from
 * whichever thread logs, and CLogCapture clears and reads it under the same mutex. The classes
 * undo in their destructors what their constructors set up, and the two log classes use the same
 * callback slot.
 */
#include "tests/support/helpers.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "base/bp_log.h"

namespace fs = std::filesystem;

namespace {

std::mutex s_oLogMutex; // guards s_strLog and s_lstWithControls
std::string s_strLog;
std::vector<std::string> s_lstWithControls;
std::atomic<void (*)(const char*)> s_pfnWatch = nullptr;

bool holdsControls(std::string_view svText)
{
    // The mask keeps a negative char within the range iscntrl accepts: -61 becomes 195.
    return std::any_of(svText.begin(), svText.end(), [](char c) { return iscntrl(c & 0xFF); });
}

int keepLine(int dwLevel, int, int, const char* pszFile, int, const char* pszMessage)
{
    {
        const std::lock_guard oLock(s_oLogMutex);
        s_strLog += std::to_string(dwLevel) + " " + pszFile + ": " + pszMessage + "\n";
        if (holdsControls(pszMessage))
            s_lstWithControls.emplace_back(pszMessage);
    }
    // Called after the lock is released, so a watcher may itself read the captured log without
    // deadlock.
    if (const auto pfnWatch = s_pfnWatch.load())
        pfnWatch(pszMessage);
    return 0;
}

// A figure that /proc/self/status gives in KiB, such as "VmSize:".
size_t statusBytes(const std::string& strName)
{
    // Reads word by word, so the figure is the word after the name: "VmSize: 2048 kB" gives
    // 2097152.
    std::ifstream oStatus("/proc/self/status");
    for (std::string strWord; oStatus >> strWord;)
        if (strWord == strName) {
            size_t uKib = 0;
            oStatus >> uKib;
            return uKib * 1024;
        }
    ADD_FAILURE() << "no " << strName << " in /proc/self/status";
    return 0;
}

size_t entryCount(const char* pszDirectory)
{
    // For /proc/self/fd the count includes the descriptor that the iterator itself holds open, so
    // compare two counts rather than rely on one.
    return std::distance(fs::directory_iterator(pszDirectory), {});
}

} // namespace

bool eventually(const std::function<bool()>& fnCondition, std::chrono::seconds tLimit)
{
    const auto tDeadline = std::chrono::steady_clock::now() + tLimit;
    // The condition is tested before the deadline, so it is tried at least once even with a limit
    // of zero.
    while (!fnCondition()) {
        if (std::chrono::steady_clock::now() > tDeadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void runTogether(size_t uCount, const std::function<void(size_t)>& fnWork)
{
    std::barrier oStart(static_cast<std::ptrdiff_t>(uCount));
    std::vector<std::thread> lstThreads;
    // i is captured by value because the loop goes on changing it; the barrier is captured by
    // reference and outlives the threads, which are joined below.
    for (size_t i = 0; i < uCount; ++i)
        lstThreads.emplace_back([&, i] {
            oStart.arrive_and_wait();
            fnWork(i);
        });
    for (std::thread& oThread : lstThreads)
        oThread.join();
}

void endsInTime(const std::function<void()>& fnWork, std::chrono::seconds tLimit)
{
    auto pbEnded = std::make_shared<std::atomic<bool>>(false);
    std::thread oWorker([fnWork, pbEnded] {
        fnWork();
        *pbEnded = true;
    });
    if (eventually([&] { return pbEnded->load(); }, tLimit)) {
        oWorker.join();
        return;
    }
    oWorker.detach();
    ADD_FAILURE() << "still under way after " << tLimit.count() << " s";
    // The hung worker may hold this mutex, so waiting for it could hang here too; the log is then
    // left out.
    if (std::unique_lock oLock(s_oLogMutex, std::try_to_lock); oLock)
        std::cerr << "The library's log:\n" << s_strLog;
    // _Exit runs no destructors and need not flush streams, so buffered output is flushed by hand.
    std::cout.flush();
    std::_Exit(EXIT_FAILURE);
}

std::string readFile(const fs::path& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ostringstream oBytes;
    oBytes << std::ifstream(path, std::ios::binary).rdbuf();
    return oBytes.str();
}

void writeFile(const fs::path& path, const std::string& strBytes)
{
    std::ofstream(path, std::ios::binary) << strBytes;
}

size_t threadCount()
{
    return entryCount("/proc/self/task");
}

size_t descriptorCount()
{
    return entryCount("/proc/self/fd");
}

size_t addressSpaceBytes()
{
    return statusBytes("VmSize:");
}

size_t residentBytes()
{
    return statusBytes("VmRSS:");
}

#ifdef VELORAK_TEST_SANITIZED
// Of the sanitizers' runtime, whose header not every compiler brings.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t allocatedBytes()
{
#ifdef VELORAK_TEST_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 stInfo = mallinfo2();
    // Large blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so
    // both are needed.
    return stInfo.uordblks + stInfo.hblkhd;
#endif
}

CLoweredLimit::CLoweredLimit(CResource eResource, rlim_t uSoft) : m_eResource(eResource)
{
    getrlimit(m_eResource, &m_stSaved);
    // The hard limit stays as it was, since an unprivileged process could not raise it again; the
    // destructor can thus restore the soft one.
    const rlimit stLowered = {uSoft, m_stSaved.rlim_max};
    EXPECT_EQ(setrlimit(m_eResource, &stLowered), 0);
}

CLoweredLimit::~CLoweredLimit()
{
    setrlimit(m_eResource, &m_stSaved);
}

CTempDir::CTempDir() : m_strPath(fs::temp_directory_path() / "velorak-XXXXXX")
{
    // mkdtemp replaces the X's in place, so m_strPath then holds the real name. If it fails, the
    // throw keeps the destructor from running.
    if (!mkdtemp(m_strPath.data()))
        throw std::system_error(errno, std::generic_category(), m_strPath);
}

CTempDir::~CTempDir()
{
    std::error_code oIgnored;
    fs::remove_all(m_strPath, oIgnored);
}

std::vector<std::string> CTempDir::names() const
{
    std::vector<std::string> lstNames;
    for (const fs::directory_entry& oEntry : fs::directory_iterator(m_strPath))
        lstNames.push_back(oEntry.path().filename());
    std::sort(lstNames.begin(), lstNames.end());
    return lstNames;
}

CLogCapture::CLogCapture()
{
    const std::lock_guard oLock(s_oLogMutex);
    s_strLog.clear();
    s_lstWithControls.clear();
    ns_QrnSDK::Set_WriteLogCallBack(keepLine);
}

CLogCapture::~CLogCapture()
{
    // Logging is detached before the text is printed, and the watcher is dropped so that it does
    // not reach into the next capture. The mutex is not held here, because text() locks it.
    ns_QrnSDK::Set_WriteLogCallBack(nullptr);
    s_pfnWatch = nullptr;
    if (testing::Test::HasFailure())
        std::cerr << "The library's log:\n" << text();
}

void CLogCapture::watch(void (*pfnWatch)(const char*))
{
    s_pfnWatch = pfnWatch;
}

std::string CLogCapture::text() const
{
    const std::lock_guard oLock(s_oLogMutex);
    return s_strLog;
}

std::vector<std::string> CLogCapture::withControls() const
{
    const std::lock_guard oLock(s_oLogMutex);
    return s_lstWithControls;
}

CLogFile::CLogFile()
{
    ns_QrnSDK::Set_WriteLogCallBack(nullptr);
    EXPECT_EQ(ns_QrnSDK::SetLogPath(m_oDir.path()), 0);
}

CLogFile::~CLogFile()
{
    ns_QrnSDK::SetLogPath("");
    ns_QrnSDK::comm_LogRelease();
    // The file can still be read here: m_oDir removes the directory only after this body.
    if (testing::Test::HasFailure())
        std::cerr << "The library's log file:\n" << text();
}

std::string CLogFile::text() const
{
    return readFile(m_oDir / "VELORAKSDK.log");
}

std::vector<std::string> CLogFile::withControls() const
{
    std::vector<std::string> lstLines;
    std::istringstream oText(text());
    // getline strips the newline alone, so a carriage return still counts as a control. "a\n\nb"
    // yields "a", "" and "b", of which the empty one is returned.
    for (std::string strLine; std::getline(oText, strLine);)
        if (strLine.empty() || holdsControls(strLine))
            lstLines.push_back(strLine);
    return lstLines;
}
