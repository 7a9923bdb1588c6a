#include "events/report_threads.h"

namespace ns_QrnSDK {
namespace {

void logVehicle(const tagVELORAKVehiclesInfo& stVehicle)
{
    const tagVELORAKPlateAttrInfo& stPlate = stVehicle.stPlateAttr;
    const tagVELORAKVehicleAttrInfo& stAttr = stVehicle.stVehicleAttr;
    LOG_INFO("**notificationType:%d, triggerType:%d, recType:%d, imageNum:%d, plateNum:%d.",
             stVehicle.udwNotificationType, stVehicle.udwTriggerType, stVehicle.udwRuleType,
             stVehicle.udwImageNum, stVehicle.udwPlateNum);
    LOG_INFO(
        "**plateNo:%s, plateColor:%d, plateType:%d, fakePlate:%d, vehType:%d, vehColor:%d, vehDirection:%d, imageStuSize:%d.",
        CPeerText(stPlate.szPlateNo).c_str(), stPlate.udwColor, stPlate.udwType, stAttr.udwDriveStatus,
        stAttr.udwType, stAttr.udwColor, stAttr.udwImageDirection,
        static_cast<int>(sizeof(tagVELORAKStructImageInfo)));
    for (uint32_t i = 0; i < stVehicle.udwImageNum; ++i) {
        const tagVELORAKStructImageInfo& stPicture = stVehicle.pstImageInfo[i];
        LOG_INFO("**imageIndex:%d, imageType:%d, plateType:%d, imageSize:%d, pData:%p.", i, stPicture.udwType,
                 stPicture.udwPlateType, stPicture.udwSize, static_cast<void*>(stPicture.pcData));
    }
}

} // namespace

void CVehicleInfoReportThread::deliver(tagReport& stReport)
{
    const auto [pfnCall, lpUserData] = stReport.stCallBack;
    void* lpUserID = stReport.pDevice.get();
    tagVELORAKVehiclesInfo stVehicle = stReport.record.copy();
    if (stVehicle.udwImageNum > 0)
        stVehicle.pstImageInfo[0].udwType = VELORAK_IMAGE_TYPE_SCENE;

    LOG_INFO("**Report User VehicleInfo begin,  userFunc:%p, lpDevHandle:%p, IP:%s, vehStuize:%d.",
             addressOf(pfnCall), lpUserID, CPeerText(stVehicle.szIP).c_str(),
             static_cast<int>(sizeof stVehicle));
    logVehicle(stVehicle);
    pfnCall(lpUserID, &stVehicle, lpUserData);
    LOG_INFO("**Report User VehicleInfo end");
}

int CVehicleInfoReportThread::reportVehicleInfo(CVELORAKice* pDevice, CVehicleRecord oRecord,
                                                CDeliveryOwed oOwed)
{
    oRecord.prepareCopy();
    return report(pDevice, std::move(oRecord), std::move(oOwed));
}

void CGateAlarmReportThread::deliver(tagReport& stReport)
{
    const auto [pfnCall, lpUserData] = stReport.stCallBack;
    pfnCall(stReport.pDevice.get(), &stReport.record, lpUserData);
}

void CLapiAlarmReportThread::deliver(tagReport& stReport)
{
    const auto [pfnCall, lpUserData] = stReport.stCallBack;
    pfnCall(stReport.pDevice.get(), copyForCallback(stReport.record).get(), nullptr, 0, lpUserData);
}

void CExceptionReportThread::deliver(tagReport& stReport)
{
    const auto [pfnCall, lpUserData] = stReport.stCallBack;
    pfnCall(stReport.pDevice.get(), stReport.record.dwType, nullptr, lpUserData, &stReport.record.stInfo);
}

int CExceptionReportThread::reportExceptionEvent(CVELORAKice* pDevice, int32_t dwType,
                                                 const tagstVELORAKExceptionOutputInfo& stInfo)
{
    report(pDevice, {dwType, {stInfo.udwReserved, stInfo.llReserved, {}}});
    return 0;
}

int CExceptionReportThread::ReleaseInstance()
{
    if (!PeekInstance())
        return 1;
    LOG_CRITICAL("Exception report thread close start");
    if (!CSingleThread::ReleaseInstance())
        return 0;
    LOG_CRITICAL("Exception report thread close end");
    return 1;
}

} // namespace ns_QrnSDK
