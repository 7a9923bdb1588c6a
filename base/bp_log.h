// The log: to the application's callback when it has set one, else to a file that is rotated by size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "velorak/common.h"

#define LOG_AT(dwLevel, stSite, ...)                                                                         \
    ::ns_QrnSDK::Log_WriteLog(dwLevel, (stSite).fileName(), (stSite).dwLine, ::ns_QrnSDK::kLogModule,        \
                              __VA_ARGS__)

#define LOG_DEBUG(...) LOG_AT(::ns_QrnSDK::kLogDebug, ::ns_QrnSDK::tagLogSite::here(), __VA_ARGS__)
#define LOG_INFO(...) LOG_AT(::ns_QrnSDK::kLogInfo, ::ns_QrnSDK::tagLogSite::here(), __VA_ARGS__)
#define LOG_ERROR(...) LOG_AT(::ns_QrnSDK::kLogError, ::ns_QrnSDK::tagLogSite::here(), __VA_ARGS__)
#define LOG_CRITICAL(...) LOG_AT(::ns_QrnSDK::kLogCritical, ::ns_QrnSDK::tagLogSite::here(), __VA_ARGS__)

namespace ns_QrnSDK {

inline constexpr int kLogDebug = 1;
inline constexpr int kLogInfo = 2;
inline constexpr int kLogError = 4;
inline constexpr int kLogCritical = 5;
inline constexpr int kLogModule = 355;
inline constexpr char kDefaultLogName[] = "VELORAKSDK.log";
// A message's 510 characters and its end.
inline constexpr size_t kLogMessageSize = 511;

// Where a line comes from. A shared mechanism takes here() as a default argument, so that its lines point
// at the operation that used it.
struct tagLogSite
{
    const char* pszPath;
    int dwLine;

    static constexpr tagLogSite here(const char* pszCallerPath = __builtin_FILE(),
                                     int dwCallerLine = __builtin_LINE())
    {
        return {pszCallerPath, dwCallerLine};
    }
    const char* fileName() const;
};

// Keeps the first 510 characters of the message, cut between escapes and without a line end of its own, and
// masks the secrets in them (see maskSecrets). The application's callback gets it at once, unless this thread
// holds one of the library's locks or is in the callback already: then in order, once the last lock is
// released or the callback has returned.
void Log_WriteLog(int dwLevel, const char* pszFile, int dwLine, int dwModule, const char* pszFormat, ...)
    __attribute__((format(printf, 5, 6)));

// Text that a device or any other peer sent, as a log line quotes it: a push, a reply, a name or a number
// taken from one. Its control characters are escaped (\r, \n, \t, else \xNN), so that it can neither end the
// line nor start one of its own; the log masks its secrets as it masks the rest of the message. Only what a
// message can hold is read, so a push with a whole picture costs no more than a short one.
//
//     LOG_ERROR("Parse alarm event msg fail, msg buffer : %s", CPeerText(pszBuf).c_str());
class CPeerText
{
public:
    // Null reads "(null)", as printf has it.
    explicit CPeerText(const char* pszText);
    explicit CPeerText(std::string_view svText);
    explicit CPeerText(const std::string& strText) : CPeerText(std::string_view(strText)) {}

    const char* c_str() const { return m_szText; }

    // The length of a message that was cut after uLength characters, less the start of an escape that the cut
    // left at its end, so that the message ends in whole escapes as a reader takes them.
    static size_t lengthBeforeHalvedEscape(const char* pszMessage, size_t uLength);

private:
    char m_szText[kLogMessageSize];
};

// The wording of a failure that an operation hands to a shared mechanism, which fills in its values: %d is
// the code, %p the pointer, each %s the next of uTexts texts as CPeerText quotes them, and %% a percent sign.
// The wording may use any of them or none. Another conversion, a %s too many or a %p without a pointer stops
// the build where the wording is written, as a wrong format of LOG_ERROR does.
template <size_t uTexts, bool bPointer = false>
class CLogWording
{
public:
    // Not explicit, since a wording is written as a bare literal.
    consteval CLogWording(const char* pszWording) : m_pszWording(pszWording)
    {
        size_t uTextsUsed = 0;
        for (const char* pc = pszWording; *pc; ++pc) {
            if (*pc != '%')
                continue;
            switch (*++pc) {
            case '%':
            case 'd':
                break;
            case 'p':
                if (!bPointer)
                    throw "this wording is given no pointer";
                break;
            case 's':
                if (++uTextsUsed > uTexts)
                    throw "this wording is given fewer texts";
                break;
            default:
                throw "a wording knows only %d, %p, %s and %%";
            }
        }
    }

    const char* text() const { return m_pszWording; }

private:
    const char* m_pszWording;
};

// ppszTexts ends in a null.
void logWordedText(tagLogSite stSite, const char* pszWording, int dwCode, const void* pPointer,
                   const char* const* ppszTexts);

// Logs an error in the wording, with every text that it may use.
template <size_t uTexts, bool bPointer, typename... Texts>
void logWorded(tagLogSite stSite, const CLogWording<uTexts, bPointer>& oWording, int dwCode,
               const void* pPointer, const Texts&... texts)
{
    static_assert(sizeof...(Texts) == uTexts, "the wording is given its texts");
    const char* const apszTexts[] = {texts..., nullptr};
    logWordedText(stSite, oWording.text(), dwCode, pPointer, apszTexts);
}

int comm_writeLog(int dwLevel, int dwReserved, int dwModule, const char* pszFile, int dwLine,
                  const char* pszMessage);
// Opens the file unless it is open. 0 or -1.
int comm_LogInit();
void comm_LogRelease();

// The first name set stays.
void SetLogName(const std::string& strName);
// Creates the directory, though not its parents, and moves the log there. 0 or -1.
int SetLogPath(const std::string& strDirectory);
// 0 for either switches the log off.
void SetMaxLogSize(int dwBytes);
void SetMaxLogNum(int dwCount);
void Set_WriteLogCallBack(VELORAK_WriteLogCallBack_PF pfnWriteLog);
void SetWriteLogFlag(bool bOn);
bool GetWriteLogFlag();
const char* getRootPath();

} // namespace ns_QrnSDK
