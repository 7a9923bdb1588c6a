#pragma once

#include <string>

#include "VELORAKSDK.h"
#include "base/function_ref.h"
#include "base/json.h"

namespace ns_QrnSDK {

// Which plate each plate picture shows.
struct tagVELORAKPlateIndexTypeMapList
{
    static constexpr uint32_t kRoom = 8;

    uint32_t udwNum;
    struct
    {
        uint32_t udwPicIndex;
        uint32_t udwPlateType;
    } astPairs[kRoom];
};

struct tagVELORAKFileInfo
{
    char szName[64];
    uint32_t udwSize;
    uint32_t udwType;
    uint32_t udwLastChange;
    char* pcData;
    char szURL[512];
};

// Turns what devices push into records. CLapiManager inherits it. It keeps no state.
//
// A text is a whole request, whose JSON begins at its first brace. A record is zero beforehand and owns its
// arrays afterwards (see COwnedRecord). Unless said otherwise the result is 0, VELORAK_E_INVALID_PARAM, or
// VELORAK_E_FAILED for a text without JSON.
class CPushParser
{
public:
    // Holds the largest picture and a terminator.
    static constexpr uint32_t kPictureRoom = 2 * 1024 * 1024;

    // Vehicles
    static int parseVehicleInfoData(const char* pszBuf, tagVELORAKVehiclesInfo* pstVehicleInfo);
    static void parseStructDataInfo(const cJSON* pStructureInfo, tagVELORAKVehiclesInfo* pstVehicleInfo);
    static void parseStructVehInfo(const cJSON* pVehicleList, uint32_t udwCount,
                                   tagVELORAKVehiclesInfo* pstVehicleInfo,
                                   tagVELORAKPlateIndexTypeMapList* pstMap);
    // The last usable scene picture, into a record whose pcData has kPictureRoom bytes. Without one, bFound
    // is false and the record unchanged.
    static int parseScenePicture(const char* pszBuf, tagVELORAKStructImageInfo& stPicture, bool& bFound);

    // Alarms
    static int parseGateAlarmInfo(const char* pszBuf, tagVELORAKGateAlarmInfo* pstAlarmInfo);
    // Fails with VELORAK_E_BAD_RESPONSE or VELORAK_E_EMPTY_EVENT_LIST.
    static int parseLAPIEventMsg(const char* pszBuf, tagVELORAKReportInfo* pstReportInfo);
    static int convertToAlarmType(const std::string& strName);

    // Messages that the listener has no route for
    static int parseIOInputAlarmInfo(const char* pszBuf, tagVELORAKIOInputInfo* pstAlarmInfo);
    // A null pcData is allocated with new[]; any other must hold "Size" bytes and a terminator.
    static int parseFileInfo(const cJSON* pItem, tagVELORAKFileInfo* pstFileInfo);

private:
    // Checks the arguments and hands the text's JSON to fnRead.
    static int readPush(const char* pszParser, const char* pszBuf, const char* pszRecordName,
                        const void* pRecord, CFunctionRef<void(const cJSON*)> fnRead);
};

} // namespace ns_QrnSDK
