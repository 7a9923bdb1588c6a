#pragma once

#include <cstdint>
#include <string>

namespace ns_QrnSDK {

inline constexpr uint32_t kMaxStrutItems = 16;

struct tagVELORAKTMSStrutItem
{
    uint32_t udwLength;
    const char* pcData;
};

// A structured report.
struct tagVELORAKTMSStrutInfo
{
    uint32_t udwItemNum;
    void* pReserved;
    uint8_t byReserved[128];
    tagVELORAKTMSStrutItem astItems[kMaxStrutItems];
};

// A structured report together with the data that its items point to. Nothing in the library uses it.
class CStrutReportInfo
{
public:
    CStrutReportInfo() = default;
    CStrutReportInfo(const CStrutReportInfo&) = delete;
    CStrutReportInfo& operator=(const CStrutReportInfo&) = delete;

    // The copy ends before the first item without data, and its count says so. A zero follows each item's
    // data.
    void setStrutInfo(const tagVELORAKTMSStrutInfo* pstInfo);

    void* m_apReserved[2] = {};
    tagVELORAKTMSStrutInfo m_stInfo = {};

private:
    std::string m_astrData[kMaxStrutItems];
};

} // namespace ns_QrnSDK
