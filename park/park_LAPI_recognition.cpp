// What a device recognises and captures in its lane.
#include "park/park_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kRecTypePath[] = "/LAPI/V1.0/ParkingLots/VehicleParam";
constexpr char kExpandPath[] = "/LAPI/V1.0/Channel/0/Intelligent/ParkExpandCfg";
constexpr char kImgProcPath[] = "/LAPI/V1.0/Channel/0/Smart/CaptureImgproc";
constexpr char kGuidePath[] = "/LAPI/V1.0/Intelligent/InstallGuide";

constexpr auto kExpandMembers = [](auto& oMember, auto& stCfg) {
    oMember("CarDetectSensitivity", stCfg.CarDetectSensitivity);
    oMember("DrivingDirection", stCfg.DrivingDirection);
    oMember.flag("EnableHumanStay", stCfg.EnableHumanStay);
    oMember.flag("EnableMOHKLprRec", stCfg.EnableMOHKLprRec);
    oMember.flag("EnableNonMVStay", stCfg.EnableNonMVStay);
    oMember.flag("EnableOneCarMultiPlates", stCfg.EnableOneCarMultiPlates);
    oMember.flag("EnablePlateAntiFake", stCfg.EnablePlateAntiFake);
    oMember.flag("EnableSamePlateCar", stCfg.EnableSamePlateCar);
    oMember.flag("EnableShelterSceneAda", stCfg.EnableShelterSceneAda);
    oMember.flag("EnableSupportFace", stCfg.EnableSupportFace);
    oMember.flag("EnableTurnBackAlarm", stCfg.EnableTurnBackAlarm);
    oMember.flag("EnableVehicleStay", stCfg.EnableVehicleStay);
    oMember.flag("FilterNoiseChar", stCfg.FilterNoiseChar);
    oMember("MaxPlateWidth", stCfg.MaxPlateWidth);
    oMember("MinPlateWidth", stCfg.MinPlateWidth);
    oMember.flag("NoCapFakePlate", stCfg.NoCapFakePlate);
    oMember("NoPlateIdentifyNum", stCfg.NoPlateIdentifyNum);
    oMember("NoiseCharLprThresh", stCfg.NoiseCharLprThresh);
    oMember("NonMVHmStayTimeLimit", stCfg.NonMVHmStayTimeLimit);
    oMember("SamePlateCarOutputTime", stCfg.SamePlateCarOutputTime);
    oMember("TrigerInterval", stCfg.TrigerInterval);
    oMember("VehicleStayTimeLimit", stCfg.VehicleStayTimeLimit);
};

constexpr auto kImgProcMembers = [](auto& oMember, auto& stCfg) {
    oMember("CaptureInterval", stCfg.CaptureInterval);
    oMember("TwoComposite", stCfg.TwoComposite);
    oMember("ThreeComposite", stCfg.ThreeComposite);
    oMember("Scale", stCfg.Scale);
    oMember("Quality", stCfg.Quality);
    oMember.flag("IsPeccancySaved", stCfg.IsPeccancySaved);
    oMember.flag("IsCompositeSaved", stCfg.IsCompositeSaved);
    oMember.flag("IsTempSaved", stCfg.IsTempSaved);
    oMember("PicType", stCfg.PicType);
    oMember("NonMotorPicType", stCfg.NonMotorPicType);
    oMember("SPlateWidth", stCfg.SPlateWidth);
    oMember("SPlateHeight", stCfg.SPlateHeight);
    oMember("DPlateWidth", stCfg.DPlateWidth);
    oMember("DPlateHeight", stCfg.DPlateHeight);
    oMember("SyntPicMode", stCfg.SyntPicMode);
    oMember.flag("SnapNoPlateVehicle", stCfg.SnapNoPlateVehicle);
    oMember("TgSyntPicMode", stCfg.TgSyntPicMode);
    oMember("CarFullLocationLevel", stCfg.CarFullLocationLevel);
    oMember("FeaturePicSource", stCfg.FeaturePicSource);
    oMember("SuperpositionPlateWidth", stCfg.SuperpositionPlateWidth);
    oMember("SuperpositionPlateHeight", stCfg.SuperpositionPlateHeight);
    oMember("PlatePosition", stCfg.PlatePosition);
    oMember("FacePosition", stCfg.FacePosition);
    oMember("SideFacePosition", stCfg.SideFacePosition);
    oMember("TgPlatePosition", stCfg.TgPlatePosition);
    oMember("TgFacePosition", stCfg.TgFacePosition);
    oMember("TgSideFacePosition", stCfg.TgSideFacePosition);
    oMember("CoordinateFromPicIndex", stCfg.CoordinateFromPicIndex);
    oMember.flag("IsAnsyTransMode", stCfg.IsAnsyTransMode);
    oMember("FaceZoom", stCfg.FaceZoom);
    oMember("TgFaceZoom", stCfg.TgFaceZoom);
    oMember("TgSmallFacePosition", stCfg.TgSmallFacePosition);
};

