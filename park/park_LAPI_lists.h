// What the operations on the allow and block lists share: paths, members, bodies and results.
#pragma once

#include "park/park_LAPI.h"

namespace ns_QrnSDK {

inline constexpr char kAddRecordsFailText[] = "HTTP POST AddBlockAllowList fail, retcode: %d, url : %s";

// The path of a resource of a list, and of one of its records. Which lists exist is the device's to say.
std::string listPath(uint32_t udwListType, const char* pszResource);
std::string listRecordPath(uint32_t udwListType, int32_t dwId);

// The members of a record, basic or full. Requests and replies put these pieces together in several ways.

inline constexpr auto kRecordIdMember = [](auto& oMember, auto& dwId) { oMember("ID", dwId); };

inline constexpr auto kPlateAttrMember = [](auto& oMember, auto& plateNo) {
    oMember.object("PlateAttr", plateNo, [](auto& oInner, auto& text) { oInner("Plate", text); });
};

inline constexpr auto kRecordTermsMembers = [](auto& oMember, auto& stRecord) {
    if constexpr (std::is_same_v<std::decay_t<decltype(stRecord)>, tagVELORAKPARKVehicleRecordEx>) {
        oMember("Enabled", stRecord.bEnable);
        oMember("UserDefined", stRecord.udwUserValue);
        oMember("Comment", stRecord.szComment);
    }
    oMember("BeginTime", stRecord.dwEffectiveTime);
    oMember("EndTime", stRecord.dwExpirationTime);
};

inline constexpr auto kNewRecordMembers = [](auto& oMember, auto& stRecord) {
    kRecordTermsMembers(oMember, stRecord);
    kPlateAttrMember(oMember, stRecord.szPlateNo);
};

inline constexpr auto kStoredRecordMembers = [](auto& oMember, auto& stRecord) {
    kRecordIdMember(oMember, stRecord.dwId);
    kNewRecordMembers(oMember, stRecord);
};

inline constexpr auto kIdResultMembers = [](auto& oMember, auto& stResult) {
    oMember("VehicleID", stResult.dwVehicleID);
    oMember("ResultCode", stResult.dwResultCode);
};

// The body of every change to a list, be it of one record.
template <typename Item, typename Members>
std::string listChangeBody(const Item* pItems, int32_t dwNum, const Members& fnMembers)
{
    return CJson::object()
        .add("Num", dwNum)
        .add("VehicleInfoList", writeArray(pItems, dwNum, fnMembers))
        .compact();
}

// The device's result for each record. Null, and logged, when it gave none.
const cJSON* listResultsOf(const CLapiReply& oReply);

// 0 when the result of a modification confirms it for the record dwId.
int readModifyResult(const CLapiReply& oReply, int32_t dwId, tagVELORAKVehicleResultList& stResult);
// Logs that a change was not confirmed, and returns the code for that.
int listChangeUnconfirmed(int32_t dwId, int32_t dwResultCode);

// Whether dwNum items can be read, and their results written.
inline bool isValidBatch(int32_t dwNum, const void* pItems, const void* pResults)
{
    return dwNum == 0 || (dwNum > 0 && pItems && pResults);
}

// Returns the number of entries filled. A result holder does not say how large its array is, so the size of
// the batch stands for that.
template <typename Result, typename Members>
size_t readBatchResults(const CLapiReply& oReply, int32_t dwBatchSize, uint32_t& udwNum, Result* pstResults,
                        const Members& fnMembers)
{
    const uint32_t udwRoom = std::min(dwBatchSize, VELORAK_LIST_MAX_RESULTS);
    if (const cJSON* pResults = listResultsOf(oReply)) {
        udwNum = readArray(pResults, pstResults, udwRoom, fnMembers);
        return udwNum;
    }
    CJsonFunc::GetUINT32(oReply.data(), "Num", udwNum);
    udwNum = std::min(udwNum, udwRoom);
    return 0;
}

template <typename Record>
int CPARKLAPI::addListRecords(uint32_t udwListType, const Record* pstRecords, int32_t dwNum,
                              tagVELORAKVehicleResultInfo& stResults)
{
    if (!isValidBatch(dwNum, pstRecords, stResults.pstVehicleResultList))
        return VELORAK_E_INVALID_PARAM;
    return post(listPath(udwListType, "Vehicle"), listChangeBody(pstRecords, dwNum, kNewRecordMembers))
        .sendFailText(kAddRecordsFailText)
        .read([&](const CLapiReply& oReply) {
            readBatchResults(oReply, dwNum, stResults.udwNum, stResults.pstVehicleResultList,
                             kIdResultMembers);
        });
}

template <typename Record>
int CPARKLAPI::modifyListRecord(uint32_t udwListType, const Record& stRecord,
                                tagVELORAKVehicleResultList& stResult)
{
    return put(listPath(udwListType, "Vehicle"), listChangeBody(&stRecord, 1, kStoredRecordMembers))
        .sendFailText("HTTP PUT ModifyBlockAllowList Alarm fail, retcode: %d, url : %s",
                      "HTTP PUT ModifyBlockAllowList fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) { return readModifyResult(oReply, stRecord.dwId, stResult); });
}

} // namespace ns_QrnSDK
