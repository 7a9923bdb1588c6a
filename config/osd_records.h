// The on-screen display as the device holds it. The application sees a part of it, in records of its own.
#pragma once

#include <cstdint>

namespace ns_QrnSDK {

inline constexpr uint32_t kOsdInfoText = 1;
inline constexpr uint32_t kOsdInfoDateTime = 2;

struct tagVELORAKOsdoldContentStyle
{
    uint32_t FontStyle;
    uint32_t FontSize;
    uint32_t Color;
    uint32_t DateFormat;
    uint32_t TimeFormat;
    uint32_t FontAlignList[8];
    uint32_t Margin;
};

struct tagOsdPoint
{
    uint32_t X;
    uint32_t Y;
};

struct tagOsdItem
{
    uint32_t InfoType;
    char Value[68];
};

struct tagOsdArea
{
    int32_t Enable;
    uint32_t Index;
    uint32_t ItemNum; // how many to write; a read does not set it
    tagOsdPoint TopLeft;
    tagOsdPoint BotRight; // always written as 0, 0
    tagOsdItem InfoParam[8];
};

struct tagVELORAKOldOsdContent
{
    uint32_t AreaNum;
    tagOsdArea InfoOSD[32];
};

} // namespace ns_QrnSDK
