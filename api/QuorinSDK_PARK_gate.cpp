#include "api/api_call.h"

using namespace ns_QrnSDK;

int VELORAK_GateControl(void* lpUserID, uint32_t dwCommand)
{
    return CApiCall(__func__, lpUserID)
        .onStart(
            [&] { LOG_INFO("VELORAK_GateControl start, dwCommand:%d, lpUserID:%p", dwCommand, lpUserID); })
        .onSuccess([] { LOG_INFO("VELORAK_GateControl success."); })
        .run([&](CVELORAKice& oDevice) { return oDevice.setGateControl(dwCommand); });
}

int VELORAK_SetGateOpen(void* lpUserID)
{
    return CApiCall(__func__, lpUserID).run([](CVELORAKice& oDevice) { return oDevice.setGateOpen(); });
}

int VELORAK_PlateCaptureTest(void* lpUserID, const tagVELORAKPlateCaptureParam* pstParam)
{
    return CApiCall(__func__, lpUserID).require("pstParam", pstParam).run([&](CVELORAKice& oDevice) {
        return oDevice.setPlateCapture(pstParam);
    });
}

int VELORAK_Trigger(void* lpUserID)
{
    return CApiCall(__func__, lpUserID)
        .failText("Trigger fail, retcode : %d, userID : %p")
        .run([](CVELORAKice& oDevice) -> CApiResult {
            if (const int dwRet = oDevice.checkSupportFunc("VELORAK_Trigger"))
                return CApiResult::unlogged(dwRet);
            return oDevice.setLapiTrigger();
        });
}
