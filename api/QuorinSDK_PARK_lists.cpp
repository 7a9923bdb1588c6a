#include <vector>

#include "api/api_call.h"
#include "api/list_log.h"
#include "park/park_LAPI_lists.h"

using namespace ns_QrnSDK;

namespace {

tagVELORAKPARKVehicleRecordEx widened(const tagVELORAKPARKVehicleRecord& stBasic)
{
    tagVELORAKPARKVehicleRecordEx stFull = {};
    stFull.dwId = stBasic.dwId;
    memcpy(stFull.szPlateNo, stBasic.szPlateNo, sizeof stFull.szPlateNo);
    stFull.dwEffectiveTime = stBasic.dwEffectiveTime;
    stFull.dwExpirationTime = stBasic.dwExpirationTime;
    copyText(stFull.szComment, " ");
    return stFull;
}

// How a batch of one ended. Its caller sees no result entry, so a refusal must fail the call.
template <typename Entry>
int outcomeOfOne(int dwRet, const Entry& stEntry)
{
    if (dwRet != 0 || stEntry.dwResultCode == 0)
        return dwRet;
    LOG_ERROR("The device refused the record, dwResultCode : %d", stEntry.dwResultCode);
    return VELORAK_E_RESULT_MISMATCH;
}

int deleteByID(const char* pszFunction, void* lpUserID, uint32_t udwListType, int32_t dwId)
{
    const CListLog oLog(pszFunction, lpUserID, udwListType);
    return CApiCall(pszFunction, lpUserID)
        .onStart([&] { oLog.start("Id", dwId); })
        .run([&](CVELORAKice& oDevice) {
            const tagVELORAKVehicleRecordIDList stIDs = {1, &dwId};
            tagVELORAKVehicleResultList stEntry = {};
            tagVELORAKVehicleResultInfo stResults = {1, &stEntry, {}};
            return outcomeOfOne(oDevice.BatchDelBlockAllowList(udwListType, &stIDs, &stResults), stEntry);
        });
}

int deleteByIDs(const char* pszFunction, void* lpUserID, uint32_t udwListType,
                const tagVELORAKVehicleRecordIDList* pstIDs, tagVELORAKVehicleResultInfo* pstResults)
{
    const CListLog oLog(pszFunction, lpUserID, udwListType);
    return CApiCall(pszFunction, lpUserID)
        .require("pstIDs", pstIDs)
        .require("pstResults", pstResults)
        .onStart([&] { oLog.start("dwNum", pstIDs->dwNum); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.BatchDelBlockAllowList(udwListType, pstIDs, pstResults);
        });
}

} // namespace

int VELORAK_AddBlockAllowList(void* lpUserID, uint32_t udwListType,
                              const tagVELORAKPARKVehicleRecordExtern* pstBatch,
                              tagVELORAKVehicleResultInfo* pstResults)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstBatch", pstBatch)
        .require("pstResults", pstResults)
        .onStart([&] { oLog.start("dwNum", pstBatch->dwNum); })
        .precheck([&] {
            const bool bValid =
                isValidBatch(pstBatch->dwNum, pstBatch->pstVehicleRecord, pstResults->pstVehicleResultList);
            return bValid ? 0 : VELORAK_E_INVALID_PARAM;
        })
        .run([&](CVELORAKice& oDevice) {
            std::vector<tagVELORAKPARKVehicleRecordEx> lstFull(pstBatch->dwNum);
            for (size_t i = 0; i < lstFull.size(); ++i)
                lstFull[i] = widened(pstBatch->pstVehicleRecord[i]);
            const tagVELORAKPARKVehicleRecordExternEx stFullBatch = {pstBatch->dwNum, lstFull.data()};
            return oDevice.AddBlockAllowListEx(udwListType, &stFullBatch, pstResults);
        });
}

int VELORAK_AddVehicleBlockAllowInfo(void* lpUserID, uint32_t udwListType,
                                     tagVELORAKPARKVehicleRecordEx* pstRecord)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRecord", pstRecord)
        .onStart([&] { oLog.start(*pstRecord); })
        .onSuccess([&] {
            LOG_INFO("VELORAK_AddVehicleBlockAllowInfo succeed,vehId:%d, lpUserID:%p.", pstRecord->dwId,
                     lpUserID);
        })
        .run([&](CVELORAKice& oDevice) {
            // A copy, because the operation writes an ID also into a record that was refused.
            tagVELORAKPARKVehicleRecordEx stCopy = *pstRecord;
            tagVELORAKPARKVehicleRecordExternEx stBatch = {1, &stCopy};
            tagVELORAKAddVehicleResultList stEntry = {};
            tagVELORAKAddVehicleResultInfo stResults = {1, &stEntry, {}};
            const int dwRet =
                outcomeOfOne(oDevice.AddBlockAllowInfoList(udwListType, &stBatch, &stResults), stEntry);
            if (dwRet == 0)
                pstRecord->dwId = stCopy.dwId;
            return dwRet;
        });
}

