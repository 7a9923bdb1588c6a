#include "config/network_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kDNSPath[] = "/LAPI/V1.0/Network/DNS";

constexpr auto kDNSServerMembers = [](auto& oMember, auto& stServer) {
    oMember("AddressType", stServer.AddressType);
    oMember("IPAddress", stServer.IPAddress);
    oMember("IPv6Address", stServer.IPv6Address);
};

constexpr auto kCloudMembers = [](auto& oMember, auto& stInfo) {
    oMember("Enabled", stInfo.Enabled);
    oMember("EncryptEnabled", stInfo.EncryptEnabled);
    oMember("Domain", stInfo.Domain);
    oMember("UserName", stInfo.UserName);
    oMember("RandomCode", stInfo.RandomCode);
    oMember("DeviceName", stInfo.DeviceName);
    oMember("RegisterStatus", stInfo.RegisterStatus);
    oMember("ErrorCode", stInfo.ErrorCode);
    oMember("ActiveCode", stInfo.ActiveCode);
    oMember("RedirectServer", stInfo.RedirectServer);
};

} // namespace

int CNetWorkLAPI::getDeviceDNSInfo(tagVELORAKDNSInfo* pstInfo)
{
    return get(kDNSPath)
        .sendFailText("Http Get DNS info fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            CJsonFunc::GetUINT32(oReply.data(), "Num", pstInfo->Num);
            const cJSON* pServers = memberOf(oReply.data(), "DNSList");
            if (!pServers) {
                LOG_ERROR("Parse pJsDNSList fail,DNSList is NULL");
                return VELORAK_E_PARSE_FAILED;
            }
            readArray(pServers, pstInfo->DNSList, std::size(pstInfo->DNSList), kDNSServerMembers);
            return 0;
        });
}

int CNetWorkLAPI::setDeviceDNSInfo(const tagVELORAKDNSInfo* pstInfo)
{
    const std::string strBody =
        CJson::object()
            .add("Num", pstInfo->Num)
            .add("DNSList",
                 writeArray(pstInfo->DNSList, entriesIn(pstInfo->DNSList, pstInfo->Num), kDNSServerMembers))
            .formatted();
    return put(kDNSPath, strBody).sendFailText("HTTP setDeviceDNSInfo fail, retcode: %d, url : %s").send();
}

int CNetWorkLAPI::getDeviceCloudInfo(tagVELORAKCloudInfo* pstInfo)
{
    return get("/LAPI/V1.0/Network/Cloud")
        .sendFailText("Http Get cloud info fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstInfo, kCloudMembers); });
}

} // namespace ns_QrnSDK