constexpr auto kGuideMembers = [](auto& oMember, auto& stCfg) {
    oMember.writeOnly("CapDistance", std::to_string(static_cast<int32_t>(stCfg.CapDistance)));
    oMember("DefaultProvince", stCfg.DefaultProvince);
    oMember("DetectMode", stCfg.DetectMode);
    oMember("GateConnectType", stCfg.GateConnectType);
};

} // namespace

int CPARKLAPI::getPlateRecType(uint32_t& udwType)
{
    return get(kRecTypePath)
        .sendFailText("HTTP GET getPlateRecType fail, retcode: %d, url : %s",
                      "HTTP GET  getPlateRecType fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { CJsonFunc::GetUINT32(oReply.data(), "PlateType", udwType); });
}

int CPARKLAPI::setPlateRecType(uint32_t udwType)
{
    return put(kRecTypePath, CJson::object().add("PlateType", udwType).compact())
        .sendFailText("HTTP PUT setPlateRecType fail, retcode: %d, url : %s",
                      "HTTP PUT  setPlateRecType fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::getParkExpandCfg(tagVELORAKExpandCfgInner* pstCfg)
{
    return get(kExpandPath)
        .sendFailText("HTTP GET getParkExpandCfg fail, retcode: %d, url : %s",
                      "HTTP GET  getParkExpandCfg fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstCfg, kExpandMembers); });
}

int CPARKLAPI::setParkExpandCfg(const tagVELORAKExpandCfgInner* pstCfg)
{
    return put(kExpandPath, writeMembers(*pstCfg, kExpandMembers).compact())
        .sendFailText("HTTP PUT setParkExpandCfg fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::getCaptureImgProcCfg(tagVELORAKCaptureImgProcCfgInner* pstCfg)
{
    return get(kImgProcPath)
        .sendFailText("HTTP GET getCaptureImgProcCfg fail, retcode: %d, url : %s",
                      "HTTP GET  getCaptureImgProcCfg fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstCfg, kImgProcMembers); });
}

int CPARKLAPI::setCaptureImgProcCfg(const tagVELORAKCaptureImgProcCfgInner* pstCfg)
{
    return put(kImgProcPath, writeMembers(*pstCfg, kImgProcMembers).compact())
        .sendFailText("HTTP PUT setCaptureImgProcCfg fail, retcode: %d, url : %s")
        .parseFailText("setCaptureImgProcCfg Parse responce fail, retcode : %d, url : %s, response : %s")
        .send();
}

int CPARKLAPI::getParkIntelInstallGuideCfg(tagVELORAKIntelInstallGuideCfgInner* pstCfg)
{
    return get(kGuidePath)
        .sendFailText("HTTP GET getParkIntelInstallGuideCfg fail, retcode: %d, url : %s",
                      "HTTP GET  getParkIntelInstallGuideCfg fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            // A device takes the distance as text, and may state it either way.
            CJsonFunc::GetUINT32(oReply.data(), "CapDistance", pstCfg->CapDistance);
            readMembers(oReply.data(), *pstCfg, kGuideMembers);
        });
}

int CPARKLAPI::setParkIntelInstallGuideCfg(const tagVELORAKIntelInstallGuideCfgInner* pstCfg)
{
    return put(kGuidePath, writeMembers(*pstCfg, kGuideMembers).compact())
        .sendFailText("HTTP PUT setParkIntelInstallGuideCfg fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
