// The release strategy and the settings of the two lists, each as the device holds it.
#include "park/park_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kStrategyPath[] = "/LAPI/V1.0/Intelligent/ReleaseStrategy";
constexpr char kBlockListPath[] = "/LAPI/V1.0/Intelligent/CarPlateList/BlackList";
constexpr char kAllowListPath[] = "/LAPI/V1.0/Intelligent/CarPlateList/WhiteList";

constexpr auto kStrategyMembers = [](auto& oMember, auto& stCfg) {
    oMember("CtrlMode", stCfg.CtrlMode);
    oMember("ReleaseTactics", stCfg.ReleaseTactics);
    oMember.flag("UnidentifiedRelease", stCfg.UnidentifiedRelease);
    oMember("OutputSwitchID", stCfg.OutputSwitchID);
    oMember("DelayTime", stCfg.DelayTime);
    oMember("AlarmOutputSwitchID", stCfg.AlarmOutputSwitchID);
};

constexpr auto kRuleMembers = [](auto& oMember, auto& stCfg) {
    oMember("MatchMode", stCfg.MatchMode);
    oMember("LetterFuzzyMatchLevel", stCfg.LetterFuzzyMatchLevel);
    oMember.flag("ChineseIgnored", stCfg.ChineseIgnored);
};

constexpr auto kBlockListMembers = [](auto& oMember, auto& stCfg) {
    oMember.flag("Enabled", stCfg.Enabled);
    oMember.flag("LinkSwitch", stCfg.LinkSwitch);
    oMember("LinkSwitchID", stCfg.LinkSwitchID);
    oMember("AlarmLinkSwitchID", stCfg.AlarmLinkSwitchID);
    oMember.object("MatchRule", stCfg, kRuleMembers);
};

constexpr auto kAllowRuleMembers = [](auto& oMember, auto& stCfg) {
    kRuleMembers(oMember, stCfg);
    oMember.writeOnly("SimilarCharMatch", 0);
};

constexpr auto kAllowListMembers = [](auto& oMember, auto& stCfg) {
    oMember.flag("Enabled", stCfg.Enabled);
    oMember("ResultReport", stCfg.ResultReport);
    oMember.object("MatchRule", stCfg, kAllowRuleMembers);
};

CJson noServer()
{
    return CJson::object().add("IPAddress", "0.0.0.0").add("Port", 80);
}

} // namespace

int CPARKLAPI::getReleaseStrategyCfgInner(tagVELORAKReleaseStrategyCfginner* pstCfg)
{
    return get(kStrategyPath)
        .sendFailText("HTTP GET getReleaseStrategyCfgInner fail, retcode: %d, url : %s",
                      "HTTP GET  getReleaseStrategyCfgInner fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstCfg, kStrategyMembers); });
}

int CPARKLAPI::setReleaseStrategyCfgInner(const tagVELORAKReleaseStrategyCfginner* pstCfg)
{
    return put(kStrategyPath, writeMembers(*pstCfg, kStrategyMembers).compact())
        .sendFailText("HTTP PUT setReleaseStrategyCfgInner fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::getBlackListCfgInner(tagVELORAKGateBLACKListInner* pstCfg)
{
    return get(kBlockListPath)
        .sendFailText("HTTP GET getBlackListCfgInner fail, retcode: %d, url : %s",
                      "HTTP GET  getBlackListCfgInner fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstCfg, kBlockListMembers); });
}

int CPARKLAPI::setBlackListCfgInner(const tagVELORAKGateBLACKListInner* pstCfg)
{
    return put(kBlockListPath, writeMembers(*pstCfg, kBlockListMembers).compact())
        .sendFailText("HTTP PUT setBlackListCfgInner fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::getAllowListCfgInner(tagVELORAKGateWhiteListInner* pstCfg)
{
    return get(kAllowListPath)
        .sendFailText("HTTP GET getAllowListCfgInner fail, retcode: %d, url : %s",
                      "HTTP GET  getAllowListCfgInner fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstCfg, kAllowListMembers); });
}

int CPARKLAPI::setAllowListCfgInner(const tagVELORAKGateWhiteListInner* pstCfg)
{
    const CJson oBody = writeMembers(*pstCfg, kAllowListMembers)
                            .add("ServerAddr", CJson::array().append(noServer()).append(noServer()));
    return put(kAllowListPath, oBody.compact())
        .sendFailText("HTTP PUT setAllowListCfgInner fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::setInfoWhiteList(const tagVELORAKMatchRuleInfo* pstRule)
{
    CJson oRule = CJson::object()
                      .add("MatchMode", pstRule->MatchMode)
                      .add("ChineseIgnored", pstRule->ChineseIgnored)
                      .add("LetterFuzzyMatchLevel", pstRule->LetterFuzzyMatchLevel);
    const CJson oBody = CJson::object().add("MatchRule", std::move(oRule)).add("Enabled", pstRule->Enabled);
    return put(kAllowListPath, oBody.compact())
        .sendFailText("HTTP PUT setInfoWhiteList fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
