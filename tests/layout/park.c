#include "pin.h"

/* Lists. Offsets are pinned where padding could hide a change from the size. */
PIN_SIZE(tagVELORAKPARKVehicleRecord, 56);
PIN_OFFSET(tagVELORAKPARKVehicleRecord, szPlateNo, 4);
PIN_OFFSET(tagVELORAKPARKVehicleRecord, dwEffectiveTime, 40);
PIN_SIZE(tagVELORAKPARKVehicleRecordEx, 192);
PIN_OFFSET(tagVELORAKPARKVehicleRecordEx, szPlateNo, 8);
PIN_OFFSET(tagVELORAKPARKVehicleRecordEx, dwEffectiveTime, 40);
PIN_OFFSET(tagVELORAKPARKVehicleRecordEx, dwReqSeq, 92);
PIN_SIZE(tagVELORAKPARKVehicleRecordExtern, 16);
PIN_SIZE(tagVELORAKPARKVehicleRecordExternEx, 16);
PIN_SIZE(tagVELORAKVehicleRecordIDList, 16);
PIN_SIZE(tagVELORAKVehicleRecordPlateList, 16);
PIN_SIZE(tagVELORAKVehicleResultList, 8);
PIN_SIZE(tagVELORAKVehicleResultInfo, 272);
PIN_SIZE(tagVELORAKAddVehicleResultList, 12);
PIN_SIZE(tagVELORAKAddVehicleResultInfo, 272);
PIN_SIZE(tagVELORAKVehiclePlateResultInfo, 36);
PIN_SIZE(tagVELORAKVehiclePlateResultList, 272);
PIN_SIZE(tagVELORAKBatchQueryRule, 136);
PIN_SIZE(tagVELORAKBatchQueryRuleList, 16);
PIN_SIZE(tagVELORAKBatchQueryRuleInfo, 140);
PIN_SIZE(tagVELORAKBatchQueryResultInfo, 576);
PIN_SIZE(tagVELORAKBatchQueryResultInfoEx, 1936);

/* Release strategy and list matching */
PIN_SIZE(tagVELORAKReleaseStrategyCfg, 24);
PIN_SIZE(tagVELORAKReleaseStrategyCfginner, 152);
PIN_SIZE(tagVELORAKGateBLACKListInner, 156);
PIN_SIZE(tagVELORAKGateWhiteListInner, 148);
PIN_SIZE(tagVELORAKListMatchRule, 12);
PIN_SIZE(tagVELORAKMatchRuleInfo, 16);

/* Recognition */
PIN_SIZE(tagVELORAKAreaPoint, 8);
PIN_SIZE(tagVELORAKAreaInfo, 32);
PIN_SIZE(tagVELORAKExpandCfg, 64);
PIN_SIZE(tagVELORAKIntelInstallGuideCfg, 12);
PIN_SIZE(tagVELORAKPlateCaptureParam, 44);

/* LED display */
PIN_SIZE(tagVELORAKLedVoiceBroadcastInfo, 516);
PIN_SIZE(tagVELORAKLedContentEntry, 524);
PIN_SIZE(tagVELORAKLedContentInfo, 2108);

/* IO switches */
PIN_SIZE(tagVELORAKIOOutputInfo, 80);
PIN_SIZE(tagVELORAKIOInputInfo, 76);
PIN_SIZE(tagVELORAKIOOutputAutoInfo, 8);
PIN_SIZE(tagVELORAKIOOutputLockInfo, 8);

/* Storage */
PIN_SIZE(tagQzLocalStorContainer, 220);
PIN_SIZE(tagQzLocalStorContainersList, 444);
