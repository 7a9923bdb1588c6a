// Operations on extracts of the release strategy and the lists' settings. They stop at the first failure, and
// undo nothing.
#include "park/park_LAPI.h"

namespace ns_QrnSDK {
namespace {

// Returns the code, and logs it unless it is 0.
int logged(int dwRet, const char* pszStep, tagLogSite stSite = tagLogSite::here())
{
    if (dwRet != 0)
        LOG_AT(kLogError, stSite, "%s fail, retcode : %d.", pszStep, dwRet);
    return dwRet;
}

// The two below copy what an extract and the device's record have in common, in either direction.

template <typename From, typename To>
void copyStrategy(const From& stFrom, To& stTo)
{
    stTo.CtrlMode = stFrom.CtrlMode;
    stTo.ReleaseTactics = stFrom.ReleaseTactics;
    stTo.UnidentifiedRelease = stFrom.UnidentifiedRelease;
    stTo.AlarmOutputSwitchID = stFrom.AlarmOutputSwitchID;
    stTo.DelayTime = stFrom.DelayTime;
}

template <typename From, typename To>
void copyMatchRule(const From& stFrom, To& stTo)
{
    stTo.MatchMode = stFrom.MatchMode;
    stTo.ChineseIgnored = stFrom.ChineseIgnored;
    stTo.LetterFuzzyMatchLevel = stFrom.LetterFuzzyMatchLevel;
}

int load(CPARKLAPI& oPark, tagVELORAKGateWhiteListInner& stList)
{
    return logged(oPark.getAllowListCfgInner(&stList), "getAllowListCfgInner");
}

int load(CPARKLAPI& oPark, tagVELORAKGateBLACKListInner& stList)
{
    return logged(oPark.getBlackListCfgInner(&stList), "getBlackListCfgInner");
}

int load(CPARKLAPI& oPark, tagVELORAKReleaseStrategyCfginner& stStrategy,
         tagVELORAKGateBLACKListInner& stList)
{
    const int dwRet = logged(oPark.getReleaseStrategyCfgInner(&stStrategy), "getReleaseStrategyCfgInner");
    return dwRet != 0 ? dwRet : load(oPark, stList);
}

int store(CPARKLAPI& oPark, const tagVELORAKGateWhiteListInner& stList)
{
    return logged(oPark.setAllowListCfgInner(&stList), "setAllowListCfgInner");
}

int store(CPARKLAPI& oPark, const tagVELORAKGateBLACKListInner& stList)
{
    return logged(oPark.setBlackListCfgInner(&stList), "setBlackListCfgInner");
}

// Reads the settings of the list of that type and hands them to fnUse, which returns the result.
template <typename Fn>
int withListSettings(CPARKLAPI& oPark, const char* pszOperation, uint32_t udwListType, const Fn& fnUse)
{
    const auto loadAndUse = [&](auto stList) {
        const int dwRet = load(oPark, stList);
        return dwRet != 0 ? dwRet : fnUse(stList);
    };
    if (udwListType == VELORAK_LIST_TYPE_ALLOW)
        return loadAndUse(tagVELORAKGateWhiteListInner{});
    if (udwListType == VELORAK_LIST_TYPE_BLOCK)
        return loadAndUse(tagVELORAKGateBLACKListInner{});
    LOG_ERROR("%s param fail, udwListType:%d, retcode : %d.", pszOperation, udwListType,
              VELORAK_E_INVALID_PARAM);
    return VELORAK_E_INVALID_PARAM;
}

} // namespace

int CPARKLAPI::getReleaseStrategyCfg(tagVELORAKReleaseStrategyCfg* pstCfg)
{
    tagVELORAKReleaseStrategyCfginner stStrategy = {};
    tagVELORAKGateBLACKListInner stBlockList = {};
    if (const int dwRet = load(*this, stStrategy, stBlockList))
        return dwRet;
    copyStrategy(stStrategy, *pstCfg);
    pstCfg->AlarmLinkSwitchID = stBlockList.AlarmLinkSwitchID;
    return 0;
}

int CPARKLAPI::setReleaseStrategyCfg(const tagVELORAKReleaseStrategyCfg* pstCfg)
{
    tagVELORAKReleaseStrategyCfginner stStrategy = {};
    tagVELORAKGateBLACKListInner stBlockList = {};
    if (const int dwRet = load(*this, stStrategy, stBlockList))
        return dwRet;
    copyStrategy(*pstCfg, stStrategy);
    stBlockList.AlarmLinkSwitchID = pstCfg->AlarmLinkSwitchID;

    if (const int dwRet = logged(setReleaseStrategyCfgInner(&stStrategy), "setReleaseStrategyCfgInner"))
        return dwRet;
    return store(*this, stBlockList);
}

int CPARKLAPI::getListMatchRule(uint32_t udwListType, tagVELORAKListMatchRule* pstRule)
{
    return withListSettings(*this, __func__, udwListType, [&](const auto& stList) {
        copyMatchRule(stList, *pstRule);
        return 0;
    });
}

int CPARKLAPI::setListMatchRule(uint32_t udwListType, const tagVELORAKListMatchRule* pstRule)
{
    return withListSettings(*this, __func__, udwListType, [&](auto& stList) {
        copyMatchRule(*pstRule, stList);
        return store(*this, stList);
    });
}

} // namespace ns_QrnSDK
