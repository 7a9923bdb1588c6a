#include "park/park_LAPI.h"

namespace ns_QrnSDK {

int CPARKLAPI::setGateControl(uint32_t udwCommand)
{
    return post("/LAPI/V1.0/ParkingLots/Entrances/Lanes/0/GateControl",
                CJson::object().add("Command", udwCommand).compact())
        .sendFailText("HTTP POST GateContrl fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::setGateOpen()
{
    return put("/LAPI/V1.0/Intelligent/GateContrl?Open", "")
        .sendFailText("HTTP PUT GateOpen Alarm fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::setPlateCapture(const tagVELORAKPlateCaptureParam* pstParam)
{
    const CJson oBody = CJson::object()
                            .add("Enable", pstParam->Enable)
                            .add("VehicleColor", pstParam->VehicleColor)
                            .add("lVehicleType", pstParam->lVehicleType)
                            .add("szPlate", pstParam->szPlate);
    return put("/LAPI/V1.0/INTELLIGENT/PlateCapture", oBody.compact())
        .sendFailText("HTTP PUT setPlateCapture fail, retcode: %d, url : %s",
                      "HTTP PUT  setPlateCapture fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::setLapiTrigger()
{
    return trigger("IA_TRIGGER_FORMAL");
}

int CPARKLAPI::setLapiTriggerSubHttp()
{
    return trigger("IA_TRIGGER_SUBHTTP");
}

int CPARKLAPI::trigger(const char* pszKind)
{
    return put(formatText("/LAPI/V1.0/Smart/CaptureExecution?%s", pszKind), "")
        .sendFailText("HTTP PUT trigger Manual Alarm fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::setOPenSDKProgram(int32_t dwMode)
{
    return put("/LAPI/V1.0/System/OpenSDKProgram", CJson::object().add("ModeSwitch", dwMode).compact())
        .sendFailText("HTTP PUT setOPenSDKProgram fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
