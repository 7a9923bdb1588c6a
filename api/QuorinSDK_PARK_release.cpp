#include "api/api_call.h"

using namespace ns_QrnSDK;

namespace {

// The application's flag says who is stopped, the device's who is let through.
int32_t oppositeOf(int32_t bUnidentifiedRelease)
{
    return bUnidentifiedRelease == 1 ? 0 : 1;
}

} // namespace

int VELORAK_GetReleaseStrategyCfg(void* lpUserID, tagVELORAKReleaseStrategyCfg* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        if (const int dwRet = oDevice.getReleaseStrategyCfg(pstCfg))
            return dwRet;
        pstCfg->UnidentifiedRelease = oppositeOf(pstCfg->UnidentifiedRelease);
        return 0;
    });
}

int VELORAK_SetReleaseStrategyCfg(void* lpUserID, const tagVELORAKReleaseStrategyCfg* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        tagVELORAKReleaseStrategyCfg stCfg = *pstCfg;
        stCfg.UnidentifiedRelease = oppositeOf(stCfg.UnidentifiedRelease);
        return oDevice.setReleaseStrategyCfg(&stCfg);
    });
}

int VELORAK_GetReleaseStrategyCfgInner(void* lpUserID, tagVELORAKReleaseStrategyCfginner* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        return oDevice.getReleaseStrategyCfgInner(pstCfg);
    });
}

int VELORAK_SetReleaseStrategyCfgInner(void* lpUserID, const tagVELORAKReleaseStrategyCfginner* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        return oDevice.setReleaseStrategyCfgInner(pstCfg);
    });
}

int VELORAK_GetListMatchRule(void* lpUserID, uint32_t udwListType, tagVELORAKListMatchRule* pstRule)
{
    return CApiCall(__func__, lpUserID).require("pstRule", pstRule).run([&](CVELORAKice& oDevice) {
        return oDevice.getListMatchRule(udwListType, pstRule);
    });
}

int VELORAK_SetListMatchRule(void* lpUserID, uint32_t udwListType, const tagVELORAKListMatchRule* pstRule)
{
    return CApiCall(__func__, lpUserID).require("pstRule", pstRule).run([&](CVELORAKice& oDevice) {
        return oDevice.setListMatchRule(udwListType, pstRule);
    });
}

int VELORAK_GetBlockListCfgInner(void* lpUserID, tagVELORAKGateBLACKListInner* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        return oDevice.getBlackListCfgInner(pstCfg);
    });
}

int VELORAK_SetBlockListCfgInner(void* lpUserID, const tagVELORAKGateBLACKListInner* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        return oDevice.setBlackListCfgInner(pstCfg);
    });
}

int VELORAK_GetAllowListCfgInner(void* lpUserID, tagVELORAKGateWhiteListInner* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        return oDevice.getAllowListCfgInner(pstCfg);
    });
}

int VELORAK_SetAllowListCfgInner(void* lpUserID, const tagVELORAKGateWhiteListInner* pstCfg)
{
    return CApiCall(__func__, lpUserID).require("pstCfg", pstCfg).run([&](CVELORAKice& oDevice) {
        return oDevice.setAllowListCfgInner(pstCfg);
    });
}

int VELORAK_SetInfoWhiteList(void* lpUserID, const tagVELORAKMatchRuleInfo* pstRule)
{
    return CApiCall(__func__, lpUserID)
        .require("pstRule", pstRule)
        .checksAs("setInfoWhiteList.")
        .failText("VELORAK_setInfoWhiteList fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.setInfoWhiteList(pstRule); });
}
