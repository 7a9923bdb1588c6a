#include "api/api_call.h"
#include "park/park_LAPI.h"

using namespace ns_QrnSDK;

namespace {

bool knowsListFile(int dwVersionType, std::string_view svName)
{
    if (dwVersionType >= VELORAK_VERTYPE_QMTP_4401 && dwVersionType <= VELORAK_VERTYPE_QMTP_G4404)
        return svName == "GateWhitelist.csv" || svName == "GateBlacklist.csv";
    return svName == "GateAllowlist.csv" || svName == "GateBlocklist.csv";
}

int transferListFile(const char* pszFunction, const char* pszChecksAs, void* lpUserID, const char* pcFile,
                     int (CVELORAKice::*pfnTransfer)(void*, const char*))
{
    const char* pcName = nullptr;
    return CApiCall(pszFunction, lpUserID)
        .checksAs(pszChecksAs)
        .require("pcFile", pcFile)
        .precheck([&]() -> CApiResult {
            pcName = CPARKLAPI::listFileNameOf(pcFile);
            if (pcName)
                return 0;
            LOG_ERROR("%s FilePath error : FilePath:%s ", pszFunction, pcFile);
            return CApiResult::withoutCode();
        })
        .run([&](CVELORAKice& oDevice) -> CApiResult {
            const int dwVersionType = oDevice.getLoginInfo().m_dwVersionType;
            LOG_INFO("%s start, VersionType:%d, lpUserID:%p", pszFunction, dwVersionType, lpUserID);
            if (knowsListFile(dwVersionType, pcName))
                return (oDevice.*pfnTransfer)(lpUserID, pcFile);
            LOG_ERROR("%s FileName error : FileName:%s ", pszFunction, pcName);
            return CApiResult::unlogged(VELORAK_E_LIST_FILE_NAME);
        });
}

} // namespace

int VELORAK_ExportBlockAllowListFile(void* lpUserID, const char* pcFile)
{
    return transferListFile(__func__, "VELORAK_ExportBlackWhiteListFile.", lpUserID, pcFile,
                            &CVELORAKice::ExportBlackWhiteListFile);
}

int VELORAK_ImportBlockAllowListFile(void* lpUserID, const char* pcFile)
{
    return transferListFile(__func__, "VELORAK_ImportBlackWhiteListFile.", lpUserID, pcFile,
                            &CVELORAKice::ImportBlackWhiteListFile);
}
