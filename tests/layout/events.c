#include "pin.h"

PIN_SIZE(tagVELORAKVehicleAttrInfo, 252);
PIN_SIZE(tagVELORAKPlateAttrInfo, 172);
PIN_SIZE(tagVELORAKStructImageInfo, 168);
PIN_OFFSET(tagVELORAKStructImageInfo, pcData, 32);
PIN_SIZE(tagVELORAKVehiclesInfo, 680);
PIN_OFFSET(tagVELORAKVehiclesInfo, stPlateAttr, 360);
PIN_OFFSET(tagVELORAKVehiclesInfo, pstImageInfo, 536);
PIN_OFFSET(tagVELORAKVehiclesInfo, pstPlateAttrList, 552);
PIN_SIZE(tagVELORAKVehiclesInfoFx, 1000);
PIN_OFFSET(tagVELORAKVehiclesInfoFx, astImageInfo, 536);

PIN_SIZE(tagVELORAKGateAlarmInfo, 184);
PIN_OFFSET(tagVELORAKGateAlarmInfo, udwEventType, 52);
PIN_SIZE(tagVELORAKResInfo, 32);
PIN_SIZE(tagVELORAKReportInfo, 33408);
PIN_OFFSET(tagVELORAKReportInfo, llTimeStamp, 32);
PIN_OFFSET(tagVELORAKReportInfo, astResInfo, 596);
PIN_OFFSET(tagVELORAKReportInfo, pstResInfoEx, 33368);
PIN_SIZE(tagVELORAKIOInPutAlarmInfo, 184);
PIN_OFFSET(tagVELORAKIOInPutAlarmInfo, dwValue, 80);

PIN_SIZE(tagstVELORAKExceptionOutputInfo, 144);
