#include "api/api_call.h"
#include "api/list_log.h"

using namespace ns_QrnSDK;

int VELORAK_QueryBlockAllowInfo(void* lpUserID, uint32_t udwListType, int32_t dwId,
                                tagVELORAKPARKVehicleRecord* pstRecord)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRecord", pstRecord)
        .onStart([&] { oLog.start("Id", dwId); })
        .onSuccess([&] { oLog.found(*pstRecord); })
        .run([&](CVELORAKice& oDevice) { return oDevice.QueryBlockAllowInfo(udwListType, dwId, pstRecord); });
}

int VELORAK_QueryBlockAllowInfoByID(void* lpUserID, uint32_t udwListType, int32_t dwId,
                                    tagVELORAKPARKVehicleRecordEx* pstRecord)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRecord", pstRecord)
        .onStart([&] { oLog.start("Id", dwId); })
        .onSuccess([&] { oLog.found(*pstRecord); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.QueryBlockAllowInfoByID(udwListType, dwId, pstRecord);
        });
}

int VELORAK_QueryBlockAllowInfoByPlate(void* lpUserID, uint32_t udwListType, const char* pszPlateNo,
                                       tagVELORAKPARKVehicleRecordEx* pstRecord)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRecord", pstRecord)
        .require("pszPlateNo", pszPlateNo)
        .onStart([&] { oLog.start(pszPlateNo); })
        .onSuccess([&] { oLog.found(*pstRecord); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.QueryBlockAllowInfoByPlate(udwListType, pszPlateNo, pstRecord);
        });
}

int VELORAK_BatchQueryBlockAllowList(void* lpUserID, uint32_t udwListType,
                                     const tagVELORAKBatchQueryRuleInfo* pstRule,
                                     tagVELORAKBatchQueryResultInfo* pstPage)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRule", pstRule)
        .require("pstPage", pstPage)
        .onStart([&] { oLog.start("udwPageNo", pstRule->udwPageNo); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.BatchQueryBlockAllowList(udwListType, pstRule, pstPage);
        });
}

int VELORAK_BatchQueryVehicleList(void* lpUserID, uint32_t udwListType,
                                  const tagVELORAKBatchQueryRuleList* pstRules,
                                  tagVELORAKBatchQueryResultInfo* pstPage)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRules", pstRules)
        .require("pstPage", pstPage)
        .onStart([&] { oLog.start("udwNum", pstRules->udwNum); })
        .onSuccess([&] { LOG_INFO("VELORAK_BatchQueryVehicleList end lpUserID:%p.", lpUserID); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.BatchQueryVehicleList(udwListType, pstRules, pstPage);
        });
}

int VELORAK_BatchQueryVehicleInfoList(void* lpUserID, uint32_t udwListType,
                                      const tagVELORAKBatchQueryRuleList* pstRules,
                                      tagVELORAKBatchQueryResultInfoEx* pstPage)
{
    const CListLog oLog(__func__, lpUserID, udwListType);
    return CApiCall(__func__, lpUserID)
        .require("pstRules", pstRules)
        .require("pstPage", pstPage)
        .onStart([&] { oLog.start("udwNum", pstRules->udwNum); })
        .run([&](CVELORAKice& oDevice) {
            return oDevice.BatchQueryVehicleListEx(udwListType, pstRules, pstPage);
        });
}

int VELORAK_EmptyBlockAllowList(void* lpUserID, uint32_t udwListType)
{
    return CApiCall(__func__, lpUserID)
        .onStart([&] {
            LOG_INFO("VELORAK_EmptyBlockAllowList start, lpUserID:%p, listType:%d.", lpUserID, udwListType);
        })
        .failText("VELORAK_EmptyRecordsList fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.EmptyRecordsList(udwListType); });
}
