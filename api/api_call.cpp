#include "api/api_call.h"

#include "base/guarded.h"
#include "core/device_in_use.h"

namespace ns_QrnSDK {

CApiCall::CApiCall(const char* pszName, tagLogSite stSite) : m_pszName(pszName), m_stSite(stSite) {}

CApiCall::CApiCall(const char* pszName, void* lpUserID, tagLogSite stSite)
    : m_pszName(pszName), m_stSite(stSite), m_lpUserID(lpUserID),
      m_pszNullArgument(lpUserID ? nullptr : "lpUserID")
{}

CApiCall&& CApiCall::require(const char* pszArgument, const void* pValue) &&
{
    if (!pValue && !m_pszNullArgument)
        m_pszNullArgument = pszArgument;
    return std::move(*this);
}

CApiCall&& CApiCall::precheck(CFunctionRef<CApiResult()> fnCheck) &&
{
    m_fnPrecheck = fnCheck;
    return std::move(*this);
}

CApiCall&& CApiCall::onStart(CFunctionRef<void()> fnLog) &&
{
    m_fnStart = fnLog;
    return std::move(*this);
}

CApiCall&& CApiCall::onSuccess(CFunctionRef<void()> fnLog) &&
{
    m_fnSuccess = fnLog;
    return std::move(*this);
}

CApiCall&& CApiCall::quiet() &&
{
    m_bQuiet = true;
    return std::move(*this);
}

CApiCall&& CApiCall::checksAs(const char* pszPrefix) &&
{
    m_pszCheckName = pszPrefix;
    return std::move(*this).withoutPeriod();
}

CApiCall&& CApiCall::withoutPeriod() &&
{
    m_pszPeriod = "";
    return std::move(*this);
}

CApiCall&& CApiCall::invalidText(CInvalidWording oWording) &&
{
    m_oInvalidText = oWording;
    return std::move(*this);
}

CApiCall&& CApiCall::notFoundText(CUserWording oWording) &&
{
    m_oNotFoundText = oWording;
    return std::move(*this);
}

CApiCall&& CApiCall::failText(CUserWording oWording) &&
{
    m_oFailText = oWording;
    return std::move(*this);
}

CApiCall&& CApiCall::notFoundCode(int dwCode) &&
{
    m_dwNotFoundCode = dwCode;
    return std::move(*this);
}

int CApiCall::run(CFunctionRef<CApiResult(CVELORAKice&)> fnWork) &&
{
    return std::move(*this).runInContext([&](CSingleObject& oContext) {
        // A device that is being logged out is as good as gone.
        if (const CDeviceInUse oDevice(oContext.getDeviceRef(m_lpUserID)); oDevice)
            return fnWork(*oDevice);
        if (m_oNotFoundText)
            logWorded(m_stSite, *m_oNotFoundText, m_dwNotFoundCode, m_lpUserID);
        else
            LOG_AT(kLogError, m_stSite, "%s%s Not find the device userID : %p", m_pszCheckName, m_pszPeriod,
                   m_lpUserID);
        return CApiResult::unlogged(m_dwNotFoundCode);
    });
}

int CApiCall::runInContext(CFunctionRef<CApiResult(CSingleObject&)> fnWork) &&
{
    const CContextLease oContext;
    if (!oContext) {
        LOG_AT(kLogError, m_stSite, "The VELSDK Has not been initialized");
        return kFalse;
    }
    return std::move(*this).runAnytime([&] { return fnWork(*oContext); });
}

int CApiCall::runAnytime(CFunctionRef<CApiResult()> fnWork) &&
{
    CApiResult oResult = 0;
    if (const int dwRet = runGuarded(m_pszName, [&] { oResult = checkAndWork(fnWork); }))
        oResult = dwRet;
    if (oResult.m_dwCode == 0)
        return kTrue;
    if (oResult.m_bStore)
        setLastError(oResult.m_dwCode);
    return kFalse;
}

CApiResult CApiCall::checkAndWork(CFunctionRef<CApiResult()> fnWork) const
{
    if (m_pszNullArgument) {
        if (m_oInvalidText)
            logWorded(m_stSite, *m_oInvalidText, VELORAK_E_INVALID_PARAM, nullptr, m_pszNullArgument);
        else
            LOG_AT(kLogError, m_stSite, "%s%s Invalid param, %s : %p", m_pszCheckName, m_pszPeriod,
                   m_pszNullArgument, static_cast<void*>(nullptr));
        return VELORAK_E_INVALID_PARAM;
    }

    logProgress(m_fnStart, "start");
    CApiResult oResult = m_fnPrecheck ? m_fnPrecheck() : 0;
    if (oResult.m_dwCode == 0)
        oResult = fnWork();
    if (oResult.m_dwCode == 0)
        logProgress(m_fnSuccess, "succeed");
    else if (oResult.m_bLog)
        logFailure(oResult);
    return oResult;
}

void CApiCall::logProgress(CFunctionRef<void()> fnLog, const char* pszWord) const
{
    if (fnLog)
        fnLog();
    else if (m_lpUserID && !m_bQuiet)
        LOG_AT(kLogInfo, m_stSite, "%s %s lpUserID:%p", m_pszName, pszWord, m_lpUserID);
}

void CApiCall::logFailure(const CApiResult& oResult) const
{
    if (m_oFailText)
        logWorded(m_stSite, *m_oFailText, oResult.m_dwCode, m_lpUserID);
    else if (oResult.m_pszStep)
        LOG_AT(kLogError, m_stSite, "%s %s fail, retcode : %d, userID : %p", m_pszName, oResult.m_pszStep,
               oResult.m_dwCode, m_lpUserID);
    else if (m_lpUserID)
        LOG_AT(kLogError, m_stSite, "%s fail, retcode : %d, userID : %p",
               oResult.m_pszName ? oResult.m_pszName : m_pszName, oResult.m_dwCode, m_lpUserID);
}

} // namespace ns_QrnSDK
