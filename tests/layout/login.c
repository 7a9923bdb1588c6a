#include "pin.h"

PIN_SIZE(tagVELORAKDeviceInfo, 128);
PIN_SIZE(tagstVELORAKDeviceLoginInfo, 532);
PIN_SIZE(tagstVELORAKSELogInfo, 8);
PIN_SIZE(tagVELORAKRevTimeout, 8);
PIN_SIZE(tagVELORAKLocalPortBindCfg, 8);
