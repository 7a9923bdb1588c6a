/*
 * What shapes the camera's picture: the lens, the fill light and the on-screen display (OSD). Commands,
 * modes, styles and formats are the device's codes; the library checks none.
 */
#ifndef VELORAK_PICTURE_H
#define VELORAK_PICTURE_H

#include "common.h"

/* Starts or stops a movement of the lens. */
VELORAK_API int VELORAK_CtrlZoomFocus(void* lpUserID, int32_t dwPTZCommand);

typedef struct tagVELORAKLampCtrlInfo
{
    int32_t Enable;
    uint32_t Mode;
    uint32_t Level;
} tagVELORAKLampCtrlInfo;

/* Switches and dims the fill light. */
VELORAK_API int VELORAK_LampCtrl(void* lpUserID, const tagVELORAKLampCtrlInfo* pstLampCtrlInfo);

typedef struct tagVELORAKOSDContentStyle
{
    uint32_t FontStyle;
    uint32_t FontSize;
    uint32_t Color; /* 0xFFFFFF is white */
    uint32_t Margin;
} tagVELORAKOSDContentStyle;

typedef struct tagVELORAKOSDTextArea
{
    uint32_t Enable;
    uint32_t X; /* of the top-left corner */
    uint32_t Y;
    char Text[68]; /* a 68th character is not sent */
} tagVELORAKOSDTextArea;

/* The area for the date and time, and then seven for texts. */
typedef struct tagVELORAKOSDContent
{
    uint32_t Enable;
    uint32_t DateFormat;
    uint32_t TimeFormat;
    uint32_t InfoType; /* what the area shows; 2 is the date and time */
    uint32_t X;        /* of the top-left corner */
    uint32_t Y;
    tagVELORAKOSDTextArea TextAreas[7];
} tagVELORAKOSDContent;

/*
 * Reads the style and then the content. Text areas that the device does not have stay as they were. With only
 * the style filled, it gives VELORAK_E_OSD_CONTENT_TYPE when the device's first area shows a text, and
 * VELORAK_E_FAILED when the reply lacks the list of areas or an area's items.
 */
VELORAK_API int VELORAK_GetDevOSDInfo(void* lpUserID, tagVELORAKOSDContentStyle* pstOSDContentStyle,
                                      tagVELORAKOSDContent* pstOSDContent);

/*
 * Replaces the whole display: an area that is not enabled loses its position and content, and all alignments
 * become 0. The content goes first and the style second; when the style is refused, the content stays.
 */
VELORAK_API int VELORAK_SetDevOSDInfo(void* lpUserID, const tagVELORAKOSDContentStyle* pstOSDContentStyle,
                                      const tagVELORAKOSDContent* pstOSDContent);

/* Switches off and empties every area, and resets the style, in the same two steps. */
VELORAK_API int VELORAK_ClearDevOSDInfo(void* lpUserID);

#endif
