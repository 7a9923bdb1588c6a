// An LED request in a form that can be carried out later. Nothing makes one.
#pragma once

#include <cstdint>

namespace ns_QrnSDK {

struct tagPARKAPIInfo
{
    static constexpr uint32_t kLedContent = 1;        // a tagVELORAKLedContentInfo
    static constexpr uint32_t kLedVoiceBroadcast = 2; // a tagVELORAKLedVoiceBroadcastInfo

    uint32_t udwApiType;
    const void* pRecord;
};

// For our own threads. A failure is only logged, and an unknown type ignored.
void ParkApiCallBackEx_PF(void* lpUserID, const tagPARKAPIInfo* pstInfo);

} // namespace ns_QrnSDK
