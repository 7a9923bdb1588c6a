// The lens, the fill light and the on-screen display.
#include "api/api_call.h"

using namespace ns_QrnSDK;

namespace {

// The device's area 0 is the date and time; the application's text areas follow it.
constexpr uint32_t kTextAreaCount = std::extent_v<decltype(tagVELORAKOSDContent::TextAreas)>;

constexpr tagVELORAKOsdoldContentStyle kDefaultStyle = {3, 1, 0xFFFFFF, 0, 0, {}, 1};

// All switched off and empty, and with every item listed, so that nothing of the old display stays.
tagVELORAKOldOsdContent blankAreas()
{
    tagVELORAKOldOsdContent stAreas = {};
    stAreas.AreaNum = 1 + kTextAreaCount;
    for (uint32_t i = 0; i < stAreas.AreaNum; ++i) {
        tagOsdArea& stArea = stAreas.InfoOSD[i];
        stArea.Index = i;
        stArea.ItemNum = std::size(stArea.InfoParam);
        stArea.InfoParam[0].InfoType = i == 0 ? 0 : kOsdInfoText;
    }
    return stAreas;
}

tagVELORAKOldOsdContent areasOf(const tagVELORAKOSDContent& stContent)
{
    tagVELORAKOldOsdContent stAreas = blankAreas();
    if (stContent.Enable) {
        tagOsdArea& stArea = stAreas.InfoOSD[0];
        stArea.Enable = static_cast<int32_t>(stContent.Enable);
        stArea.TopLeft = {stContent.X, stContent.Y};
        stArea.InfoParam[0].InfoType = stContent.InfoType;
    }
    for (uint32_t i = 0; i < kTextAreaCount; ++i) {
        const tagVELORAKOSDTextArea& stText = stContent.TextAreas[i];
        if (!stText.Enable)
            continue;
        tagOsdArea& stArea = stAreas.InfoOSD[1 + i];
        stArea.Enable = static_cast<int32_t>(stText.Enable);
        stArea.TopLeft = {stText.X, stText.Y};
        copyText(stArea.InfoParam[0].Value, textOf(stText.Text));
    }
    return stAreas;
}

void fillFromAreas(tagVELORAKOSDContent& stContent, const tagVELORAKOldOsdContent& stAreas)
{
    const tagOsdArea& stDateTime = stAreas.InfoOSD[0];
    stContent.Enable = stDateTime.Enable;
    stContent.InfoType = stDateTime.InfoParam[0].InfoType;
    stContent.X = stDateTime.TopLeft.X;
    stContent.Y = stDateTime.TopLeft.Y;
    for (uint32_t i = 0; i < kTextAreaCount && 1 + i < stAreas.AreaNum; ++i) {
        const tagOsdArea& stArea = stAreas.InfoOSD[1 + i];
        tagVELORAKOSDTextArea& stText = stContent.TextAreas[i];
        stText.Enable = stArea.Enable;
        stText.X = stArea.TopLeft.X;
        stText.Y = stArea.TopLeft.Y;
        copyText(stText.Text, textOf(stArea.InfoParam[0].Value));
    }
}

CApiResult readOSD(CVELORAKice& oDevice, tagVELORAKOSDContentStyle& stStyle, tagVELORAKOSDContent& stContent)
{
    tagVELORAKOsdoldContentStyle stFullStyle = {};
    if (const int dwRet = oDevice.getOSDContentStyle(&stFullStyle))
        return CApiResult::failedAt("getOSDContentStyle", dwRet);
    stStyle = {stFullStyle.FontStyle, stFullStyle.FontSize, stFullStyle.Color, stFullStyle.Margin};

    tagVELORAKOldOsdContent stAreas = {};
    if (const int dwRet = oDevice.getOSDContent(&stAreas))
        return CApiResult::failedAt("getOSDContent", dwRet);
    if (stAreas.InfoOSD[0].InfoParam[0].InfoType == kOsdInfoText)
        return CApiResult::failedAt("getOSDContent", VELORAK_E_OSD_CONTENT_TYPE);
    stContent.DateFormat = stFullStyle.DateFormat;
    stContent.TimeFormat = stFullStyle.TimeFormat;
    fillFromAreas(stContent, stAreas);
    return 0;
}

CApiResult writeOSD(CVELORAKice& oDevice, const tagVELORAKOsdoldContentStyle& stStyle,
                    const tagVELORAKOldOsdContent& stAreas)
{
    if (const int dwRet = oDevice.setOSDContent(&stAreas))
        return CApiResult::failedAt("setOSDContent", dwRet);
    if (const int dwRet = oDevice.setOSDContentStyle(&stStyle))
        return CApiResult::failedAt("setOSDContentStyle", dwRet);
    return 0;
}

} // namespace

