#include "base/strut_report_info.h"

#include <algorithm>

#include "base/bp_log.h"

namespace ns_QrnSDK {

void CStrutReportInfo::setStrutInfo(const tagVELORAKTMSStrutInfo* pstInfo)
{
    if (!pstInfo)
        return;
    const tagVELORAKTMSStrutInfo stGiven = *pstInfo;
    m_stInfo = stGiven;
    m_stInfo.udwItemNum = 0;
    std::fill_n(m_stInfo.astItems, kMaxStrutItems,
                tagVELORAKTMSStrutItem{}); // None may point at the caller's.

    for (uint32_t i = 0; i < std::min(stGiven.udwItemNum, kMaxStrutItems); ++i) {
        const auto [udwLength, pcData] = stGiven.astItems[i];
        if (!pcData) {
            LOG_CRITICAL("malloc memory failed");
            return;
        }
        m_stInfo.astItems[i] = {udwLength, m_astrData[i].assign(pcData, udwLength).c_str()};
        ++m_stInfo.udwItemNum;
    }
}

} // namespace ns_QrnSDK
