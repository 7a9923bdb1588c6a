// Adding, changing and deleting the records of the allow and block lists.
#include "park/park_LAPI_lists.h"

#include <optional>
#include <vector>

namespace ns_QrnSDK {
namespace {

constexpr auto kSequencedRecordMembers = [](auto& oMember, auto& stRecord) {
    kRecordTermsMembers(oMember, stRecord);
    oMember("ReqSeq", stRecord.dwReqSeq);
    kPlateAttrMember(oMember, stRecord.szPlateNo);
};

constexpr auto kSequencedResultMembers = [](auto& oMember, auto& stResult) {
    oMember("ReqSeq", stResult.dwReqSeq);
    kIdResultMembers(oMember, stResult);
};

constexpr auto kPlateResultMembers = [](auto& oMember, auto& stResult) {
    oMember("Plate", stResult.szPlateNo);
    oMember("ResultCode", stResult.dwResultCode);
};

// The one record of the batch that dwReqSeq names, or nothing.
std::optional<size_t> recordNamed(const tagVELORAKPARKVehicleRecordEx* pstRecords, int32_t dwNum,
                                  int32_t dwReqSeq)
{
    std::optional<size_t> uRecord;
    for (size_t i = 0; i < static_cast<size_t>(dwNum); ++i) {
        if (pstRecords[i].dwReqSeq != dwReqSeq)
            continue;
        if (uRecord)
            return std::nullopt;
        uRecord = i;
    }
    return uRecord;
}

// Gives each record the ID of its result. A device may answer in another order than it was asked, so a
// result goes to the record that its "ReqSeq" names, when every result names exactly one; otherwise, with
// nothing better to go by, results and records are paired by position.
void assignIds(const cJSON* pResults, const tagVELORAKAddVehicleResultList* pstEntries, size_t uFilled,
               tagVELORAKPARKVehicleRecordEx* pstRecords, int32_t dwNum)
{
    std::vector<size_t> lstRecords;
    for (size_t i = 0; i < uFilled; ++i) {
        const cJSON* pItem = cJSON_GetArrayItem(pResults, static_cast<int>(i));
        const std::optional<size_t> uRecord =
            memberOf(pItem, "ReqSeq") ? recordNamed(pstRecords, dwNum, pstEntries[i].dwReqSeq) : std::nullopt;
        if (!uRecord) {
            lstRecords.clear();
            break;
        }
        lstRecords.push_back(*uRecord);
    }
    for (size_t i = 0; i < uFilled; ++i)
        pstRecords[lstRecords.empty() ? i : lstRecords[i]].dwId = pstEntries[i].dwVehicleID;
}

} // namespace

std::string listPath(uint32_t udwListType, const char* pszResource)
{
    return formatText("/LAPI/V1.0/ParkingLots/%d/%s", static_cast<int32_t>(udwListType - 1), pszResource);
}

std::string listRecordPath(uint32_t udwListType, int32_t dwId)
{
    return listPath(udwListType, "Vehicle/") + std::to_string(dwId);
}

const cJSON* listResultsOf(const CLapiReply& oReply)
{
    const cJSON* pResults = memberOf(oReply.data(), "VehicleList");
    if (!pResults)
        oReply.missingList("Vehicle");
    return pResults;
}

int readModifyResult(const CLapiReply& oReply, int32_t dwId, tagVELORAKVehicleResultList& stResult)
{
    const cJSON* pResults = listResultsOf(oReply);
    if (!pResults)
        return VELORAK_E_FAILED;
    tagVELORAKVehicleResultList stAnswer = {};
    if (readArray(pResults, &stResult, 1, kIdResultMembers) == 1)
        stAnswer = stResult;
    if (stAnswer.dwVehicleID != dwId || stAnswer.dwResultCode != 0)
        return listChangeUnconfirmed(stAnswer.dwVehicleID, stAnswer.dwResultCode);
    return 0;
}

int listChangeUnconfirmed(int32_t dwId, int32_t dwResultCode)
{
    LOG_ERROR("Delete Vehicle List fail, dwVehicleID : %d, dwResultCode : %d", dwId, dwResultCode);
    return VELORAK_E_RESULT_MISMATCH;
}

int CPARKLAPI::AddBlockAllowListEx(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExternEx* pstBatch,
                                   tagVELORAKVehicleResultInfo* pstResults)
{
    return addListRecords(udwListType, pstBatch->pstVehicleRecordEx, pstBatch->dwNum, *pstResults);
}

int CPARKLAPI::AddBlockAllowInfoList(uint32_t udwListType, tagVELORAKPARKVehicleRecordExternEx* pstBatch,
                                     tagVELORAKAddVehicleResultInfo* pstResults)
{
    const int32_t dwNum = pstBatch->dwNum;
    tagVELORAKPARKVehicleRecordEx* pstRecords = pstBatch->pstVehicleRecordEx;
    tagVELORAKAddVehicleResultList* pstEntries = pstResults->pstAddVehicleResultList;
    if (!isValidBatch(dwNum, pstRecords, pstEntries))
        return VELORAK_E_INVALID_PARAM;
    return post(listPath(udwListType, "Vehicle"), listChangeBody(pstRecords, dwNum, kSequencedRecordMembers))
        .sendFailText(kAddRecordsFailText)
        .read([&](const CLapiReply& oReply) {
            const size_t uFilled =
                readBatchResults(oReply, dwNum, pstResults->udwNum, pstEntries, kSequencedResultMembers);
            if (uFilled > 0)
                assignIds(listResultsOf(oReply), pstEntries, uFilled, pstRecords, dwNum);
        });
}

int CPARKLAPI::ModifyBlockAllowListByID(uint32_t udwListType, const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                        tagVELORAKVehicleResultList* pstResult)
{
    return modifyListRecord(udwListType, *pstRecord, *pstResult);
}

int CPARKLAPI::ModifyBlockAllowListByPlateNo(uint32_t udwListType,
                                             const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                             tagVELORAKVehiclePlateResultInfo* pstResult)
{
    return put(listPath(udwListType, "Vehicle/ByPlate"), listChangeBody(pstRecord, 1, kStoredRecordMembers))
        .sendFailText("HTTP PUT ModifyBlockAllowListByPlateNo Alarm fail, retcode: %d, url : %s",
                      "HTTP PUT ModifyBlockAllowListByPlateNo fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            const cJSON* pResults = listResultsOf(oReply);
            readArray(pResults, pstResult, 1, kPlateResultMembers);
            return pResults ? 0 : VELORAK_E_FAILED;
        });
}

