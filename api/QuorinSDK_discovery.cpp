// Finding devices and changing their address.
#include <arpa/inet.h>

#include <optional>

#include "api/api_call.h"
#include "base/qrnsdk_func.h"

using namespace ns_QrnSDK;

namespace {

// In host byte order.
struct tagAddressRange
{
    uint32_t udwBegin;
    uint32_t udwEnd;
};

std::optional<tagAddressRange> rangeOf(const char* pszBeginIP, const char* pszEndIP)
{
    constexpr std::string_view kEverywhere = "0.0.0.0";
    constexpr uint32_t kMaxSpan = 2048;
    if (pszBeginIP == kEverywhere && pszEndIP == kEverywhere)
        return tagAddressRange{0, 0};
    if (!CCommonFunc::IsValidIPV4(pszBeginIP) || !CCommonFunc::IsValidIPV4(pszEndIP))
        return std::nullopt;

    const tagAddressRange stRange = {ntohl(inet_addr(pszBeginIP)), ntohl(inet_addr(pszEndIP))};
    if (stRange.udwEnd < stRange.udwBegin || stRange.udwEnd - stRange.udwBegin > kMaxSpan)
        return std::nullopt;
    return stRange;
}

int probe(const char* pszBeginIP, const char* pszEndIP, CFunctionRef<int(uint32_t, uint32_t)> fnSend)
{
    const std::optional<tagAddressRange> range = rangeOf(pszBeginIP, pszEndIP);
    if (!range) {
        LOG_ERROR("VELORAK_Discovery. Invalid param, Begin IP : %s, End IP : %s", pszBeginIP, pszEndIP);
        return VELORAK_E_INVALID_PARAM;
    }
    const int dwRet = fnSend(range->udwBegin, range->udwEnd);
    if (dwRet != 0)
        LOG_ERROR("VELORAK_Discovery. Discovery fail, retcode : %d, Begin IP : %s, End IP : %s", dwRet,
                  pszBeginIP, pszEndIP);
    return dwRet;
}

// A text that fills its field arrives whole, without a terminator.
template <size_t N, size_t M>
void copyWhole(char (&szTarget)[N], const char (&szSource)[M])
{
    textOf(szSource).copy(szTarget, N);
}

tagDiscoveryDevAddrInfo serviceRecordOf(const tagVELORAKModifyDevAddrInfo& stInfo)
{
    tagDiscoveryDevAddrInfo stRecord = {};
    copyWhole(stRecord.szUserName, stInfo.szUserName);
    copyWhole(stRecord.szPassword, stInfo.szPassword);
    copyWhole(stRecord.szIPAddr, stInfo.szIPv4Address);
    copyWhole(stRecord.szGateway, stInfo.szGateway);
    copyWhole(stRecord.szNetmask, stInfo.szNetMask);
    copyWhole(stRecord.szDevSerailNum, stInfo.szDevSerailNum);
    copyWhole(stRecord.szDeviceID, stInfo.szDeviceID);
    return stRecord;
}

int convDiscovery2SDKError(int dwResult)
{
    switch (dwResult) {
    case 256:
        return VELORAK_E_SUCCEED;
    case 261:
        return VELORAK_E_AUTH_FAILED;
    case 262:
        return VELORAK_E_MODIFY_ADDR_REFUSED;
    case VELORAK_E_ALLOC_FAILED:
        return VELORAK_E_ALLOC_FAILED;
    default:
        return VELORAK_E_FAILED;
    }
}

} // namespace

int VELORAK_SetDiscoveryCallBack(VELORAK_DiscoveryCallBack_PF pfnCallBack, void* lpUserData)
{
    return CApiCall(__func__)
        .failText("VELORAK_SetDiscoveryCallBack fail, retcode : %d")
        .runInContext([&](CSingleObject&) { return Discovery_SetCallBack(pfnCallBack, lpUserData); });
}

int VELORAK_Discovery(const char* pszBeginIP, const char* pszEndIP)
{
    return CApiCall(__func__)
        .require("pszBeginIP", pszBeginIP)
        .require("pszEndIP", pszEndIP)
        .runInContext([&](CSingleObject&) {
            LOG_INFO("VELORAK_Discovery start, pszBeginIP:%s, pszEndIP:%s.", pszBeginIP, pszEndIP);
            return probe(pszBeginIP, pszEndIP, &Discovery_SendProbe);
        });
}

int VELORAK_DiscoveryByNIC(const char* pszNicName, const char* pszBeginIP, const char* pszEndIP)
{
    return CApiCall(__func__)
        .require("pszNicName", pszNicName)
        .require("pszBeginIP", pszBeginIP)
        .require("pszEndIP", pszEndIP)
        .runInContext([&](CSingleObject&) {
            LOG_INFO("VELORAK_Discovery start, pszNicName:%s, pszBeginIP:%s, pszEndIP:%s.", pszNicName,
                     pszBeginIP, pszEndIP);
            return probe(pszBeginIP, pszEndIP, [&](uint32_t udwBegin, uint32_t udwEnd) {
                return Discovery_SendProbeByNIC(pszNicName, udwBegin, udwEnd);
            });
        });
}

int VELORAK_ModifyDeviceAddr(const tagVELORAKModifyDevAddrInfo* pstDevAddrInfo)
{
    return CApiCall(__func__)
        .require("pszBeginIP", pstDevAddrInfo)
        .onSuccess([] { LOG_INFO("VELORAK_ModifyDeviceAddr succeed."); })
        .runInContext([&](CSingleObject&) {
            LOG_INFO("VELORAK_ModifyDeviceAddr start, szDevSerailNum:%s, szIPv4Address:%s.",
                     textOf(pstDevAddrInfo->szDevSerailNum).c_str(),
                     textOf(pstDevAddrInfo->szIPv4Address).c_str());
            const tagDiscoveryDevAddrInfo stRecord = serviceRecordOf(*pstDevAddrInfo);
            const int dwRet = Discovery_ModifyDeviceAddr(&stRecord);
            if (dwRet == 0)
                return 0;
            LOG_ERROR("VELORAK_ModifyDeviceAddr. Discovery fail, retcode : %d", dwRet);
            return convDiscovery2SDKError(dwRet);
        });
}

void DISCOVERY_WRITE_LOG_CALLBACK(int dwLevel, int dwModule, int, const char* pszFile, int dwLine,
                                  const char* pszMessage)
{
    Log_WriteLog(dwLevel, pszFile ? pszFile : "", dwLine, dwModule, "%.511s", pszMessage ? pszMessage : "");
}
