#include "base/bp_log.h"

#include <cxxabi.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <utility>

#include "base/bp_log_mask.h"
#include "base/bp_log_rate.h"
#include "base/bp_log_rotator.h"
#include "base/bp_system.h"
#include "base/immortal.h"
#include "base/jmutex.h"
#include "base/text.h"

namespace ns_QrnSDK {
namespace {

std::atomic<int> sm_MaxLogFileSize = 5 * 1024 * 1024;
std::atomic<int> sm_MaxLogFileNum = 1;
std::atomic<bool> s_bWriteLogFlag = true;
std::atomic<VELORAK_WriteLogCallBack_PF> sm_pfnWriteLog = nullptr;

struct tagLogFile
{
    tagLogFile() { s_LogMutex.Init(); }

    JMutex s_LogMutex; // guards all below
    std::string sm_LogName;
    std::string sm_LogPath;
    std::unique_ptr<FileRotator> s_poLogger;

    std::string fullPath() const
    {
        const std::string strName = sm_LogName.empty() ? kDefaultLogName : sm_LogName;
        return sm_LogPath.empty() ? strName : sm_LogPath + "/" + strName;
    }

    int open()
    {
        if (s_poLogger)
            return 0;
        auto poLogger =
            std::make_unique<FileRotator>(sm_MaxLogFileSize, fullPath().c_str(), sm_MaxLogFileNum);
        if (!poLogger->Open())
            return -1;
        s_poLogger = std::move(poLogger);
        return 0;
    }
};

tagLogFile& logFile()
{
    static CImmortal<tagLogFile> s_stLogFile;
    return *s_stLogFile;
}

// A line for the application's callback that waits until its thread may call it.
struct tagHeldLine
{
    int dwLevel;
    int dwModule;
    std::string strFile;
    int dwLine;
    std::string strMessage;
};

// The calling thread's lines that wait. A callback that called the library inside a lock of its thread would
// take that lock again, or others out of their order, so the lines wait for the last lock to be released;
// and those that the callback's own calls write wait for it to return. A lock released while an exception
// unwinds leaves them to the thread's next line, since a host that ended the thread in the callback then
// would end the process. The queue is a plain pointer, so that no thread has a destructor to run, and is
// freed once it has been delivered.
thread_local int t_dwLocksHeld = 0;
thread_local bool t_bInCallback = false;
thread_local bool t_bEnded = false; // by the host, in the callback
thread_local std::deque<tagHeldLine>* t_plstHeld = nullptr;

// The runtime hands a cancellation to its handler as a null reference, at which the sanitizer would stop.
__attribute__((no_sanitize("null"))) void deliver(int dwLevel, int dwModule, const char* pszFile, int dwLine,
                                                  const char* pszMessage)
{
    try {
        if (const VELORAK_WriteLogCallBack_PF pfnWriteLog = sm_pfnWriteLog)
            pfnWriteLog(dwLevel, 0, dwModule, pszFile, dwLine, pszMessage);
        else
            comm_writeLog(dwLevel, 0, dwModule, pszFile, dwLine, pszMessage);
    } catch (const abi::__forced_unwind&) {
        // The thread unwinds to its end: what it still had to say, or says on the way, goes with it.
        t_bEnded = true;
        delete std::exchange(t_plstHeld, nullptr);
        throw;
    } catch (...) {
        // Failures are reported through the log, so its own have nowhere to go.
    }
}

// Hands over this thread's lines that wait, including those that the callback adds on the way.
void deliverHeld()
{
    t_bInCallback = true;
    while (t_plstHeld && !t_plstHeld->empty()) {
        const tagHeldLine stLine = std::move(t_plstHeld->front());
        t_plstHeld->pop_front();
        deliver(stLine.dwLevel, stLine.dwModule, stLine.strFile.c_str(), stLine.dwLine,
                stLine.strMessage.c_str());
    }
    delete std::exchange(t_plstHeld, nullptr);
    t_bInCallback = false;
}

} // namespace

void noteLockTaken()
{
    ++t_dwLocksHeld;
}

void noteLockReleased()
{
    if (--t_dwLocksHeld == 0 && t_plstHeld && !t_bInCallback && std::uncaught_exceptions() == 0)
        deliverHeld();
}

const char* tagLogSite::fileName() const
{
    const char* pszSlash = strrchr(pszPath, '/');
    return pszSlash ? pszSlash + 1 : pszPath;
}

void Log_WriteLog(int dwLevel, const char* pszFile, int dwLine, int dwModule, const char* pszFormat, ...)
{
    if (!s_bWriteLogFlag || sm_MaxLogFileSize == 0 || sm_MaxLogFileNum == 0)
        return;
    const auto noteLeftOut = [](const std::string& strPeer, size_t uLeftOut) {
        LOG_ERROR("Log lines of %s left out, past its rate: %zu", CPeerText(strPeer).c_str(), uLeftOut);
    };
    if (!CPeerLogScope::admitLine(noteLeftOut))
        return;

    char szMessage[kLogMessageSize] = "";
    va_list args;
    va_start(args, pszFormat);
    const int dwFull = vsnprintf(szMessage, sizeof szMessage, pszFormat, args);
    va_end(args);
    size_t uLength = strlen(szMessage);
    if (dwFull > 0 && static_cast<size_t>(dwFull) > uLength)
        uLength = CPeerText::lengthBeforeHalvedEscape(szMessage, uLength);
    // The file ends each line itself, and the callback's message has no line end.
    while (uLength > 0 && (szMessage[uLength - 1] == '\n' || szMessage[uLength - 1] == '\r'))
        --uLength;
    szMessage[uLength] = '\0';
    maskSecrets(szMessage);

    if (!sm_pfnWriteLog) {
        deliver(dwLevel, dwModule, pszFile, dwLine, szMessage);
    } else if (t_bEnded) {
        return;
    } else if (t_dwLocksHeld > 0 || t_bInCallback || t_plstHeld) {
        try {
            if (!t_plstHeld)
                t_plstHeld = new std::deque<tagHeldLine>;
            t_plstHeld->push_back({dwLevel, dwModule, pszFile, dwLine, szMessage});
        } catch (const std::bad_alloc&) {
            // Without memory to keep it, the line is lost.
        }
        if (t_dwLocksHeld == 0 && !t_bInCallback)
            deliverHeld(); // behind those that an unwind left
    } else {
        t_bInCallback = true;
        deliver(dwLevel, dwModule, pszFile, dwLine, szMessage);
        t_bInCallback = false;
        deliverHeld();
    }
}

// CLogWording has let only these conversions through, and no %s beyond the texts.
void logWordedText(tagLogSite stSite, const char* pszWording, int dwCode, const void* pPointer,
                   const char* const* ppszTexts)
{
    std::string strLine;
    for (const char* pc = pszWording; *pc; ++pc) {
        if (*pc != '%' || !pc[1]) {
            strLine += *pc;
            continue;
        }
        switch (*++pc) {
        case 'd':
            strLine += std::to_string(dwCode);
            break;
        case 'p':
            strLine += formatText("%p", pPointer);
            break;
        case 's':
            // The texts are values, among them replies, and never wording.
            if (*ppszTexts)
                strLine += CPeerText(*ppszTexts++).c_str();
            break;
        default:
            strLine += '%';
        }
    }
    LOG_AT(kLogError, stSite, "%s", strLine.c_str());
}

int comm_writeLog(int dwLevel, int dwReserved, int dwModule, const char* pszFile, int dwLine,
                  const char* pszMessage)
{
    tagLogFile& stLog = logFile();
    const CMutexGuard oGuard(stLog.s_LogMutex);
    if (const int dwRet = stLog.open())
        return dwRet;
    stLog.s_poLogger->Write(dwLevel, dwReserved, dwModule, pszFile, dwLine, pszMessage);
    return 0;
}

int comm_LogInit()
{
    const CMutexGuard oGuard(logFile().s_LogMutex);
    return logFile().open();
}

void comm_LogRelease()
{
    const CMutexGuard oGuard(logFile().s_LogMutex);
    logFile().s_poLogger.reset();
}

void SetLogName(const std::string& strName)
{
    const CMutexGuard oGuard(logFile().s_LogMutex);
    if (logFile().sm_LogName.empty())
        logFile().sm_LogName = strName;
}

int SetLogPath(const std::string& strDirectory)
{
    tagLogFile& stLog = logFile();
    {
        const CMutexGuard oGuard(stLog.s_LogMutex);
        stLog.sm_LogPath = strDirectory;
    }
    const int dwMissing = access(strDirectory.c_str(), F_OK);
    LOG_INFO("check log path, result(0:exists other:Does not exist): %d", dwMissing);
    if (dwMissing && bp_create_directory(strDirectory) != 0)
        return -1;

    const CMutexGuard oGuard(stLog.s_LogMutex);
    if (const int dwRet = stLog.open())
        return dwRet;
    stLog.s_poLogger->SetLogPath(stLog.fullPath(), stLog.sm_LogPath);
    return stLog.s_poLogger->Open() ? 0 : -1;
}

void SetMaxLogSize(int dwBytes)
{
    const CMutexGuard oGuard(logFile().s_LogMutex);
    sm_MaxLogFileSize = dwBytes;
    if (logFile().s_poLogger)
        logFile().s_poLogger->SetLogSize(dwBytes);
}

void SetMaxLogNum(int dwCount)
{
    const CMutexGuard oGuard(logFile().s_LogMutex);
    sm_MaxLogFileNum = dwCount;
    if (logFile().s_poLogger)
        logFile().s_poLogger->SetLogCount(dwCount);
}

void Set_WriteLogCallBack(VELORAK_WriteLogCallBack_PF pfnWriteLog)
{
    sm_pfnWriteLog = pfnWriteLog;
}

void SetWriteLogFlag(bool bOn)
{
    s_bWriteLogFlag = bOn;
}

bool GetWriteLogFlag()
{
    return s_bWriteLogFlag;
}

const char* getRootPath()
{
    return "/var/log/";
}

} // namespace ns_QrnSDK
