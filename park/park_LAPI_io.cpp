#include "park/park_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr auto kOutputMembers = [](auto& oMember, auto& stInfo) {
    oMember("ID", stInfo.udwID);
    oMember("Name", stInfo.szName);
    oMember("RunMode", stInfo.udwRunMode);
    oMember("Duration", stInfo.dwDuration);
    oMember("RelayMode", stInfo.udwRelayMode);
};

constexpr auto kInputMembers = [](auto& oMember, auto& stInfo) {
    oMember("ID", stInfo.udwID);
    oMember("Name", stInfo.szName);
    oMember.writeOnly("GBID", "");
    oMember("RunMode", stInfo.udwRunMode);
    oMember.flag("Enabled", stInfo.bEnabled);
};

constexpr auto kPulseMembers = [](auto& oMember, auto& stInfo) {
    oMember("ID", stInfo.udwID);
    oMember("Duration", stInfo.udwDuration);
};

constexpr auto kLockMembers = [](auto& oMember, auto& stInfo) {
    oMember("ID", stInfo.udwID);
    oMember("LockStatus", stInfo.udwLockStatus);
};

std::string outputPath(int32_t dwIndex, const char* pszResource)
{
    return formatText("/LAPI/V1.0/IO/OutputSwitches/%d/%s", dwIndex, pszResource);
}

std::string inputPath(int32_t dwIndex)
{
    return formatText("/LAPI/V1.0/IO/InputSwitches/%d/BasicInfos", dwIndex);
}

int readInputStatus(const CLapiReply& oReply, int32_t dwIndex, int32_t& dwValue)
{
    const cJSON* pStatuses = memberOf(oReply.data(), "Statuses");
    if (!pStatuses)
        return oReply.missingList("Statuses");
    for (const cJSON* pItem = pStatuses->child; pItem; pItem = pItem->next) {
        int32_t dwID = 0;
        int32_t dwStatus = 0;
        CJsonFunc::GetINT32(pItem, "ID", dwID);
        CJsonFunc::GetINT32(pItem, "Status", dwStatus);
        if (dwID == dwIndex) {
            dwValue = dwStatus;
            return 0;
        }
    }
    return VELORAK_E_FAILED;
}

} // namespace

int CPARKLAPI::getIOOutPutStatus(int32_t dwIndex, tagVELORAKIOOutputInfo* pstInfo)
{
    return get(outputPath(dwIndex, "BasicInfos"))
        .sendFailText("HTTP GET getIOOutPutStatus fail, retcode: %d, url : %s",
                      "HTTP GET  getIOOutPutStatus fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstInfo, kOutputMembers); });
}

int CPARKLAPI::setIOOutPutStatus(int32_t dwIndex, const tagVELORAKIOOutputInfo* pstInfo)
{
    return put(outputPath(dwIndex, "BasicInfos"), writeMembers(*pstInfo, kOutputMembers).compact())
        .sendFailText("HTTP PUT setIOOutPutStatus fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::getIOInPutStatus(int32_t dwIndex, tagVELORAKIOInputInfo* pstInfo)
{
    return get(inputPath(dwIndex))
        .sendFailText("HTTP GET getIOInPutStatus fail, retcode: %d, url : %s",
                      "HTTP GET  getIOInPutStatus fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstInfo, kInputMembers); });
}

int CPARKLAPI::setIOInPutStatus(int32_t dwIndex, const tagVELORAKIOInputInfo* pstInfo)
{
    return put(inputPath(dwIndex), writeMembers(*pstInfo, kInputMembers).compact())
        .sendFailText("HTTP PUT setIOInPutStatus fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::setIOOutPutAuto(const tagVELORAKIOOutputAutoInfo* pstInfo)
{
    return put(outputPath(pstInfo->udwID, "PutAuto"), writeMembers(*pstInfo, kPulseMembers).compact())
        .sendFailText("HTTP PUT setIOOutPutAuto fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::setIOOutPutLock(const tagVELORAKIOOutputLockInfo* pstInfo)
{
    return put(outputPath(pstInfo->udwID, "LockStatus"), writeMembers(*pstInfo, kLockMembers).compact())
        .sendFailText("HTTP PUT setIOOutPutLock fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::getIOOutPutLock(int32_t dwIndex, tagVELORAKIOOutputLockInfo* pstInfo)
{
    return get(outputPath(dwIndex, "LockStatus"))
        .sendFailText("HTTP GET getIOOutPutLock fail, retcode: %d, url : %s",
                      "HTTP GET  getIOOutPutLock fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstInfo, kLockMembers); });
}

int CPARKLAPI::getIOInPutValue(int32_t dwIndex, int32_t& dwValue)
{
    return get("/LAPI/V1.0/IO/InputSwitches/Status")
        .sendFailText("HTTP GET getIOInPutValue fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { return readInputStatus(oReply, dwIndex, dwValue); });
}

} // namespace ns_QrnSDK
