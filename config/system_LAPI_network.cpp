/*
 * Reads and writes the settings of network interface 1 of a device. The generic lambdas name the
 * members once, for readMembers to fill a record from a reply and for writeMembers to build a body
 * from a record. GetNetworkConfig fills the interface's own members, then IPv4, then IPv6, and
 * stops at the first failure. ModifyNetworkConfig builds the whole body first and sends it in one
 * PUT.
 */
#include "config/system_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kInterfacePath[] = "/LAPI/V1.0/Network/Interfaces/1";

// auto& binds to the writable record of a read as well as to the const record of a write, so a
// member added here enters both the GET and the PUT.
constexpr auto kInterfaceMembers = [](auto& oMember, auto& stInterface) {
    oMember("ID", stInterface.ID);
    oMember("Name", stInterface.Name);
    oMember("MAC", stInterface.MAC);
    oMember("MTU", stInterface.MTU);
    oMember("NegotiationMode", stInterface.NegotiationMode);
};

constexpr auto kPPPoEMembers = [](auto& oMember, auto& stIPv4) { oMember("LoginName", stIPv4.LoginName); };

constexpr auto kIPv4Members = [](auto& oMember, auto& stIPv4) {
    oMember("IPGetType", stIPv4.IPGetType);
    // LoginName sits in a nested object of the JSON but directly in the IPv4 record, so the same
    // record is passed on to the nested list.
    oMember.object("PPPoE", stIPv4, kPPPoEMembers);
    oMember("AddressNum", stIPv4.AddressNum);
};

constexpr auto kIPv4AddressMembers = [](auto& oMember, auto& stAddress) {
    oMember("Address", stAddress.Address);
    oMember("Netmask", stAddress.Netmask);
    oMember("Gateway", stAddress.Gateway);
};

constexpr auto kIPv6Members = [](auto& oMember, auto& stIPv6) {
    oMember("IPGetType", stIPv6.IPGetType);
    oMember("AddressNum", stIPv6.AddressNum);
};

constexpr auto kIPv6AddressMembers = [](auto& oMember, auto& stAddress) {
    oMember("PrefixLenth", stAddress.PrefixLenth);
    oMember("Address", stAddress.Address);
    oMember("Gateway", stAddress.Gateway);
};

// Serves both families, as each record has AddressNum and AddressList. A missing family object or
// address list gives VELORAK_E_FAILED; in the second case the family's plain members are already
// filled.
template <typename Family, typename Members, typename AddressMembers>
int readFamily(const CLapiReply& oReply, const char* pszKey, Family& stFamily, const Members& fnMembers,
               const AddressMembers& fnAddress)
{
    const cJSON* pFamily = memberOf(oReply.data(), pszKey);
    if (!pFamily) {
        LOG_ERROR("%s All Info is NULL, url : %s, response : %s", pszKey, oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return VELORAK_E_FAILED;
    }
    readMembers(pFamily, stFamily, fnMembers);
    const cJSON* pAddresses = memberOf(pFamily, "AddressList");
    if (!pAddresses) {
        LOG_ERROR("%s Info is NULL, url : %s, response : %s", pszKey, oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return VELORAK_E_FAILED;
    }
    // Must come after readMembers, which took the device's own AddressNum from the reply: the
    // result of readArray, limited by the array's size, replaces it.
    stFamily.AddressNum =
        readArray(pAddresses, stFamily.AddressList, std::size(stFamily.AddressList), fnAddress);
    return 0;
}

// With the first address alone, whatever the count says.
template <typename Family, typename Members, typename AddressMembers>
CJson writeFamily(const Family& stFamily, const Members& fnMembers, const AddressMembers& fnAddress)
{
    return writeMembers(stFamily, fnMembers)
        .add("AddressList", writeArray(stFamily.AddressList, 1, fnAddress));
}

} // namespace

// After a failure the record may be partly filled: without an IPV6 object in the reply, the
// interface members and IPv4 have already been overwritten.
int CSystemLAPI::GetNetworkConfig(tagVELORAKNetworkInterfaceInfo* pstInterface)
{
    return get(kInterfacePath)
        .sendFailText("Http get Network config fail, retcode: %d, url: %s",
                      "Http get getNetwork config fail, retcode: %d, url: %s")
        .read([&](const CLapiReply& oReply) {
            readMembers(oReply.data(), *pstInterface, kInterfaceMembers);
            if (const int dwRet =
                    readFamily(oReply, "IPV4", pstInterface->IPv4, kIPv4Members, kIPv4AddressMembers))
                return dwRet;
            return readFamily(oReply, "IPV6", pstInterface->IPv6, kIPv6Members, kIPv6AddressMembers);
        });
}

// The members in the lists are all sent, the unchanged ones too, so the record has to be complete.
// It is dereferenced untested and must not be null.
int CSystemLAPI::ModifyNetworkConfig(const tagVELORAKNetworkInterfaceInfo* pstInterface)
{
    const std::string strBody =
        writeMembers(*pstInterface, kInterfaceMembers)
            .add("IPv4", writeFamily(pstInterface->IPv4, kIPv4Members, kIPv4AddressMembers))
            .add("IPv6", writeFamily(pstInterface->IPv6, kIPv6Members, kIPv6AddressMembers))
            .compact();
    return put(kInterfacePath, strBody)
        .sendFailText("HTTP PUT ModifyNetWorkConfig Alarm fail, retcode: %d, url : %s")
        .read([](const CLapiReply&) { LOG_ERROR("ModifyNetWorkConfig succeed"); });
}

} // namespace ns_QrnSDK