int VELORAK_CtrlZoomFocus(void* lpUserID, int32_t dwPTZCommand)
{
    return CApiCall(__func__, lpUserID)
        .withoutPeriod()
        .onStart([&] {
            LOG_INFO("VELORAK_CtrlZoomFocus start lpUserID:%p dwPTZCommand:%d", lpUserID, dwPTZCommand);
        })
        .onSuccess([&] { LOG_INFO("VELORAK_CtrlZoomFocus end lpUserID:%p", lpUserID); })
        .run([&](CVELORAKice& oDevice) {
            const int dwRet = oDevice.ctrlZoomFocus(dwPTZCommand);
            if (dwRet != 0)
                LOG_ERROR("VELORAK_CtrlZoomFocus Fail, retcode : %d, userID : %p, commond : %d", dwRet,
                          lpUserID, dwPTZCommand);
            return CApiResult::unlogged(dwRet);
        });
}

int VELORAK_LampCtrl(void* lpUserID, const tagVELORAKLampCtrlInfo* pstLampCtrlInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstLampCtrlInfo", pstLampCtrlInfo)
        .run([&](CVELORAKice& oDevice) { return oDevice.lampCtrl(pstLampCtrlInfo); });
}

int VELORAK_GetDevOSDInfo(void* lpUserID, tagVELORAKOSDContentStyle* pstOSDContentStyle,
                          tagVELORAKOSDContent* pstOSDContent)
{
    return CApiCall(__func__, lpUserID)
        .require("pstOSDContentStyle", pstOSDContentStyle)
        .require("pstOSDContent", pstOSDContent)
        .withoutPeriod()
        .onStart([] {}) // Its start line waits until the device is found.
        .run([&](CVELORAKice& oDevice) {
            LOG_INFO("VELORAK_GetDevOSDInfo start lpUserID:%p", lpUserID);
            return readOSD(oDevice, *pstOSDContentStyle, *pstOSDContent);
        });
}

int VELORAK_SetDevOSDInfo(void* lpUserID, const tagVELORAKOSDContentStyle* pstOSDContentStyle,
                          const tagVELORAKOSDContent* pstOSDContent)
{
    return CApiCall(__func__, lpUserID)
        .require("pstOSDContentStyle", pstOSDContentStyle)
        .require("pstOSDContent", pstOSDContent)
        .withoutPeriod()
        .onStart([] {}) // Its start line waits until the device is found.
        .run([&](CVELORAKice& oDevice) {
            LOG_INFO("VELORAK_SetDevOSDInfo start lpUserID:%p", lpUserID);
            tagVELORAKOsdoldContentStyle stStyle = {};
            stStyle.FontStyle = pstOSDContentStyle->FontStyle;
            stStyle.FontSize = pstOSDContentStyle->FontSize;
            stStyle.Color = pstOSDContentStyle->Color;
            stStyle.Margin = pstOSDContentStyle->Margin;
            stStyle.DateFormat = pstOSDContent->DateFormat;
            stStyle.TimeFormat = pstOSDContent->TimeFormat;
            return writeOSD(oDevice, stStyle, areasOf(*pstOSDContent));
        });
}

int VELORAK_ClearDevOSDInfo(void* lpUserID)
{
    return CApiCall(__func__, lpUserID).withoutPeriod().run([](CVELORAKice& oDevice) {
        tagVELORAKOldOsdContent stAreas = blankAreas();
        stAreas.InfoOSD[0].InfoParam[0].InfoType = kOsdInfoDateTime;
        return writeOSD(oDevice, kDefaultStyle, stAreas);
    });
}
