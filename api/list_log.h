#pragma once

#include <string>

#include "base/bp_log.h"
#include "velorak/lists.h"

namespace ns_QrnSDK {

// The start and success lines of an exported list function, which name the list and what the call is about.
class CListLog
{
public:
    CListLog(const char* pszFunction, void* lpUserID, uint32_t udwListType,
             tagLogSite stSite = tagLogSite::here())
        : m_pszFunction(pszFunction), m_lpUserID(lpUserID), m_udwListType(udwListType), m_stSite(stSite)
    {}

    void start(const char* pszLabel, int64_t llValue) const;
    void start(const char* pszPlateNo) const;
    void start(const tagVELORAKPARKVehicleRecord& stRecord) const { write("start", describe(stRecord)); }
    void start(const tagVELORAKPARKVehicleRecordEx& stRecord) const { write("start", describe(stRecord)); }
    void found(const tagVELORAKPARKVehicleRecord& stRecord) const { write("succeed", describe(stRecord)); }
    void found(const tagVELORAKPARKVehicleRecordEx& stRecord) const { write("succeed", describe(stRecord)); }

private:
    static std::string describe(const tagVELORAKPARKVehicleRecord& stRecord);
    static std::string describe(const tagVELORAKPARKVehicleRecordEx& stRecord);
    void write(const char* pszWord, const std::string& strSubject) const;

    const char* m_pszFunction;
    void* m_lpUserID;
    uint32_t m_udwListType;
    tagLogSite m_stSite;
};

} // namespace ns_QrnSDK
