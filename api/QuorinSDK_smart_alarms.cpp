// The callbacks for gate events, device alarms and inputs.
#include <optional>

#include "api/api_call.h"
#include "base/guarded.h"
#include "core/device_in_use.h"
#include "events/push_dispatch.h"

using namespace ns_QrnSDK;

namespace {

// Nothing for an alarm that is not an input's.
std::optional<uint32_t> inputValueOf(const tagVELORAKReportInfo& stReport)
{
    constexpr uint32_t kOn = 2;
    constexpr uint32_t kOff = 3;
    if (stReport.udwInfoType != VELORAK_REPORT_TYPE_ALARM)
        return std::nullopt;
    switch (stReport.dwAlarmType) {
    case VELORAK_ALARM_INPUT_ON:
        return kOn;
    case VELORAK_ALARM_INPUT_OFF:
        return kOff;
    case VELORAK_ALARM_PARK_INPUT_IO:
        return stReport.dwAlarmLevel;
    default:
        return std::nullopt;
    }
}

void reportInput(const CDeviceInUse& oDevice, const tagVELORAKReportInfo& stReport)
{
    const std::optional<uint32_t> value = inputValueOf(stReport);
    if (!value)
        return;
    const auto [pfnCall, lpUserData] = oDevice->getIOInputAlarmCBFunc();
    if (!pfnCall) {
        LOG_ERROR("Parse IOInput AlarmMessCB error,UserID:%p", static_cast<void*>(&*oDevice));
        return;
    }
    tagVELORAKIOInPutAlarmInfo stInput = {};
    stInput.dwChannelID = stReport.dwAlarmSrcID;
    copyText(stInput.szName, textOf(stReport.szAlarmSrcName));
    stInput.llTimeStamp = stReport.llTimeStamp;
    stInput.dwValue = *value;

    LOG_INFO("pfIOInAlarmMessCB begin, dwAlarmType:%d, dwChannelID:%d,dwValue:%d", stReport.dwAlarmType,
             stInput.dwChannelID, stInput.dwValue);
    if (oDevice.stillWanted())
        pfnCall(&*oDevice, &stInput, lpUserData);
    LOG_INFO("pfIOInAlarmMessCB end");
}

} // namespace

int VELORAK_SetGateAlarmCallBack(void* lpUserID, VELORAK_GateAlarmCallBack_PF cbAlarmMessCallBack,
                                 void* lpUserData)
{
    return CApiCall(__func__, lpUserID)
        .withoutPeriod()
        .onStart([&] {
            LOG_INFO("VELORAK_SetGateAlarmCallBack start, cbAlarmMessCallBack:%p, lpUserID:%p.",
                     addressOf(cbAlarmMessCallBack), lpUserID);
        })
        .onSuccess([] { LOG_INFO("VELORAK_SetGateAlarmCallBack Success!!"); })
        .run([&](CVELORAKice& oDevice) {
            const int dwRet = openGateRoad();
            if (dwRet == 0)
                oDevice.setGateAlarmCBFunc(cbAlarmMessCallBack, lpUserData);
            return CApiResult::unlogged(dwRet);
        });
}

int VELORAK_SetAlarmCallBack(void* lpUserID, VELORAK_LapiAlarmCallBack_PF_V30 cbAlarmMessCallBack,
                             void* lpUserData)
{
    return CApiCall(__func__, lpUserID).quiet().run([&](CVELORAKice& oDevice) {
        return CApiResult::unlogged(oDevice.setAlarmCBFunc_V30(cbAlarmMessCallBack, lpUserData));
    });
}

int VELORAK_SetIOInputAlarmCallBack(void* lpUserID, VELORAK_IOInputAlarmCallBack_PF cbIOInputAlarm,
                                    void* lpUserData)
{
    return CApiCall(__func__, lpUserID)
        .quiet()
        .invalidText("Invalid param, lpUserID:%p")
        .notFoundText("Not find the device userID : %p")
        .notFoundCode(VELORAK_E_USERID_NOT_FOUND)
        .run([&](CVELORAKice& oDevice) {
            const auto [pfnEarlier, lpEarlierData] = oDevice.getIOInputAlarmCBFunc();
            oDevice.setIOInputAlarmCBFunc(cbIOInputAlarm, lpUserData);
            const int bStored = VELORAK_SetAlarmCallBack(lpUserID, VELORAK_AlarmMessCallBack, lpUserData);
            if (!bStored)
                oDevice.setIOInputAlarmCBFunc(pfnEarlier, lpEarlierData);
            return CApiResult::of(bStored);
        });
}

void VELORAK_AlarmMessCallBack(void* lpUserID, tagVELORAKReportInfo* pstReportInfo, void*, int32_t, void*)
{
    const CContextLease oContext; // Being exported, it can be called at any time.
    // Held through the call, so that none comes once VELORAK_Logout has returned.
    const CDeviceInUse oDevice(lpUserID, oContext ? oContext->getDeviceRef(lpUserID) : nullptr);
    if (oDevice && pstReportInfo)
        runGuarded(__func__, [&] { reportInput(oDevice, *pstReportInfo); });
}
