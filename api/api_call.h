#pragma once

#include <optional>

#include "VELORAKSDK.h"
#include "base/bp_log.h"
#include "base/function_ref.h"
#include "base/text.h"
#include "core/context_lease.h"

namespace ns_QrnSDK {

inline constexpr int kTrue = 1;
inline constexpr int kFalse = 0;

// How the work of an exported function ended. As a rule a plain code, 0 for success.
class CApiResult
{
public:
    CApiResult(int dwCode) : m_dwCode(dwCode) {}

    // A code whose failure needs no line from the frame.
    static CApiResult unlogged(int dwCode) { return {dwCode, false, true}; }
    // A failure that leaves the last error as it is.
    static CApiResult withoutCode() { return {VELORAK_E_FAILED, false, false}; }
    // The outcome of another exported function, which has logged and stored its own failure.
    static CApiResult of(int bSucceeded) { return bSucceeded ? 0 : withoutCode(); }
    // The failure of one of several requests. The failure line names the step after the function, or in its
    // place.
    static CApiResult failedAt(const char* pszStep, int dwCode) { return {dwCode, nullptr, pszStep}; }
    static CApiResult failedAs(const char* pszStep, int dwCode) { return {dwCode, pszStep, nullptr}; }

private:
    friend class CApiCall;
    CApiResult(int dwCode, bool bLog, bool bStore) : m_dwCode(dwCode), m_bLog(bLog), m_bStore(bStore) {}
    CApiResult(int dwCode, const char* pszName, const char* pszStep)
        : m_dwCode(dwCode), m_pszName(pszName), m_pszStep(pszStep)
    {}

    int m_dwCode;
    bool m_bLog = true;
    bool m_bStore = true;
    const char* m_pszName = nullptr;
    const char* m_pszStep = nullptr;
};

// The frame of an exported function: context, arguments, device reference, log lines, last error, and no
// exception past it. It is built and run in one statement, and nothing happens before the run:
//
//     return CApiCall(__func__, lpUserID)
//         .require("pstRule", pstRule)
//         .run([&](CVELORAKice& oDevice) { return oDevice.setRule(pstRule); });
//
// The usual lines are "NAME. Invalid param, ARGUMENT : %p", "NAME start lpUserID:%p",
// "NAME. Not find the device userID : %p", "NAME fail, retcode : %d, userID : %p" and
// "NAME succeed lpUserID:%p". A call without a user ID has only the first, and those it asks for.
class CApiCall
{
public:
    explicit CApiCall(const char* pszName, tagLogSite stSite = tagLogSite::here());
    CApiCall(const char* pszName, void* lpUserID, tagLogSite stSite = tagLogSite::here());
    CApiCall(const CApiCall&) = delete;
    CApiCall& operator=(const CApiCall&) = delete;

    // The first null argument fails the call with VELORAK_E_INVALID_PARAM. The user ID comes first.
    CApiCall&& require(const char* pszArgument, const void* pValue) &&;
    // Runs after the start line. Any result but 0 ends the call before the device is looked up.
    CApiCall&& precheck(CFunctionRef<CApiResult()> fnCheck) &&;

    // In place of the start and success lines. They run after the argument checks.
    CApiCall&& onStart(CFunctionRef<void()> fnLog) &&;
    CApiCall&& onSuccess(CFunctionRef<void()> fnLog) &&;
    // No start or success line, but for those given above.
    CApiCall&& quiet() &&;

    // What stands before " Invalid param" and " Not find the device" in place of the name and its period.
    CApiCall&& checksAs(const char* pszPrefix) &&;
    CApiCall&& withoutPeriod() &&;
    // Whole lines: %s is the argument's name, %d the code, %p the null argument or the user ID.
    using CInvalidWording = CLogWording<1, true>;
    using CUserWording = CLogWording<0, true>;
    CApiCall&& invalidText(CInvalidWording oWording) &&;
    CApiCall&& notFoundText(CUserWording oWording) &&;
    CApiCall&& failText(CUserWording oWording) &&;

    CApiCall&& notFoundCode(int dwCode) &&;

    // Each returns TRUE or FALSE. The work gets the device, the context, or runs with or without a context.
    int run(CFunctionRef<CApiResult(CVELORAKice&)> fnWork) &&;
    int runInContext(CFunctionRef<CApiResult(CSingleObject&)> fnWork) &&;
    int runAnytime(CFunctionRef<CApiResult()> fnWork) &&;

private:
    CApiResult checkAndWork(CFunctionRef<CApiResult()> fnWork) const;
    void logProgress(CFunctionRef<void()> fnLog, const char* pszWord) const;
    void logFailure(const CApiResult& oResult) const;

    const char* m_pszName;
    tagLogSite m_stSite;
    void* m_lpUserID = nullptr;
    const char* m_pszNullArgument = nullptr;
    CFunctionRef<CApiResult()> m_fnPrecheck;
    int m_dwNotFoundCode = VELORAK_E_DEVICE_NOT_FOUND;

    bool m_bQuiet = false;
    CFunctionRef<void()> m_fnStart;
    CFunctionRef<void()> m_fnSuccess;
    const char* m_pszCheckName = m_pszName;
    const char* m_pszPeriod = ".";
    std::optional<CInvalidWording> m_oInvalidText;
    std::optional<CUserWording> m_oNotFoundText;
    std::optional<CUserWording> m_oFailText;
};

} // namespace ns_QrnSDK
