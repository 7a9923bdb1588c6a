// The scenes that a device's LED screen shows by itself. No exported function reaches them.
#pragma once

#include <cstdint>

struct tagVELORAKLedLineInner
{
    int32_t bGB2312; // 1: the text is GB2312, else UTF-8
    char CustomContext[256];
};

struct tagVELORAKLedSceneInner
{
    int32_t Enabled;
    int32_t SceneType;
    int32_t ScreenLineNum; // may exceed the array
    tagVELORAKLedLineInner CustomContextList[4];
};

struct tagVELORAKLedLedListCfgsInner
{
    int32_t PlateShowTime;
    int32_t SceneNum; // may exceed the array
    tagVELORAKLedSceneInner SceneCfgList[5];
};
