#include "core/channel_list.h"

#include "base/http.h"
#include "core/lapi_protocol.h"
#include "core/lapi_request.h"

namespace ns_QrnSDK {
namespace {

constexpr auto kChannelMembers = [](auto& oMember, auto& oChannel) {
    oMember.flag("Bound", oChannel.m_bBound);
    oMember.flag("Online", oChannel.m_bOnline);
    oMember("ID", oChannel.m_strResID);
    oMember("Name", oChannel.m_strName);
};

} // namespace

int CLapiChannels::GetChannelList(const CLoginInfo& oLogin, const std::string& strAuthHeader,
                                  CChannelMap& mapChannels)
{
    CLapiReply oReply(CLapiProtocol::urlOf(oLogin, "/LAPI/V1.0/Manage/Channel"));
    std::string strText;
    if (CHttp::httpGetByHeader(oReply.url(), strAuthHeader, strText) != 0) {
        LOG_ERROR("Http Get org Channel info list fail, url: %s", oReply.url());
        return VELORAK_E_FAILED;
    }
    if (const int dwRet = oReply.parse(std::move(strText))) {
        LOG_ERROR("Analysis Responce fail. retcode : %d, url: %s, responce : %s", dwRet, oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return dwRet;
    }
    const cJSON* pChannels = memberOf(oReply.data(), "Channel");
    if (!pChannels) {
        LOG_ERROR("No channel info in data, url: %s, responce : %s", oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return VELORAK_E_FAILED;
    }

    const size_t uCount = forEachItem(pChannels, SIZE_MAX, [&](const cJSON* pItem, size_t) {
        CChlInfoLAPI oChannel;
        readMembers(pItem, oChannel, kChannelMembers);
        std::string strCode = oChannel.m_strResID;
        mapChannels.emplace(static_cast<int>(getChlIDByRes(strCode)), std::move(oChannel));
    });
    if (uCount == 0) {
        LOG_ERROR("Channel list is empty, url: %s, responce : %s", oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return VELORAK_E_NO_CHANNEL;
    }
    return 0;
}

long CLapiChannels::getChlIDByRes(std::string& strCode)
{
    constexpr size_t kPrefixLength = 14;
    strCode.replace(0, kPrefixLength, kPrefixLength, '0');
    return strtol(strCode.c_str(), nullptr, 16);
}

} // namespace ns_QrnSDK
