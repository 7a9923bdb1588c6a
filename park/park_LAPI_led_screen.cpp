// The scenes of the LED screen. No exported function calls these operations.
#include "base/charset.h"
#include "park/park_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kScreenPath[] = "/LAPI/V1.0/System/Publishing/LEDScreenInfo";

constexpr auto kScreenMembers = [](auto& oMember, auto& stCfg) {
    oMember("PlateShowTime", stCfg.PlateShowTime);
    oMember("SceneNum", stCfg.SceneNum);
};

constexpr auto kSceneMembers = [](auto& oMember, auto& stScene) {
    oMember("Enabled", stScene.Enabled);
    oMember("SceneType", stScene.SceneType);
    oMember("ScreenLineNum", stScene.ScreenLineNum);
};

void readScene(const cJSON* pScene, tagVELORAKLedSceneInner& stScene)
{
    readMembers(pScene, stScene, kSceneMembers);
    readArray(memberOf(pScene, "CustomContextList"), stScene.CustomContextList,
              std::size(stScene.CustomContextList),
              [](const CMemberReader& oMember, tagVELORAKLedLineInner& stLine) {
                  oMember("CustomContext", stLine.CustomContext);
                  stLine.bGB2312 = 0;
              });
}

// A line that does not convert to its end is shown as far as it did.
std::string utf8Of(const tagVELORAKLedLineInner& stLine)
{
    if (stLine.bGB2312 != 1)
        return textOf(stLine.CustomContext);
    char szText[sizeof stLine.CustomContext] = {};
    convertCharset("gb2312", "utf-8", textOf(stLine.CustomContext), szText, sizeof szText - 1);
    return szText;
}

// The entries that the count says are in use, as far as the array has them.
template <typename Entry, size_t N, typename Fn>
CJson writeUsed(const Entry (&astEntries)[N], int32_t dwCount, const Fn& fnWrite)
{
    CJson oArray = CJson::array();
    for (int32_t i = 0; i < std::min<int32_t>(dwCount, N); ++i)
        oArray.append(fnWrite(astEntries[i]));
    return oArray;
}

CJson writeLine(const tagVELORAKLedLineInner& stLine)
{
    return CJson::object().add("CustomContext", utf8Of(stLine));
}

CJson writeScene(const tagVELORAKLedSceneInner& stScene)
{
    return writeMembers(stScene, kSceneMembers)
        .add("CustomContextList", writeUsed(stScene.CustomContextList, stScene.ScreenLineNum, writeLine));
}

} // namespace

int CPARKLAPI::getDeviceLedCfg(tagVELORAKLedLedListCfgsInner* pstCfg)
{
    return get(kScreenPath)
        .sendFailText("HTTP GET getDeviceLedCfg fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            readMembers(oReply.data(), *pstCfg, kScreenMembers);
            const cJSON* pScenes = memberOf(oReply.data(), "SceneCfgList");
            if (!pScenes)
                return oReply.missingList("SceneCfgList");
            forEachItem(pScenes, std::size(pstCfg->SceneCfgList),
                        [&](const cJSON* pScene, size_t i) { readScene(pScene, pstCfg->SceneCfgList[i]); });
            return 0;
        });
}

int CPARKLAPI::setDeviceLedCfg(const tagVELORAKLedLedListCfgsInner* pstCfg)
{
    const CJson oBody =
        writeMembers(*pstCfg, kScreenMembers)
            .add("SceneCfgList", writeUsed(pstCfg->SceneCfgList, pstCfg->SceneNum, writeScene));
    return put(kScreenPath, oBody.compact())
        .sendFailText("HTTP PUT setDeviceLedCfg Alarm fail, retcode: %d, url : %s")
        .read([](const CLapiReply&) { LOG_ERROR("setDeviceLedCfg succeed"); });
}

} // namespace ns_QrnSDK
