// Vehicle passes and their pictures.
#include <algorithm>
#include <memory>

#include "base/bp_log.h"
#include "base/qrnsdk_func.h"
#include "events/owned_record.h"
#include "events/push_parser.h"

namespace ns_QrnSDK {
namespace {

using CPlateMap = tagVELORAKPlateIndexTypeMapList;

// A list is read as far as both it and its stated number go.
uint32_t usableLength(const cJSON* pList, uint32_t udwStated)
{
    return std::min<uint32_t>(cJSON_GetArraySize(pList), udwStated);
}

constexpr auto kAttributeMembers = [](auto& oMember, auto& stAttr) {
    oMember("Type", stAttr.udwType);
    oMember("Color", stAttr.udwColor);
    oMember("SpeedUnit", stAttr.udwSpeedUnit);
    oMember("SpeedValue", stAttr.udwSpeedValue);
    oMember("SpeedType", stAttr.udwSpeedType);
    oMember("ImageDirection", stAttr.udwImageDirection);
    oMember("DriveStatus", stAttr.udwDriveStatus);
    oMember("VehicleBrand", stAttr.szVehicleBrand);
};

constexpr auto kPictureMembers = [](auto& oMember, auto& stPicture) {
    oMember("Index", stPicture.udwIndex);
    oMember("Type", stPicture.udwType);
    oMember("Format", stPicture.udwFormat);
    oMember("Width", stPicture.udwWidth);
    oMember("Height", stPicture.udwHeight);
};

// Returns whether there is a plate, which a device shows by stating its type.
bool readPlate(const cJSON* pPlate, tagVELORAKPlateAttrInfo& stPlate)
{
    if (!pPlate)
        return false;
    constexpr uint32_t kFlaggedStatus = 51;
    uint32_t udwStatus = 0;
    const CMemberReader oMember(pPlate);
    oMember("PlateNo", stPlate.szPlateNo);
    oMember("Color", stPlate.udwColor);
    oMember("PlateStatus", udwStatus);
    stPlate.udwPlateStatus = udwStatus == kFlaggedStatus;
    return CJsonFunc::GetUINT32(pPlate, "Type", stPlate.udwType) == 0;
}

void readPlateList(const cJSON* pList, uint32_t udwStated, tagVELORAKVehiclesInfo& stVehicle,
                   CPlateMap& stMap)
{
    const uint32_t udwCount = usableLength(pList, udwStated);
    if (udwCount == 0) {
        LOG_ERROR("pJsObjInfo, parse fail, PlateAttributeInfo List Num:%d", 0);
        return;
    }
    delete[] std::exchange(stVehicle.pstPlateAttrList, new tagVELORAKPlateAttrInfo[udwCount]());
    stVehicle.udwPlateNum = udwCount;
    forEachItem(pList, udwCount, [&](const cJSON* pPlate, size_t i) {
        readPlate(pPlate, stVehicle.pstPlateAttrList[i]);
        if (i < CPlateMap::kRoom) {
            CJsonFunc::GetUINT32(pPlate, "PlatePicAttachIndex", stMap.astPairs[i].udwPicIndex);
            CJsonFunc::GetUINT32(pPlate, "Type", stMap.astPairs[i].udwPlateType);
        }
    });
}

// Devices list plates only when there are several. A list that was read stays, and so does its number.
void listMainPlate(tagVELORAKVehiclesInfo& stVehicle, CPlateMap& stMap)
{
    if (stVehicle.pstPlateAttrList) {
        LOG_ERROR("pJsObjInfo, parse fail, pstPlateAttrList in not NULL, udwPlateNum:%u",
                  stVehicle.udwPlateNum);
        return;
    }
    stVehicle.udwPlateNum = 1;
    stVehicle.pstPlateAttrList = new tagVELORAKPlateAttrInfo[1]{stVehicle.stPlateAttr};
    stVehicle.pstPlateAttrList->udwPlateStatus = 0;
    stMap.astPairs[0].udwPlateType = stVehicle.stPlateAttr.udwType;
}

uint32_t plateTypeOf(const tagVELORAKStructImageInfo& stPicture, const CPlateMap& stMap)
{
    uint32_t udwType = 0;
    for (uint32_t i = 0; i < std::min(stMap.udwNum, CPlateMap::kRoom); ++i)
        if (stPicture.udwType == VELORAK_IMAGE_TYPE_PLATE &&
            stMap.astPairs[i].udwPicIndex == stPicture.udwIndex)
            udwType = stMap.astPairs[i].udwPlateType;
    return udwType;
}

// "Size" only bounds a picture, since it may count the Base64 text. Where it is missing, the last one holds.
bool readSizeLimit(const cJSON* pPicture, uint32_t& udwLimit)
{
    CJsonFunc::GetUINT32(pPicture, "Size", udwLimit);
    return udwLimit != 0 && udwLimit < CPushParser::kPictureRoom;
}

const char* codedData(const cJSON* pPicture)
{
    const char* pszCoded = cJSON_GetStringValue(memberOf(pPicture, "Data"));
    return pszCoded ? pszCoded : "";
}

// Into udwLimit bytes and a terminator. Returns the size, or 0 with nothing written.
uint32_t decodeData(const char* pszCoded, uint32_t udwLimit, char* pcData)
{
    const uint32_t udwSize = CCommonFunc::Base64Decode(reinterpret_cast<const unsigned char*>(pszCoded),
                                                       udwLimit, reinterpret_cast<unsigned char*>(pcData));
    if (udwSize != 0)
        pcData[udwSize] = '\0';
    return udwSize;
}

void readPictureData(const cJSON* pPicture, uint32_t udwLimit, tagVELORAKStructImageInfo& stPicture)
{
    const char* pszCoded = codedData(pPicture);
    const auto udwRoom = static_cast<uint32_t>(std::min<size_t>(udwLimit, strlen(pszCoded) * 3 / 4));
    std::unique_ptr<char[]> pcData(new char[udwRoom + 1]);
    stPicture.udwSize = decodeData(pszCoded, udwRoom, pcData.get());
    if (stPicture.udwSize != 0)
        stPicture.pcData = pcData.release();
}

uint32_t pictureCount(const cJSON* pList, uint32_t udwStated)
{
    const uint32_t udwCount = usableLength(pList, udwStated);
    if (pList && udwCount == 0)
        LOG_ERROR("pJsImageInfoList, parse fail, ImageInfoList Number:%d", 0);
    return udwCount;
}

void readPictures(const cJSON* pStructureInfo, const CPlateMap& stMap, tagVELORAKVehiclesInfo& stVehicle)
{
    uint32_t udwStated = 0;
    CJsonFunc::GetUINT32(pStructureInfo, "ImageNum", udwStated);
    const cJSON* pList = memberOf(pStructureInfo, "ImageInfoList");
    const uint32_t udwCount = pictureCount(pList, udwStated);
    if (udwCount == 0)
        return;
    stVehicle.pstImageInfo = new tagVELORAKStructImageInfo[udwCount]();
    stVehicle.udwImageNum = udwCount;

    uint32_t udwLimit = 0;
    forEachItem(pList, udwCount, [&](const cJSON* pPicture, size_t i) {
        tagVELORAKStructImageInfo& stPicture = stVehicle.pstImageInfo[i];
        readMembers(pPicture, stPicture, kPictureMembers);
        stPicture.udwPlateType = plateTypeOf(stPicture, stMap);
        stPicture.udwCaptureTime = stVehicle.udwTimeStamp;
        if (readSizeLimit(pPicture, udwLimit))
            readPictureData(pPicture, udwLimit, stPicture);
        else
            LOG_ERROR("pJsImageInfoList, parse fail, recv imagesize(%d) > decode data(2M)", udwLimit);
    });
}

} // namespace

void releaseRecord(tagVELORAKVehiclesInfo& stVehicle)
{
    for (uint32_t i = 0; i < stVehicle.udwImageNum; ++i)
        delete[] stVehicle.pstImageInfo[i].pcData;
    delete[] stVehicle.pstImageInfo;
    delete[] stVehicle.pstPlateAttrList;
    stVehicle = {};
}

void CVehicleRecord::prepareCopy()
{
    if (const uint32_t udwCount = get()->udwImageNum)
        m_pstCopiedPictures = std::make_unique<tagVELORAKStructImageInfo[]>(udwCount);
}

tagVELORAKVehiclesInfo CVehicleRecord::copy()
{
    tagVELORAKVehiclesInfo stCopy = *get();
    if (m_pstCopiedPictures) {
        std::copy_n(stCopy.pstImageInfo, stCopy.udwImageNum, m_pstCopiedPictures.get());
        stCopy.pstImageInfo = m_pstCopiedPictures.get();
    }
    return stCopy;
}

int CPushParser::parseVehicleInfoData(const char* pszBuf, tagVELORAKVehiclesInfo* pstVehicleInfo)
{
    return readPush(__func__, pszBuf, "pstVehicleInfo", pstVehicleInfo, [&](const cJSON* pRoot) {
        char szReference[sizeof pstVehicleInfo->szIP] = "";
        const CMemberReader oMember(pRoot);
        oMember("Reference", szReference);
        const char* pszAddress = szReference + strspn(szReference, ":");
        copyText(pstVehicleInfo->szIP, {pszAddress, strcspn(pszAddress, ":")});
        oMember("DeviceID", pstVehicleInfo->szDeviceID);
        oMember("TimeStamp", pstVehicleInfo->udwTimeStamp);
        oMember("NotificationType", pstVehicleInfo->udwNotificationType);

        if (const cJSON* pStructureInfo = memberOf(pRoot, "StructureInfo"))
            parseStructDataInfo(pStructureInfo, pstVehicleInfo);
        else
            LOG_ERROR("Structure Data Info parse fail");
    });
}

void CPushParser::parseStructDataInfo(const cJSON* pStructureInfo, tagVELORAKVehiclesInfo* pstVehicleInfo)
{
    CPlateMap stMap = {};
    const cJSON* pObjects = memberOf(pStructureInfo, "ObjInfo");
    if (const cJSON* pList = memberOf(pObjects, "VehicleInfoList")) {
        uint32_t udwStated = 0;
        CJsonFunc::GetUINT32(pObjects, "VehicleNum", udwStated);
        if (const uint32_t udwCount = usableLength(pList, udwStated))
            parseStructVehInfo(pList, udwCount, pstVehicleInfo, &stMap);
        else
            LOG_ERROR("pJsObjInfo, parse fail, vehicle Info Num:%d", 0);
    }
    readPictures(pStructureInfo, stMap, *pstVehicleInfo);
}

void CPushParser::parseStructVehInfo(const cJSON* pVehicleList, uint32_t udwCount,
                                     tagVELORAKVehiclesInfo* pstVehicleInfo, CPlateMap* pstMap)
{
    uint32_t udwPlates = 1; // An entry that states no number goes on from the one before it.
    forEachItem(pVehicleList, udwCount, [&](const cJSON* pVehicle, size_t) {
        const CMemberReader oMember(pVehicle);
        oMember("Position", pstVehicleInfo->szPosition);
        oMember("TriggerType", pstVehicleInfo->udwTriggerType);
        oMember("PlatePicAttachIndex", pstMap->astPairs[0].udwPicIndex);
        oMember.object("VehicleAttributeInfo", pstVehicleInfo->stVehicleAttr, kAttributeMembers);

        const cJSON* pPlateList = memberOf(pVehicle, "PlateAttributeInfoList");
        if (CJsonFunc::GetUINT32(pVehicle, "PlateNum", udwPlates) == 0 && udwPlates > 1 && pPlateList)
            readPlateList(pPlateList, udwPlates, *pstVehicleInfo, *pstMap);
        if (!readPlate(memberOf(pVehicle, "PlateAttributeInfo"), pstVehicleInfo->stPlateAttr))
            --udwPlates;
        if (udwPlates == 1)
            listMainPlate(*pstVehicleInfo, *pstMap);
        pstMap->udwNum = pstVehicleInfo->udwPlateNum;

        CJsonFunc::GetUINT32(memberOf(pVehicle, "RuleInfo"), "RuleType", pstVehicleInfo->udwRuleType);
    });
}

int CPushParser::parseScenePicture(const char* pszBuf, tagVELORAKStructImageInfo& stPicture, bool& bFound)
{
    bFound = false;
    return readPush("parseVehiclePicInfoData", pszBuf, "stPicture", &stPicture, [&](const cJSON* pRoot) {
        const cJSON* pList = memberOf(memberOf(pRoot, "StructureInfo"), "ImageInfoList");
        uint32_t udwLimit = 0;
        forEachItem(pList, pictureCount(pList, UINT32_MAX), [&](const cJSON* pPicture, size_t) {
            tagVELORAKStructImageInfo stListed = {};
            readMembers(pPicture, stListed, kPictureMembers);
            if (stListed.udwType != VELORAK_IMAGE_TYPE_SCENE || !readSizeLimit(pPicture, udwLimit))
                return;
            CJsonFunc::GetUINT32(pRoot, "TimeStamp", stListed.udwCaptureTime);
            stListed.pcData = stPicture.pcData;
            stListed.udwSize = decodeData(codedData(pPicture), udwLimit, stListed.pcData);
            if (stListed.udwSize == 0)
                return;
            stPicture = stListed;
            bFound = true;
        });
    });
}

} // namespace ns_QrnSDK
