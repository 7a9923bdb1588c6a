/*
 * Reads and writes the on-screen text of the picture: its style, and the areas with their items
 * and corner points. The member lists serve both directions, through readMembers and writeMembers.
 * Content is nested, so readContent walks the areas and calls readArea on them until one fails,
 * while setOSDContent first checks the counts with countsFit and then builds the areas with
 * writeArea.
 */
#include "config/system_LAPI.h"

namespace ns_QrnSDK {
namespace {

// "Channels" in one and "Channel" in the other is the devices' own spelling.
constexpr char kStylePath[] = "/LAPI/V1.0/Channels/0/Media/OSDs/ContentStyle";
constexpr char kContentPath[] = "/LAPI/V1.0/Channel/0/Media/OSD/0";

constexpr auto kStyleMembers = [](auto& oMember, auto& stStyle) {
    oMember("FontStyle", stStyle.FontStyle);
    oMember("FontSize", stStyle.FontSize);
    oMember("Color", stStyle.Color);
    oMember("DateFormat", stStyle.DateFormat);
    oMember("TimeFormat", stStyle.TimeFormat);
    oMember("FontAlignList", stStyle.FontAlignList);
    oMember("Margin", stStyle.Margin);
};

constexpr auto kAreaMembers = [](auto& oMember, auto& stArea) {
    oMember("Index", stArea.Index);
    oMember.flag("Enable", stArea.Enable);
};

constexpr auto kItemMembers = [](auto& oMember, auto& stItem) {
    oMember("InfoType", stItem.InfoType);
    oMember("Value", stItem.Value);
};

constexpr auto kPointMembers = [](auto& oMember, auto& stPoint) {
    oMember("X", stPoint.X);
    oMember("Y", stPoint.Y);
};

// Both corners lie directly in the area record but inside an Area object in the JSON, so this list
// is kept apart from kAreaMembers and run on that nested object.
constexpr auto kCornerMembers = [](auto& oMember, auto& stArea) {
    oMember.object("TopLeft", stArea.TopLeft, kPointMembers);
    oMember.object("BotRight", stArea.BotRight, kPointMembers);
};

// A missing InfoParam gives VELORAK_E_FAILED, with Index and Enable already filled and the corners
// not yet read.
int readArea(const CLapiReply& oReply, const cJSON* pArea, tagOsdArea& stArea)
{
    readMembers(pArea, stArea, kAreaMembers);
    const cJSON* pItems = memberOf(pArea, "InfoParam");
    if (!pItems) {
        LOG_ERROR("Content Info is NULL, url : %s, response : %s", oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return VELORAK_E_FAILED;
    }
    readArray(pItems, stArea.InfoParam, std::size(stArea.InfoParam), kItemMembers);
    readMembers(memberOf(pArea, "Area"), stArea, kCornerMembers);
    return 0;
}

// Takes the area by value because it changes it; the caller's record is const. ItemNum must
// already fit InfoParam, which countsFit has checked.
CJson writeArea(tagOsdArea stArea)
{
    // BotRight is still sent, but as zeros: TopLeft (10, 20) with BotRight (90, 40) goes out as
    // (10, 20) and (0, 0).
    stArea.BotRight = {};
    return writeMembers(stArea, kAreaMembers)
        .add("InfoParam", writeArray(stArea.InfoParam, stArea.ItemNum, kItemMembers))
        .add("Area", writeMembers(stArea, kCornerMembers));
}

int readContent(const CLapiReply& oReply, tagVELORAKOldOsdContent& stContent)
{
    CJsonFunc::GetUINT32(oReply.data(), "AreaNum", stContent.AreaNum);
    const cJSON* pAreas = memberOf(oReply.data(), "InfoOSD");
    if (!pAreas)
        return oReply.missingList("Content");
    // Keeps the first failure. If the second of three areas fails, the third is not read and the
    // caller gets the second one's code.
    int dwRet = 0;
    // The result of forEachItem, limited by the size of InfoOSD, replaces the AreaNum that the
    // reply gave.
    stContent.AreaNum = forEachItem(pAreas, std::size(stContent.InfoOSD), [&](const cJSON* pArea, size_t i) {
        if (dwRet == 0)
            dwRet = readArea(oReply, pArea, stContent.InfoOSD[i]);
    });
    return dwRet;
}

bool countsFit(const tagVELORAKOldOsdContent& stContent)
{
    // AreaNum has to be tested first: && stops there when it is too large, so the loop does not
    // run past InfoOSD.
    return stContent.AreaNum <= std::size(stContent.InfoOSD) &&
           std::all_of(
               stContent.InfoOSD, stContent.InfoOSD + stContent.AreaNum,
               [](const tagOsdArea& stArea) { return stArea.ItemNum <= std::size(stArea.InfoParam); });
}

} // namespace

int CSystemLAPI::getOSDContentStyle(tagVELORAKOsdoldContentStyle* pstStyle)
{
    return get(kStylePath)
        .sendFailText("Get Device OSD Content Style fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            // The code that missingList returns is dropped here, unlike in readContent, so a style
            // without this list is still read and the call does not fail for it.
            if (!memberOf(oReply.data(), "FontAlignList"))
                oReply.missingList("Font Align");
            readMembers(oReply.data(), *pstStyle, kStyleMembers);
        });
}

int CSystemLAPI::setOSDContentStyle(const tagVELORAKOsdoldContentStyle* pstStyle)
{
    return put(kStylePath, writeMembers(*pstStyle, kStyleMembers).compact())
        .sendFailText("HTTP PUT setOSDContentStyle fail, retcode: %d, url : %s",
                      "Set Device OSD Content Style fail, retcode: %d, url : %s")
        .send();
}

int CSystemLAPI::getOSDContent(tagVELORAKOldOsdContent* pstContent)
{
    return get(kContentPath)
        .sendFailText("Http get getOSDContent fail, retcode: %d, url: %s")
        .read([&](const CLapiReply& oReply) { return readContent(oReply, *pstContent); });
}

int CSystemLAPI::setOSDContent(const tagVELORAKOldOsdContent* pstContent)
{
    if (!countsFit(*pstContent)) {
        LOG_ERROR("setOSDContent. Invalid param, more areas or items than the record holds");
        return VELORAK_E_INVALID_PARAM;
    }
    CJson oAreas = CJson::array();
    for (size_t i = 0; i < pstContent->AreaNum; ++i)
        oAreas.append(writeArea(pstContent->InfoOSD[i]));
    return put(kContentPath, CJson::object()
                                 .add("AreaNum", pstContent->AreaNum)
                                 .add("InfoOSD", std::move(oAreas))
                                 .compact())
        .sendFailText("HTTP PUT OSD Content fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
