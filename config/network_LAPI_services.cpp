#include "config/network_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kPortsPath[] = "/LAPI/V1.0/Network/Ports";

constexpr auto kPortsMembers = [](auto& oMember, auto& stPorts) {
    oMember("HTTPPort", stPorts.HTTPPort);
    oMember("HTTPSPort", stPorts.HTTPSPort);
    oMember("RTSPPort", stPorts.RTSPPort);
};

constexpr auto kStreamNumMembers = [](auto& oMember, auto& stInfo) {
    oMember("Current", stInfo.CurrentStreamNum);
    oMember("Total", stInfo.TotalStreamNum);
};

constexpr struct
{
    const char* pszKey;
    uint32_t tagBandWidthUse::*pShare;
    CLapiRequest::CParseWording oMissing;
} kBandWidthShares[] = {
    {"Live", &tagBandWidthUse::Live, "Live Data is NULL, url : %s, response : %s"},
    {"ReplayAndDownload", &tagBandWidthUse::ReplayAndDownload,
     "ReplayAndDownload Data is NULL, retcode: %d, url : %s, response : %s"},
    {"Free", &tagBandWidthUse::Free, "Free Data is NULL, retcode: %d, url : %s, response : %s"},
};

int readBandWidth(const CLapiReply& oReply, tagstVELORAKBandWithInfo& stInfo)
{
    for (const auto& [pszKey, pShare, oMissing] : kBandWidthShares) {
        const cJSON* pUse = memberOf(oReply.data(), pszKey);
        if (!pUse) {
            logWorded(tagLogSite::here(), oMissing, 0, nullptr, oReply.url(), oReply.text());
            return VELORAK_E_PARSE_FAILED;
        }
        CJsonFunc::GetUINT32(pUse, "Input", stInfo.Input.*pShare);
        CJsonFunc::GetUINT32(pUse, "Output", stInfo.Output.*pShare);
    }
    CMemberReader(oReply.data()).object("StreamNum", stInfo, kStreamNumMembers);
    for (tagBandWidthUse* pstUse : {&stInfo.Input, &stInfo.Output})
        pstUse->Total = pstUse->Live + pstUse->ReplayAndDownload + pstUse->Free;
    return 0;
}

} // namespace

int CNetWorkLAPI::getNetWorkBandWidth(tagstVELORAKBandWithInfo* pstInfo)
{
    return get("/LAPI/V1.0/Network/BandWidth")
        .sendFailText("Http Get Network Bandwidth info fail, retcode: %d, url : %s")
        .parseFailText("Parse Responce fail. retcode: %d")
        .read([&](const CLapiReply& oReply) { return readBandWidth(oReply, *pstInfo); });
}

int CNetWorkLAPI::getDevPort(tagVELORAKNetworkPortsInfo* pstPorts)
{
    return get(kPortsPath)
        .sendFailText("Http Get device port into fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            // The getter for unsigned fields would read a quoted port as 0.
            const auto readPort = [&](const char* pszKey, uint32_t& udwPort) {
                if (int64_t llPort = 0; CJsonFunc::GetINT64(oReply.data(), pszKey, llPort) == 0)
                    udwPort = static_cast<uint32_t>(llPort);
            };
            kPortsMembers(readPort, *pstPorts);
        });
}

int CNetWorkLAPI::setDevPort(const tagVELORAKNetworkPortsInfo* pstPorts)
{
    return put(kPortsPath, writeMembers(*pstPorts, kPortsMembers).formatted())
        .sendFailText("Http Set device port into fail, retcode: %d, url : %s")
        .send();
}

int CNetWorkLAPI::enableTelnet(int32_t bEnable)
{
    return put("/LAPI/V1.0/Network/Telnet", CJson::object().add("Enabled", bEnable).compact())
        .onDefaultPort("HTTP")
        .sendFailText("HTTP put enableTelnet fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
