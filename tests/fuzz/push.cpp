// An input is what a device sends to the push listener. Every parser gets it, whatever its path.
#include <sanitizer/asan_interface.h>

#include "core/lapi_protocol.h"
#include "events/alarm_conversions.h"
#include "events/owned_record.h"
#include "events/push_framer.h"
#include "events/push_parser.h"
#include "events/sync_picture.h"
#include "tests/fuzz/fuzz.h"

using namespace ns_QrnSDK;

namespace {

template <typename Item>
void expectArray(Item* pItems, size_t uCount)
{
    expect(uCount == 0 || (pItems && !__asan_region_is_poisoned(pItems, uCount * sizeof(Item))),
           "an array is as long as its count says");
}

void expectPicture(const tagVELORAKStructImageInfo& stPicture)
{
    expectArray(stPicture.pcData, stPicture.udwSize);
    expect(!stPicture.pcData || stPicture.pcData[stPicture.udwSize] == '\0', "a picture is terminated");
}

// Whether the request is complete, fed in steps, and the record that it leaves to deliver once it is.
std::pair<bool, std::string> framed(std::string_view svInput, size_t uStep)
{
    std::string strBuffer(svInput);
    CPushFramer oFramer;
    size_t uSize = 0;
    bool bComplete = false;
    while (!bComplete && uSize < svInput.size()) {
        uSize = std::min(uSize + uStep, svInput.size());
        bComplete = oFramer.isComplete(strBuffer.data(), uSize);
    }
    expect(uSize <= svInput.size(), "a record is no longer than what came");
    return {bComplete, bComplete ? strBuffer.substr(0, uSize) : ""};
}

void frame(std::string_view svInput)
{
    expect(framed(svInput, 1 + svInput.size() % 16) == framed(svInput, svInput.size() + 1),
           "a request ends at the same place, with the same record, however it is split");
}

void readVehicle(const char* pszText)
{
    CVehicleRecord oVehicle;
    CPushParser::parseVehicleInfoData(pszText, oVehicle.get());
    expectTerminated(oVehicle->szIP);
    expectTerminated(oVehicle->stPlateAttr.szPlateNo);
    expectArray(oVehicle->pstPlateAttrList, oVehicle->udwPlateNum);
    expectArray(oVehicle->pstImageInfo, oVehicle->udwImageNum);
    std::for_each_n(oVehicle->pstImageInfo, oVehicle->udwImageNum, expectPicture);
}

void readTriggerPicture(const char* pszText)
{
    static CSyncPicture s_oSlot; // Its buffer is too large to allocate for every input.
    s_oSlot.setSyncPicFlag(1);
    s_oSlot.parseVehiclePicInfoData(pszText);
    expect(s_oSlot.getSyncPicFlag() == 0, "any push ends a trigger's wait");
    if (s_oSlot.waitSyncPic({}) == 0) {
        tagVELORAKStructImageInfo* pstPicture = nullptr;
        s_oSlot.getSyncPicData(&pstPicture);
        expectPicture(*pstPicture);
    }
    s_oSlot.setSyncPicFlag(0);
}

void readAlarms(const char* pszText)
{
    CAlarmRecord oAlarm;
    CPushParser::parseLAPIEventMsg(pszText, oAlarm.get());
    if (oAlarm->udwResInfoNum > VELORAK_INLINE_RES_INFO_NUM)
        expectArray(oAlarm->pstResInfoEx, oAlarm->udwResInfoNum - VELORAK_INLINE_RES_INFO_NUM);

    CPushParser::parseGateAlarmInfo(pszText, std::make_unique<tagVELORAKGateAlarmInfo>().get());
    CPushParser::parseIOInputAlarmInfo(pszText, std::make_unique<tagVELORAKIOInputInfo>().get());
}

void convertAlarm(const char* pszText)
{
    CAlarmConversions::getAlarmListenInfo(pszText, std::make_unique<tagVELORAKAlarmListenInfo>().get());
    CAlarmConversions::parseLapiAlarmData(pszText, std::make_unique<tagVELORAKAlarmInfoEx>().get());
    int dwChannelID = 0;
    CAlarmConversions::parseChannelID(pszText, dwChannelID);
}

void readFile(const char* pszText)
{
    tagVELORAKFileInfo stFile = {};
    CPushParser::parseFileInfo(CLapiProtocol::jsonOfMessage(pszText).get(), &stFile);
    expectArray(stFile.pcData, stFile.udwSize);
    delete[] stFile.pcData;
}

} // namespace

void fuzzOne(std::string_view svInput)
{
    frame(svInput);
    const std::string strText(svInput);
    for (const auto pfnRead : {readVehicle, readTriggerPicture, readAlarms, convertAlarm, readFile})
        pfnRead(strText.c_str());
}
