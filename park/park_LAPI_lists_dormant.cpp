// List operations of the device interface that no exported function calls.
#include "park/park_LAPI_lists.h"

namespace ns_QrnSDK {
namespace {

// Reads each result over the one before it. False when the device gave none.
template <typename Result, typename Members>
bool readLastResult(const CLapiReply& oReply, Result& result, const Members& fnMembers)
{
    const cJSON* pResults = listResultsOf(oReply);
    forEachItem(pResults, VELORAK_LIST_MAX_RESULTS,
                [&](const cJSON* pItem, size_t) { readMembers(pItem, result, fnMembers); });
    return pResults != nullptr;
}

} // namespace

int CPARKLAPI::AddBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExtern* pstBatch,
                                 tagVELORAKVehicleResultInfo* pstResults)
{
    return addListRecords(udwListType, pstBatch->pstVehicleRecord, pstBatch->dwNum, *pstResults);
}

int CPARKLAPI::ModifyBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecord* pstRecord,
                                    tagVELORAKVehicleResultList* pstResult)
{
    return modifyListRecord(udwListType, *pstRecord, *pstResult);
}

int CPARKLAPI::DeleteBlockAllowList(int dwListType, int32_t dwId)
{
    return post(listRecordPath(dwListType, dwId), listChangeBody(&dwId, 1, kRecordIdMember))
        .sendFailText("HTTP POST DeleteBlockAllowListEx fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            tagVELORAKVehicleResultList stResult = {};
            if (!readLastResult(oReply, stResult, kIdResultMembers))
                return 0;
            const bool bConfirmed = stResult.dwVehicleID == dwId && stResult.dwResultCode == 0;
            return bConfirmed ? 0 : listChangeUnconfirmed(dwId, stResult.dwResultCode);
        });
}

int CPARKLAPI::DeleteBlockAllowListByPlateNo(int dwListType, const char* pszPlateNo)
{
    const std::string strPlateNo = pszPlateNo;
    return post(listPath(dwListType, "Vehicle/ByPlate"), listChangeBody(&strPlateNo, 1, kPlateAttrMember))
        .sendFailText("HTTP DELETE DeleteBlockAllowListByPlateNo fail, retcode: %d, url : %s")
        .read([&](const CLapiReply& oReply) {
            int32_t dwResultCode = 0;
            readLastResult(oReply, dwResultCode,
                           [](auto& oMember, auto& dwCode) { oMember("ResultCode", dwCode); });
            if (dwResultCode == 0)
                return 0;
            LOG_ERROR("Delete Vehicle List fail, szPlateNo:%s, dwResultCode : %d", pszPlateNo, dwResultCode);
            return VELORAK_E_RESULT_MISMATCH;
        });
}

} // namespace ns_QrnSDK
