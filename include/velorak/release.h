/*
 * Whom a device lets through: its release strategy, and how it matches plates against its two lists. Codes
 * and units are the device's; the library checks none. The functions named Inner read or write one of the
 * device's settings as it holds it. The others that read give 0 for what the device does not state.
 */
#ifndef VELORAK_RELEASE_H
#define VELORAK_RELEASE_H

#include "lists.h"

typedef struct tagVELORAKReleaseStrategyCfg
{
    uint32_t CtrlMode;
    uint32_t ReleaseTactics;
    int32_t UnidentifiedRelease; /* 1 stops vehicles whose plate was not read; any other value lets them in */
    uint32_t AlarmOutputSwitchID;
    uint32_t AlarmLinkSwitchID; /* of the block list */
    uint32_t DelayTime;
} tagVELORAKReleaseStrategyCfg;

/* The release strategy together with the block list's alarm switch. A failure leaves the record alone. */
VELORAK_API int VELORAK_GetReleaseStrategyCfg(void* lpUserID, tagVELORAKReleaseStrategyCfg* pstCfg);

/* Reads both settings and writes both back. When the second write fails, the first stays. */
VELORAK_API int VELORAK_SetReleaseStrategyCfg(void* lpUserID, const tagVELORAKReleaseStrategyCfg* pstCfg);

typedef struct tagVELORAKReleaseStrategyCfginner
{
    uint32_t CtrlMode;
    uint32_t ReleaseTactics;
    int32_t UnidentifiedRelease; /* the other way round: 1 lets them in */
    uint32_t AlarmOutputSwitchID;
    uint32_t OutputSwitchID;
    uint32_t DelayTime;
    uint8_t byReserved[128];
} tagVELORAKReleaseStrategyCfginner;

/* The release strategy alone. */
VELORAK_API int VELORAK_GetReleaseStrategyCfgInner(void* lpUserID, tagVELORAKReleaseStrategyCfginner* pstCfg);
VELORAK_API int VELORAK_SetReleaseStrategyCfgInner(void* lpUserID,
                                                   const tagVELORAKReleaseStrategyCfginner* pstCfg);

typedef struct tagVELORAKListMatchRule
{
    uint32_t MatchMode;
    int32_t ChineseIgnored; /* 1: plates are compared without their Chinese character */
    uint32_t LetterFuzzyMatchLevel;
} tagVELORAKListMatchRule;

/*
 * The match rule of VELORAK_LIST_TYPE_ALLOW or VELORAK_LIST_TYPE_BLOCK; another type is
 * VELORAK_E_INVALID_PARAM. The write reads the list's settings and writes them back with the rule, so what is
 * said of VELORAK_SetAllowListCfgInner holds for it too.
 */
VELORAK_API int VELORAK_GetListMatchRule(void* lpUserID, uint32_t udwListType,
                                         tagVELORAKListMatchRule* pstRule);
VELORAK_API int VELORAK_SetListMatchRule(void* lpUserID, uint32_t udwListType,
                                         const tagVELORAKListMatchRule* pstRule);

typedef struct tagVELORAKGateBLACKListInner
{
    int32_t Enabled;
    int32_t LinkSwitch; /* whether a hit drives the switch LinkSwitchID */
    uint32_t LinkSwitchID;
    uint32_t AlarmLinkSwitchID;
    uint32_t MatchMode;
    int32_t ChineseIgnored;
    uint32_t LetterFuzzyMatchLevel;
    uint8_t byReserved[128];
} tagVELORAKGateBLACKListInner;

/* The block list's settings. */
VELORAK_API int VELORAK_GetBlockListCfgInner(void* lpUserID, tagVELORAKGateBLACKListInner* pstCfg);
VELORAK_API int VELORAK_SetBlockListCfgInner(void* lpUserID, const tagVELORAKGateBLACKListInner* pstCfg);

typedef struct tagVELORAKGateWhiteListInner
{
    int32_t Enabled;
    uint32_t ResultReport;
    uint32_t MatchMode;
    int32_t ChineseIgnored;
    uint32_t LetterFuzzyMatchLevel;
    uint8_t byReserved[128];
} tagVELORAKGateWhiteListInner;

/* The allow list's settings. */
VELORAK_API int VELORAK_GetAllowListCfgInner(void* lpUserID, tagVELORAKGateWhiteListInner* pstCfg);

/* Also sets the device's "SimilarCharMatch" to 0, and both its "ServerAddr" entries to 0.0.0.0:80. */
VELORAK_API int VELORAK_SetAllowListCfgInner(void* lpUserID, const tagVELORAKGateWhiteListInner* pstCfg);

typedef struct tagVELORAKMatchRuleInfo
{
    uint32_t Enabled;
    uint32_t MatchMode;
    uint32_t ChineseIgnored;
    uint32_t LetterFuzzyMatchLevel;
} tagVELORAKMatchRuleInfo;

/* Switches the allow list on or off and sets its match rule. It sends none of the list's other settings. */
VELORAK_API int VELORAK_SetInfoWhiteList(void* lpUserID, const tagVELORAKMatchRuleInfo* pstRule);

#endif