int CPARKLAPI::BatchDelBlockAllowList(int dwListType, const tagVELORAKVehicleRecordIDList* pstIDs,
                                      tagVELORAKVehicleResultInfo* pstResults)
{
    if (!isValidBatch(pstIDs->dwNum, pstIDs->pdwId, pstResults->pstVehicleResultList))
        return VELORAK_E_INVALID_PARAM;
    return post(listPath(dwListType, "Delete"), listChangeBody(pstIDs->pdwId, pstIDs->dwNum, kRecordIdMember))
        .sendFailText("HTTP POST BatchDelBlockAllowList fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            readBatchResults(oReply, pstIDs->dwNum, pstResults->udwNum, pstResults->pstVehicleResultList,
                             kIdResultMembers);
        });
}

int CPARKLAPI::BatchDelBlockAllowListByPlateList(int dwListType,
                                                 const tagVELORAKVehicleRecordPlateList* pstPlates,
                                                 tagVELORAKVehiclePlateResultList* pstResults)
{
    const int32_t dwNum = pstPlates->dwNum;
    tagVELORAKVehiclePlateResultInfo* pstEntries = pstResults->pstVehiclePlateResultInfo;
    if (!isValidBatch(dwNum, pstPlates->pszPlateNo, pstEntries))
        return VELORAK_E_INVALID_PARAM;
    return post(listPath(dwListType, "Vehicle/ByPlate"),
                listChangeBody(pstPlates->pszPlateNo, dwNum, kPlateAttrMember))
        .sendFailText("HTTP POST BatchDelBlockAllowListByPlateList fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            readBatchResults(oReply, dwNum, pstResults->udwNum, pstEntries, kPlateResultMembers);
        });
}

} // namespace ns_QrnSDK
