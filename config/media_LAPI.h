#pragma once

#include "core/LapiBase.h"

namespace ns_QrnSDK {

// Which live stream is wanted, and how.
struct tagVELORAKPriviewInfo
{
    int32_t ChannelID;
    int32_t StreamIndex;
    int32_t ProtocolMode; // 1 for the device's transport protocol 0, anything else for its protocol 1
    uint8_t byReserved[32];
    int32_t TransType;
};

// Where a device's streams are, and its snapshots. No exported function leads here.
class CMediaLAPI : public CLapiBase
{
public:
    // Each gives VELORAK_E_PARSE_FAILED for a reply without a URL.
    int getLivingStreamUrl(const tagVELORAKPriviewInfo* pstInfo, std::string& strUrl,
                           std::string& strLoginName, std::string& strPIN);
    // The credentials travel encoded. A reply without the device's key succeeds and changes nothing.
    int getLivingStreamUrlRSA(const tagVELORAKPriviewInfo* pstInfo, std::string& strUrl,
                              std::string& strLoginName, std::string& strPIN);
    int getAudioComUrl(int dwChannel, std::string& strUrl);

    // The URL is a complete one. They fail as CLapiRequest::download does.
    int saveSnapShotFileByURL(const std::string& strUrl, const char* pszFile);
    int getSnapShotFileData(const std::string& strUrl, int dwBufferSize, char* pcBuffer, int* pdwRealSize);

private:
    CLapiRequest snapshotRequest(const std::string& strUrl) const;
};

} // namespace ns_QrnSDK
