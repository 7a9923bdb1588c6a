#include "base/http.h"
#include "config/network_LAPI.h"
#include "core/lapi_protocol.h"

namespace ns_QrnSDK {

int CNetWorkLAPI::updateBaseInfo()
{
    constexpr char kPath[] = "/LAPI/V1.0/Manage/Channel";
    const CLoginInfo oLogin = getLoginInfo();

    // GetChannelList answers no challenge, so a first request finds the line that the device accepts.
    std::optional<std::string> lastHeader;
    const auto transport = [&](const std::string& strHeader, std::string& strReply) {
        const bool bFirstSend = !lastHeader;
        lastHeader = strHeader;
        const int dwRet = CHttp::httpGetByHeader(CLapiProtocol::urlOf(oLogin, kPath), strHeader, strReply);
        return dwRet == 0 && bFirstSend && strReply.empty() ? VELORAK_E_FAILED : dwRet;
    };
    std::string strUnread;
    if (const int dwRet = get(kPath)
                              .sendFailText("Http get channel fail, retcode: %d, url: %s")
                              .exchange(transport, strUnread))
        return dwRet;

    const CWriteGuard oGuard(m_oChannelLock);
    m_mapChannels.clear();
    if (const int dwRet = CLapiChannels::GetChannelList(oLogin, *lastHeader, m_mapChannels)) {
        LOG_ERROR("Get channel list fail, retcode : %d, IP : %s", dwRet, oLogin.m_strDevIP.c_str());
        return VELORAK_E_FAILED;
    }
    return 0;
}

} // namespace ns_QrnSDK
