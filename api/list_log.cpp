#include "api/list_log.h"

#include <cinttypes>

#include "base/text.h"

namespace ns_QrnSDK {
namespace {

template <typename Record>
std::string describeBasics(const Record& stRecord)
{
    return formatText("Id:%d, plateNo:%s, effectiveTime:%" PRId64 ", expirationTime:%" PRId64, stRecord.dwId,
                      textOf(stRecord.szPlateNo).c_str(), stRecord.dwEffectiveTime,
                      stRecord.dwExpirationTime);
}

} // namespace

void CListLog::start(const char* pszLabel, int64_t llValue) const
{
    write("start", formatText("%s:%" PRId64, pszLabel, llValue));
}

void CListLog::start(const char* pszPlateNo) const
{
    write("start", formatText("plateNo:%s", pszPlateNo));
}

std::string CListLog::describe(const tagVELORAKPARKVehicleRecord& stRecord)
{
    return describeBasics(stRecord);
}

std::string CListLog::describe(const tagVELORAKPARKVehicleRecordEx& stRecord)
{
    return formatText("enable:%d, %s, userValue:%d, comment:%s", stRecord.bEnable,
                      describeBasics(stRecord).c_str(), stRecord.udwUserValue,
                      textOf(stRecord.szComment).c_str());
}

void CListLog::write(const char* pszWord, const std::string& strSubject) const
{
    LOG_AT(kLogInfo, m_stSite, "%s %s, lpUserID:%p, listType:%d, %s.", m_pszFunction, pszWord, m_lpUserID,
           m_udwListType, strSubject.c_str());
}

} // namespace ns_QrnSDK
