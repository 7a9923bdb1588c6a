// All interfaces at once. The request for interface 1 alone has fewer members, in another order.
#include "config/network_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kInterfacesPath[] = "/LAPI/V1.0/Network/Interfaces";

constexpr auto kCardsMembers = [](auto& oMember, auto& stCards) {
    oMember("Num", stCards.Num);
    oMember("DefaultRouteNIC", stCards.DefaultRouteNIC);
    oMember("WorkMode", stCards.WorkMode);
};

constexpr auto kCardMembers = [](auto& oMember, auto& stCard) {
    oMember("ID", stCard.ID);
    oMember("Name", stCard.Name);
    oMember("WorkMode", stCard.WorkMode);
    oMember.flag("IsInnerNIC", stCard.IsInnerNIC);
    oMember("InnerNICIPAddress", stCard.InnerNICIPAddress);
    oMember("InnerNICNetmask", stCard.InnerNICNetmask);
    oMember("InnerNICName", stCard.InnerNICName);
    oMember("MTU", stCard.MTU);
    oMember("MAC", stCard.MAC);
    oMember("NegotiationMode", stCard.NegotiationMode);
};

constexpr auto kFamilyMembers = [](auto& oMember, auto& stFamily) {
    oMember("IPGetType", stFamily.IPGetType);
    oMember("AddressNum", stFamily.AddressNum);
};

constexpr auto kPPPoEMembers = [](auto& oMember, auto& stIPv4) {
    oMember("LoginName", stIPv4.LoginName);
    oMember("PIN", stIPv4.PIN);
};

constexpr auto kIPv4Members = [](auto& oMember, auto& stIPv4) {
    kFamilyMembers(oMember, stIPv4);
    oMember.object("PPPoE", stIPv4, kPPPoEMembers);
};

constexpr auto kIPv4AddressMembers = [](auto& oMember, auto& stAddress) {
    oMember("Address", stAddress.Address);
    oMember("Gateway", stAddress.Gateway);
    oMember("Netmask", stAddress.Netmask);
};

constexpr auto kIPv6AddressMembers = [](auto& oMember, auto& stAddress) {
    oMember("Address", stAddress.Address);
    oMember("Gateway", stAddress.Gateway);
    oMember("PrefixLenth", stAddress.PrefixLenth);
};

// Whether the family has a list of addresses.
template <typename Family, typename Members, typename AddressMembers>
bool readFamily(const cJSON* pFamily, Family& stFamily, const Members& fnMembers,
                const AddressMembers& fnAddress)
{
    readMembers(pFamily, stFamily, fnMembers);
    const cJSON* pAddresses = memberOf(pFamily, "AddressList");
    readArray(pAddresses, stFamily.AddressList, std::size(stFamily.AddressList), fnAddress);
    return pAddresses != nullptr;
}

template <typename Family, typename Members, typename AddressMembers>
CJson writeFamily(const Family& stFamily, const Members& fnMembers, const AddressMembers& fnAddress)
{
    const size_t uCount = entriesIn(stFamily.AddressList, stFamily.AddressNum);
    return writeMembers(stFamily, fnMembers)
        .add("AddressList", writeArray(stFamily.AddressList, uCount, fnAddress));
}

int readCard(const cJSON* pCard, tagVELORAKNetworkInterfaceInfo& stCard)
{
    readMembers(pCard, stCard, kCardMembers);
    const cJSON* pIPv4 = memberOf(pCard, "IPv4");
    if (pIPv4 && !readFamily(pIPv4, stCard.IPv4, kIPv4Members, kIPv4AddressMembers)) {
        LOG_ERROR("Parse pJsIPV4AddressInfoList fail");
        return VELORAK_E_PARSE_FAILED;
    }
    readFamily(memberOf(pCard, "IPv6"), stCard.IPv6, kFamilyMembers, kIPv6AddressMembers);
    return 0;
}

CJson writeCard(const tagVELORAKNetworkInterfaceInfo& stCard)
{
    return writeMembers(stCard, kCardMembers)
        .add("IPv4", writeFamily(stCard.IPv4, kIPv4Members, kIPv4AddressMembers))
        .add("IPv6", writeFamily(stCard.IPv6, kFamilyMembers, kIPv6AddressMembers));
}

int readCards(const cJSON* pData, tagVELORAKNetworkCardsInfo& stCards)
{
    readMembers(pData, stCards, kCardsMembers);
    const cJSON* pCards = memberOf(pData, "NetworkInterfaceList");
    if (!pCards) {
        LOG_ERROR("Parse pJsNetworkcardsinfo fail,pJsNetWorkcardList is NULL");
        return VELORAK_E_PARSE_FAILED;
    }
    int dwRet = 0;
    forEachItem(pCards, std::size(stCards.NetworkInterfaceList), [&](const cJSON* pCard, size_t i) {
        if (dwRet == 0)
            dwRet = readCard(pCard, stCards.NetworkInterfaceList[i]);
    });
    return dwRet;
}

void readCapabilities(const cJSON* pData, tagstVELORAKNICCapInfo& stInfo)
{
    CJsonFunc::GetUINT32(pData, "WorkModeNum", stInfo.WorkModeNum);
    readNumbers(memberOf(pData, "WorkModeList"), stInfo.WorkModeList,
                entriesIn(stInfo.WorkModeList, stInfo.WorkModeNum));
    CJsonFunc::GetUINT32(pData, "NICNum", stInfo.NICNum);
    CJsonFunc::GetUINT32(pData, "PortWorkModeNum", stInfo.PortWorkModeNum);
    readNumbers(memberOf(pData, "PortWorkModeList"), stInfo.PortWorkModeList,
                entriesIn(stInfo.PortWorkModeList, stInfo.PortWorkModeNum));
}

} // namespace

int CNetWorkLAPI::getDevNICCap(tagstVELORAKNICCapInfo* pstInfo)
{
    return get("/LAPI/V1.0/Network/Capabilities")
        .sendFailText("Http Get NIC Capabilities info fail, retcode: %d, url : %s")
        .parseFailText("Parse Responce fail. retcode: %d")
        .read([&](const CLapiReply& oReply) { readCapabilities(oReply.data(), *pstInfo); });
}

int CNetWorkLAPI::getNetworkCardInfo(tagVELORAKNetworkCardsInfo* pstInfo)
{
    return get(kInterfacesPath)
        .sendFailText("Http Get NetWork Cards Info fail, retcode: %d, url : %s",
                      "Http Get NetWork Cards Infoinfo fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { return readCards(oReply.data(), *pstInfo); });
}

int CNetWorkLAPI::setNetworkCardInfo(const tagVELORAKNetworkCardsInfo* pstInfo)
{
    CJson oCards = CJson::array();
    for (size_t i = 0; i < entriesIn(pstInfo->NetworkInterfaceList, pstInfo->Num); ++i)
        oCards.append(writeCard(pstInfo->NetworkInterfaceList[i]));
    return put(kInterfacesPath, writeMembers(*pstInfo, kCardsMembers)
                                    .add("NetworkInterfaceList", std::move(oCards))
                                    .formatted())
        .sendFailText("HTTP setDeviceNetWorkCardsInfo fail, retcode: %d, url : %s",
                      "HTTP setDeviceNetWorkCardsInfofail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
