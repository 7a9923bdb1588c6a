// The detection area, and the identification of plates within it.
#include "park/park_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kAreaPath[] = "/LAPI/V1.0/Intelligent/DetectArea";
constexpr char kIdentifyPath[] = "/LAPI/V1.0/Intelligent/PlateIdentify";

constexpr auto kPointMembers = [](auto& oMember, auto& stPoint) {
    oMember("X", stPoint.dwX);
    oMember("Y", stPoint.dwY);
};

constexpr auto kAreaMembers = [](auto& oMember, auto& stArea) {
    oMember("AreaType", stArea.udwAreaType);
    oMember.flag("Enable", stArea.bEnable);
    oMember("DetectMode", stArea.udwDetectMode);
    oMember("PointNum", stArea.udwPointNum);
};

constexpr auto kCornerMembers = [](auto& oMember, auto& stArea) {
    oMember.object("TopLeft", stArea.stTopLeft, kPointMembers);
    oMember.object("TopRight", stArea.stTopRight, kPointMembers);
    oMember.object("BotLeft", stArea.stBotLeft, kPointMembers);
    oMember.object("BotRight", stArea.stBotRight, kPointMembers);
};

constexpr auto kIdentifyAreaMembers = [](auto& oMember, auto& stArea) {
    oMember("AreaID", stArea.dwAreaID);
    oMember.object("IdentifyLocation", stArea, kCornerMembers);
};

constexpr auto kPlateWidthMembers = [](auto& oMember, auto& stInfo) {
    oMember("MinLprWidthPix", stInfo.dwMinLprWidthPix);
    oMember("MaxLprWidthPix", stInfo.dwMaxLprWidthPix);
};

constexpr auto kIdentifyMembers = [](auto& oMember, auto& stInfo) {
    kPlateWidthMembers(oMember, stInfo);
    oMember.array("IdentifyArea", stInfo.astIdentifyArea, kIdentifyAreaMembers);
    oMember("PlateConfidThrld", stInfo.dwPlateConfidThrld);
    oMember("NorthKoreaPlate", stInfo.dwNorthKoreaPlate);
    oMember("AgroPlate", stInfo.dwAgroPlate);
    oMember("VehicleLogo", stInfo.dwVehicleLogo);
    oMember("VehicleColor", stInfo.dwVehicleColor);
    oMember("CabImageRecognition", stInfo.dwCabImageRecognition);
    oMember("DefaultProvince", stInfo.dwDefaultProvince);
    oMember("DefaultLetter", stInfo.dwDefaultLetter);
    oMember("PlateRectify0", stInfo.dwPlateRectify0);
    oMember("PlateRectify1", stInfo.dwPlateRectify1);
    oMember("SpecialPlate", stInfo.dwSpecialPlate);
    oMember("FilterPlateString", stInfo.szFilterPlateString);
    oMember("PlateParam", stInfo.dwPlateParam);
    oMember("PriorityPlateType", stInfo.dwPriorityPlateType);
    oMember("CheckRepeatTime", stInfo.dwCheckRepeatTime);
    oMember("NewPlateParam", stInfo.dwNewPlateParam);
    oMember("MultiPlateIdentifyMode", stInfo.dwMultiPlateIdentifyMode);
    oMember("YellowLabelDet", stInfo.dwYellowLabelDet);
    oMember("CarPendantDet", stInfo.dwCarPendantDet);
    oMember("CarPasteDet", stInfo.dwCarPasteDet);
    oMember("CarDangerDet", stInfo.dwCarDangerDet);
    oMember("FaceFRDet", stInfo.dwFaceFRDet);
    oMember("CoverPlate", stInfo.dwCoverPlate);
    oMember("SideSeatBelt", stInfo.dwSideSeatBelt);
    oMember("MultiDetCount", stInfo.dwMultiDetCount);
    oMember("NoPlateCarsaveNum", stInfo.dwNoPlateCarsaveNum);
    oMember("PlateBestWight", stInfo.dwPlateBestWight);
    oMember("NonMontorPlateRegion", stInfo.szNonMontorPlateRegion);
    oMember("CountryId", stInfo.dwCountryId);
    oMember.flag("VehicleFeature", stInfo.bVehicleFeature);
    oMember.flag("SpecialPlateFilter", stInfo.bSpecialPlateFilter);
    oMember.flag("VehicleAttribute", stInfo.bVehicleAttribute);
    oMember.flag("PedestrianAttribute", stInfo.bPedestrianAttribute);
};

int readFirstArea(const CLapiReply& oReply, tagVELORAKAllAreaConfigInfo& stArea)
{
    CJsonFunc::GetUINT32(oReply.data(), "AreaNum", stArea.udwAreaNum);
    const cJSON* pAreas = memberOf(oReply.data(), "Area");
    if (!pAreas)
        return oReply.missingList("Area");
    const cJSON* pFirst = cJSON_GetArrayItem(pAreas, 0);
    stArea.udwAreaNum = pFirst ? 1 : 0;
    if (!pFirst)
        return 0;

    readMembers(pFirst, stArea, kAreaMembers);
    const cJSON* pPoints = memberOf(pFirst, "Point");
    if (!pPoints)
        return oReply.missingList("Point");
    readArray(pPoints, stArea.astPoint, std::size(stArea.astPoint), kPointMembers);
    return 0;
}

} // namespace

int CPARKLAPI::GetRecogArea(tagVELORAKAllAreaConfigInfo* pstArea)
{
    return get(kAreaPath)
        .sendFailText("HTTP GET GetRecogArea fail, retcode: %d, url : %s",
                      "HTTP GET  GetRecogArea fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { return readFirstArea(oReply, *pstArea); });
}

int CPARKLAPI::SetRecogArea(const tagVELORAKAllAreaConfigInfo* pstArea)
{
    if (pstArea->udwAreaNum > 1 || pstArea->udwPointNum > std::size(pstArea->astPoint)) {
        LOG_ERROR("SetRecogArea. Invalid param, udwAreaNum : %u, udwPointNum : %u", pstArea->udwAreaNum,
                  pstArea->udwPointNum);
        return VELORAK_E_INVALID_PARAM;
    }

    CJson oAreas = CJson::array();
    if (pstArea->udwAreaNum == 1)
        oAreas.append(writeMembers(*pstArea, kAreaMembers)
                          .add("Point", writeArray(pstArea->astPoint, pstArea->udwPointNum, kPointMembers)));
    const CJson oBody = CJson::object().add("AreaNum", pstArea->udwAreaNum).add("Area", std::move(oAreas));
    return put(kAreaPath, oBody.compact())
        .sendFailText("HTTP PUT SetRecogArea fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::GetPlateIdentify(tagVELORAKPlateIdentifyInfo* pstInfo)
{
    return get(kIdentifyPath)
        .sendFailText("HTTP GET GetPlateIdentify fail, retcode: %d, url : %s",
                      "HTTP GET  GetPlateIdentify fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            if (!memberOf(oReply.data(), "IdentifyArea")) {
                readMembers(oReply.data(), *pstInfo, kPlateWidthMembers);
                return oReply.missingList("IdentifyArea");
            }
            readMembers(oReply.data(), *pstInfo, kIdentifyMembers);
            return 0;
        });
}

int CPARKLAPI::SetPlateIdentify(const tagVELORAKPlateIdentifyInfo* pstInfo)
{
    return put(kIdentifyPath, writeMembers(*pstInfo, kIdentifyMembers).compact())
        .sendFailText("HTTP PUT SetPlateIdentify fail, retcode: %d, url : %s",
                      "HTTP PUT  SetPlateIdentify fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
