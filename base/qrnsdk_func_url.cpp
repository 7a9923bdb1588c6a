// Taking URLs apart and rewriting them. Nothing in the library calls these.
#include <cstring>

#include "base/bp_log.h"
#include "base/qrnsdk_func.h"
#include "base/text.h"

namespace ns_QrnSDK {

bool CCommonFunc::getAuthUri(const char* pszUrl, char* pszUri)
{
    constexpr size_t kMaxLength = 259;
    const char* pszPath = pszUrl && pszUri ? strstr(pszUrl, "/LAPI") : nullptr;
    if (pszPath)
        pszUri[std::string_view(pszPath).copy(pszUri, kMaxLength)] = '\0';
    return pszPath != nullptr;
}

std::string CCommonFunc::ReplaceUrl(const std::string& strUrl, const std::string& strHost, int dwAddressType,
                                    int dwPort)
{
    constexpr size_t kSchemeLength = 7; // "http://" or "rtsp://"
    constexpr size_t kMaxAuthority = 63;
    const size_t uPath = strUrl.find('/', kSchemeLength + 1);
    if (dwPort == 0 || uPath == std::string::npos)
        return strUrl;
    const std::string strAuthority =
        formatText(dwAddressType == 1 ? "[%s]:%d" : "%s:%d", strHost.c_str(), dwPort);
    return strUrl.substr(0, kSchemeLength) + strAuthority.substr(0, kMaxAuthority) + strUrl.substr(uPath);
}

int CCommonFunc::Replace2RtspUrl(const std::string& strUser, const std::string& strPassword,
                                 std::string& strUrl)
{
    constexpr std::string_view kScheme = "rtsp://";
    const size_t uScheme = strUrl.find(kScheme);
    if (uScheme == std::string::npos) {
        // The quotation marks are GB2312.
        LOG_ERROR("Replace2RtspUrl fail, Can not find \xA1\xAErtsp://\xA1\xAF, strUrl : %s",
                  CPeerText(strUrl).c_str());
        return -1;
    }
    strUrl.insert(uScheme + kScheme.size(), strUser + ":" + strPassword + "@");
    return 0;
}

void CCommonFunc::parseUrl(const std::string& strUrl, int& dwPort)
{
    const char* pszColon = strchr(strUrl.c_str(), ':');
    while (pszColon && pszColon[1] == '/')
        pszColon = strchr(pszColon + 1, ':');
    dwPort = pszColon ? StrToInt(pszColon + 1) : 0;
}

} // namespace ns_QrnSDK
