// From a probe match to the record that the application's callback gets.
#include <charconv>

#include "base/bp_log.h"
#include "base/guarded.h"
#include "base/text.h"
#include "discovery/DiscoveryO.h"

namespace ns_QrnSDK {
namespace {

constexpr size_t npos = std::string_view::npos;
constexpr std::string_view kScopePrefix = "onvif://www.onvif.org";
constexpr std::string_view kTypePath = "/type/";

// What one probe match says.
struct CDiscoveryBean
{
    std::string strAddress;
    std::string strPort;
    std::string strHardware;
    std::string strSerial;
    std::string strVersion;
    std::string strMac;
    std::string strManufacturer;
    std::string strType;
    std::string strName;
    std::string strActiveCode;
    std::string strCloudUserName;
};

struct tagScopeKey
{
    std::string_view svPath;
    std::string CDiscoveryBean::*pstrValue;
};

// The first key that a scope contains claims it.
constexpr tagScopeKey gastScopeKeys[] = {
    {"/hardware/", &CDiscoveryBean::strHardware},
    {"/name/", &CDiscoveryBean::strName},
    {"/macaddr/", &CDiscoveryBean::strMac},
    {"/version/", &CDiscoveryBean::strVersion},
    {"/serial/", &CDiscoveryBean::strSerial},
    {"/register_server", nullptr},
    {"/manufacturer/", &CDiscoveryBean::strManufacturer},
    {"/ActiveCode/", &CDiscoveryBean::strActiveCode},
    {"/CloudUserName/", &CDiscoveryBean::strCloudUserName},
};

struct tagDevType
{
    std::string_view svName;
    int32_t dwCode;
    bool bAnywhere; // counts outside a type scope too
};

// In the order of the search: a name stands before those that it begins with.
constexpr tagDevType stChangeDevType[] = {
    {"FishEyeIPC", 2, false},
    {"IPC/Economic_FishEye", 3, false},
    {"Economic_FishEye", 3, false},
    {"IPC", 1, false},
    {"Net_Video_Recorder_Backup", 102, true},
    {"Net_Video_Recorder", 101, false},
    {"Network_Video_Decoder", 201, true},
    {"Network_Video_Encoder", 301, true},
    {"Network_Video_DMC", 601, true},
    {"Digital_Media_Controller", 202, true},
    {"Network_VMS", 501, true},
};

std::string keyOf(std::string_view svPath)
{
    return std::string(kScopePrefix).append(svPath);
}

std::string typeScopeOf(std::string_view svName)
{
    return keyOf(kTypePath).append(svName);
}

// Values may contain blanks, so it is the prefix that separates one scope from the next.
std::vector<std::string> splitScopes(std::string_view svScopes)
{
    const auto fnNext = [&](size_t uPrefix) {
        return svScopes.find(kScopePrefix, uPrefix + kScopePrefix.size() + 1);
    };
    size_t uPrefix = svScopes.find(kScopePrefix);
    if (uPrefix == npos)
        return {};

    std::vector<std::string> lstItems;
    // The first of several also takes whatever precedes it.
    for (size_t uBegin = fnNext(uPrefix) == npos ? uPrefix : 0; uBegin != npos; uBegin = uPrefix) {
        uPrefix = fnNext(uPrefix);
        TrimString(lstItems.emplace_back(svScopes.substr(uBegin, uPrefix - uBegin)));
    }
    return lstItems;
}

std::string_view typeNameIn(std::string_view svScopes)
{
    for (const tagDevType& stType : stChangeDevType) {
        if (contains(svScopes, stType.bAnywhere ? std::string(stType.svName) : typeScopeOf(stType.svName)))
            return stType.svName;
    }
    return "Unknown";
}

int32_t typeCodeOf(std::string_view svName)
{
    for (const tagDevType& stType : stChangeDevType) {
        if (stType.svName == svName)
            return stType.dwCode;
    }
    return 0;
}

std::string portTextOf(std::string_view svXAddrs)
{
    constexpr std::string_view kScheme = "http://";
    if (const size_t uScheme = svXAddrs.find(kScheme); uScheme != npos) {
        const size_t uHost = uScheme + kScheme.size();
        if (uHost < svXAddrs.size())
            svXAddrs.remove_prefix(uHost);
        else
            LOG_ERROR("strPortTemp.substr(%d),strPortTemp.length = %d", static_cast<int>(uHost),
                      static_cast<int>(svXAddrs.size()));
    }

    const size_t uColon = svXAddrs.find(':');
    if (uColon == npos || uColon + 1 == svXAddrs.size())
        return "80";
    svXAddrs.remove_prefix(uColon + 1);
    return std::string(svXAddrs.substr(0, svXAddrs.find('/')));
}

int32_t portOf(const std::string& strPort)
{
    int32_t dwPort = 0;
    std::from_chars(strPort.data(), strPort.data() + strPort.size(), dwPort);
    return dwPort > 0 ? dwPort : 80;
}

// The log line for a match that cannot be reported, or null.
const char* whatIsMissing(const tns__ProbeMatchType* pstMatch, const soap* pstSoap)
{
    if (!pstMatch)
        return "pstProbeMatch is null";
    if (!pstMatch->XAddrs)
        return "tns__XAddrs is null";
    if (!pstSoap)
        return "pstSoap is null";
    if (!pstMatch->Scopes)
        return "tns_Scopes is null";
    if (!pstMatch->Scopes->__item)
        return "tns_Scopes->__item is null";
    return nullptr;
}

CDiscoveryBean beanOf(const tns__ProbeMatchType& stMatch, const sockaddr_in& stSender)
{
    std::map<std::string, std::string> mapScopes;
    CDiscovery::ParseScopeMap(stMatch.Scopes->__item, mapScopes);
    const auto fnValue = [&](std::string_view svPath) {
        const auto itScope = mapScopes.find(keyOf(svPath));
        if (itScope == mapScopes.end())
            return std::string();
        const auto& [strKey, strScope] = *itScope;
        return strScope.substr(strScope.find(strKey) + strKey.size());
    };

    CDiscoveryBean oBean;
    oBean.strAddress = ToStrIp(stSender.sin_addr.s_addr);
    oBean.strPort = portTextOf(stMatch.XAddrs);
    oBean.strType = fnValue(kTypePath);
    for (const tagScopeKey& stKey : gastScopeKeys) {
        if (stKey.pstrValue)
            oBean.*stKey.pstrValue = fnValue(stKey.svPath);
    }
    return oBean;
}

tagVELORAKDiscoveryDevInfo recordOf(const CDiscoveryBean& oBean)
{
    tagVELORAKDiscoveryDevInfo stInfo = {};
    copyText(stInfo.szIPv4Address, oBean.strAddress);
    copyText(stInfo.szDevModel, oBean.strHardware);
    copyText(stInfo.szDevSerailNum, oBean.strSerial);
    copyText(stInfo.szMACAddress, oBean.strMac);
    copyText(stInfo.szDevName, oBean.strName);
    copyText(stInfo.szSoftwareVersion, oBean.strVersion);
    stInfo.dwDevType = typeCodeOf(oBean.strType);
    stInfo.dwPort = portOf(oBean.strPort);
    copyText(stInfo.szManuFacturer, oBean.strManufacturer);
    copyText(stInfo.szActiveCode, oBean.strActiveCode);
    copyText(stInfo.szCloudUserName, oBean.strCloudUserName);
    return stInfo;
}

} // namespace

// Not isspace: in the host's locale it might take the last byte of a UTF-8 character for a blank.
void TrimString(std::string& strText)
{
    strText.erase(strText.find_last_not_of(" \t\n\v\f\r") + 1);
}

void CDiscovery::ParseScopeMap(const char* pszScopes, std::map<std::string, std::string>& mapScopes)
{
    if (!pszScopes) {
        LOG_ERROR("invalid param");
        return;
    }
    std::string strAll;
    for (const std::string& strItem : splitScopes(pszScopes)) {
        for (const tagScopeKey& stKey : gastScopeKeys) {
            if (const std::string strKey = keyOf(stKey.svPath); contains(strItem, strKey)) {
                mapScopes.emplace(strKey, strItem);
                break;
            }
        }
        strAll += strItem;
    }
    mapScopes[keyOf(kTypePath)] = typeScopeOf(typeNameIn(strAll));
}

void CDiscovery::OnRecvProbeMatch(const tns__ProbeMatchesType* pstProbeMatches, const soap* pstSoap) const
{
    if (!pstProbeMatches) {
        LOG_ERROR("pstProbeMatches is null");
        return;
    }
    for (int i = 0; i < pstProbeMatches->__sizeProbeMatch; ++i) {
        const tns__ProbeMatchType* pstMatch =
            pstProbeMatches->ProbeMatch ? &pstProbeMatches->ProbeMatch[i] : nullptr;
        if (const char* pszMissing = whatIsMissing(pstMatch, pstSoap)) {
            LOG_ERROR("%s", pszMissing);
            continue;
        }

        tagVELORAKDiscoveryDevInfo stInfo = recordOf(beanOf(*pstMatch, pstSoap->peer.in));
        // Read for each match: the callback may have removed itself.
        if (const tagCallBack stCallBack = m_stCallBack.load(); stCallBack.pfnCallBack)
            runGuarded("Discovery callback", [&] { stCallBack.pfnCallBack(&stInfo, stCallBack.lpUserData); });
    }
}

} // namespace ns_QrnSDK