int VELORAK_AddBlockAllowInfoList(void* lpUserID, uint32_t udwListType,
                                  tagVELORAKPARKVehicleRecordExternEx* pstBatch,
                                  tagVELORAKAddVehicleResultInfo* pstResults)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstBatch", pstBatch)
        .require("pstResults", pstResults)
        .onStart([&] { oLog.start("dwNum", pstBatch->dwNum); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.AddBlockAllowInfoList(udwListType, pstBatch, pstResults);
        });
}

int VELORAK_ModifyBlockAllowList(void* lpUserID, uint32_t udwListType,
                                 const tagVELORAKPARKVehicleRecord* pstRecord,
                                 tagVELORAKVehicleResultList* pstResult)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRecord", pstRecord)
        .require("pstResult", pstResult)
        .onStart([&] { oLog.start(*pstRecord); })
        .run([&](CVELORAKice& oDevice) {
            const tagVELORAKPARKVehicleRecordEx stFull = widened(*pstRecord);
            return oDevice.ModifyBlockAllowListByID(udwListType, &stFull, pstResult);
        });
}

int VELORAK_ModifyBlockAllowListByID(void* lpUserID, uint32_t udwListType,
                                     const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                     tagVELORAKVehicleResultList* pstResult)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRecord", pstRecord)
        .require("pstResult", pstResult)
        .onStart([&] { oLog.start(*pstRecord); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.ModifyBlockAllowListByID(udwListType, pstRecord, pstResult);
        });
}

int VELORAK_ModifyBlockAllowListByPlate(void* lpUserID, uint32_t udwListType,
                                        const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                        tagVELORAKVehiclePlateResultInfo* pstResult)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRecord", pstRecord)
        .require("pstResult", pstResult)
        .onStart([&] { oLog.start(*pstRecord); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.ModifyBlockAllowListByPlateNo(udwListType, pstRecord, pstResult);
        });
}

int VELORAK_DeleteBlockAllowList(void* lpUserID, uint32_t udwListType, int32_t dwId)
{
    return deleteByID(__func__, lpUserID, udwListType, dwId);
}

int VELORAK_DeleteBlockAllowListByID(void* lpUserID, uint32_t udwListType, int32_t dwId)
{
    return deleteByID(__func__, lpUserID, udwListType, dwId);
}

int VELORAK_DeleteBlockAllowListByPlate(void* lpUserID, uint32_t udwListType, const char* pszPlateNo)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pszPlateNo", pszPlateNo)
        .onStart([&] { oLog.start(pszPlateNo); })
        .run([&](CVELORAKice& oDevice) {
            char szPlateNo[32];
            copyText(szPlateNo, pszPlateNo);
            const tagVELORAKVehicleRecordPlateList stPlates = {1, &szPlateNo};
            tagVELORAKVehiclePlateResultInfo stEntry = {};
            tagVELORAKVehiclePlateResultList stResults = {1, &stEntry, {}};
            return outcomeOfOne(oDevice.BatchDelBlockAllowListByPlateList(udwListType, &stPlates, &stResults),
                                stEntry);
        });
}

int VELORAK_BatchDelBlockAllowList(void* lpUserID, uint32_t udwListType,
                                   const tagVELORAKVehicleRecordIDList* pstIDs,
                                   tagVELORAKVehicleResultInfo* pstResults)
{
    return deleteByIDs(__func__, lpUserID, udwListType, pstIDs, pstResults);
}

int VELORAK_BatchDelBlockAllowListByIDList(void* lpUserID, uint32_t udwListType,
                                           const tagVELORAKVehicleRecordIDList* pstIDs,
                                           tagVELORAKVehicleResultInfo* pstResults)
{
    return deleteByIDs(__func__, lpUserID, udwListType, pstIDs, pstResults);
}

int VELORAK_BatchDelBlockAllowListByPlateList(void* lpUserID, uint32_t udwListType,
                                              const tagVELORAKVehicleRecordPlateList* pstPlates,
                                              tagVELORAKVehiclePlateResultList* pstResults)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstPlates", pstPlates)
        .require("pstResults", pstResults)
        .onStart([&] { oLog.start("dwNum", pstPlates->dwNum); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.BatchDelBlockAllowListByPlateList(udwListType, pstPlates, pstResults);
        });
}
