// The allow and block lists as whole files, which pass through unread.
#include "base/qrnsdk_func.h"
#include "park/park_LAPI.h"

namespace ns_QrnSDK {
namespace {

// The device's path for the list that a local file stands for, without the extension. Empty, and logged, when
// the file has no list's name.
std::string devicePathOf(const char* pszFile)
{
    const char* pcName = CPARKLAPI::listFileNameOf(pszFile);
    if (!pcName) {
        LOG_ERROR("FilePath error, pcName is %s", pszFile);
        return "";
    }
    for (const std::string strList : {"GateAllowlist", "GateBlocklist", "GateWhitelist", "GateBlacklist"})
        if (strList + ".csv" == pcName)
            return "/LAPI/V1.0/Smart/FeatureGalleyFile/" + strList;
    LOG_ERROR("FileName error, pcName is %s", pcName);
    return "";
}

} // namespace

const char* CPARKLAPI::listFileNameOf(const char* pszPath)
{
    for (const char cSeparator : {'\\', '/'})
        if (const char* pcLast = strrchr(pszPath, cSeparator))
            return pcLast + 1;
    return nullptr;
}

int CPARKLAPI::ExportBlackWhiteListFile(void*, const char* pcFile)
{
    if (!pcFile) {
        LOG_ERROR("input param invalid,  pcFile[%p]", static_cast<const void*>(pcFile));
        return VELORAK_E_INVALID_PARAM;
    }
    const std::string strPath = devicePathOf(pcFile);
    if (strPath.empty())
        return VELORAK_E_INVALID_PARAM;
    CCommonFunc::CreateDirectory(pcFile); // If it cannot, the download fails and says why.
    return get(strPath + ".csv")
        .onDefaultPort("http")
        .sendFailText("HTTP GET ExportBlackWhiteListFile fail, retcode: %d, url : %s")
        .download(pcFile);
}

int CPARKLAPI::ImportBlackWhiteListFile(void* lpUserID, const char* pcFilePath)
{
    if (!pcFilePath) {
        LOG_ERROR("input param invalid: pcUserID[%p], pcFilePath[%p].", lpUserID,
                  static_cast<const void*>(pcFilePath));
        return VELORAK_E_INVALID_PARAM;
    }
    const std::string strPath = devicePathOf(pcFilePath);
    if (strPath.empty())
        return VELORAK_E_INVALID_PARAM;
    return post(strPath)
        .sendFailText("HTTP POST ImportBlackWhiteListFile fail, retcode: %d, url : %s")
        .upload(pcFilePath);
}

} // namespace ns_QrnSDK
