// Reading the allow and block lists, and emptying them.
#include "park/park_LAPI_lists.h"

namespace ns_QrnSDK {
namespace {

constexpr char kSearchFailText[] = "HTTP POST BatchQueryBlockAllowList fail, retcode: %d, url : %s";
constexpr uint32_t kPageRuleType = 4;
constexpr uint32_t kPageRuleMode = 4;

constexpr auto kQueryRuleMembers = [](auto& oMember, auto& stRule) {
    oMember("QryType", stRule.udwQryType);
    oMember("Data", stRule.szData);
    oMember("Mode", stRule.udwMode);
};

// On a page, and only there, the plate stands beside the other members.
constexpr auto kPageRecordMembers = [](auto& oMember, auto& stRecord) {
    kRecordIdMember(oMember, stRecord.dwId);
    kRecordTermsMembers(oMember, stRecord);
    oMember("PlateNum", stRecord.szPlateNo);
};

constexpr auto kPageTotalsMembers = [](auto& oMember, auto& stPage) {
    oMember("Total", stPage.dwTotal);
    oMember("TotalPage", stPage.dwTotalPage);
    oMember("CurPage", stPage.dwCurPage);
};

auto* recordsOf(tagVELORAKBatchQueryResultInfo& stPage)
{
    return stPage.stVehicleRecord;
}

auto* recordsOf(tagVELORAKBatchQueryResultInfoEx& stPage)
{
    return stPage.stVehicleRecordEx;
}

template <typename Record>
int readRecord(const CLapiReply& oReply, Record& stRecord)
{
    readMembers(oReply.data(), stRecord, kStoredRecordMembers);
    return memberOf(oReply.data(), "PlateAttr") ? 0 : oReply.missingList("Content");
}

template <typename Page>
int readPage(const CLapiReply& oReply, Page& stPage)
{
    const cJSON* pRecords = memberOf(oReply.data(), "VehicleInfo");
    if (!pRecords) {
        // An application reads as many records as this says, and none were written.
        stPage.udwNum = 0;
        return oReply.missingList("Query Vehicle");
    }
    stPage.udwNum = readArray(pRecords, recordsOf(stPage), VELORAK_LIST_PAGE_SIZE, kPageRecordMembers);
    readMembers(oReply.data(), stPage, kPageTotalsMembers);
    return 0;
}

} // namespace

template <typename Record>
int CPARKLAPI::queryListRecord(uint32_t udwListType, int32_t dwId, Record& stRecord)
{
    return get(listRecordPath(udwListType, dwId))
        .sendFailText("Http get QueryBlockAllowInfo fail, retcode: %d, url: %s")
        .read([&](const CLapiReply& oReply) { return readRecord(oReply, stRecord); });
}

int CPARKLAPI::QueryBlockAllowInfo(uint32_t udwListType, int32_t dwId, tagVELORAKPARKVehicleRecord* pstRecord)
{
    return queryListRecord(udwListType, dwId, *pstRecord);
}

int CPARKLAPI::QueryBlockAllowInfoByID(uint32_t udwListType, int32_t dwId,
                                       tagVELORAKPARKVehicleRecordEx* pstRecord)
{
    if (const int dwRet = queryListRecord(udwListType, dwId, *pstRecord))
        return dwRet;
    return pstRecord->dwId == dwId ? 0 : VELORAK_E_FAILED;
}

int CPARKLAPI::QueryBlockAllowInfoByPlate(uint32_t udwListType, const char* pszPlateNo,
                                          tagVELORAKPARKVehicleRecordEx* pstRecord)
{
    return post(listPath(udwListType, "Vehicle/SearchByPlate"),
                CJson::object().add("Plate", std::string(pszPlateNo)).compact())
        .sendFailText(kSearchFailText)
        .read([&](const CLapiReply& oReply) { return readRecord(oReply, *pstRecord); });
}

template <typename Page>
int CPARKLAPI::queryListPage(uint32_t udwListType, const tagVELORAKBatchQueryRuleList& stRules, Page& stPage,
                             CLapiRequest::CSendWording oFailText)
{
    if (stRules.udwNum != 0 && !stRules.pstBatchQueryRule)
        return VELORAK_E_INVALID_PARAM;
    const CJson oBody =
        CJson::object()
            .add("Num", stRules.udwNum)
            .add("QueryInfo", writeArray(stRules.pstBatchQueryRule, stRules.udwNum, kQueryRuleMembers));
    return post(listPath(udwListType, "BatchQuery"), oBody.compact())
        .sendFailText(oFailText)
        .read([&](const CLapiReply& oReply) { return readPage(oReply, stPage); });
}

int CPARKLAPI::BatchQueryBlockAllowList(uint32_t udwListType, const tagVELORAKBatchQueryRuleInfo* pstRule,
                                        tagVELORAKBatchQueryResultInfo* pstPage)
{
    tagVELORAKBatchQueryRule astRules[] = {{pstRule->udwQryType, "", pstRule->udwMode},
                                           {kPageRuleType, "", kPageRuleMode}};
    memcpy(astRules[0].szData, pstRule->szData, sizeof astRules[0].szData);
    copyText(astRules[1].szData, std::to_string(static_cast<int32_t>(pstRule->udwPageNo)));
    return queryListPage(udwListType, {std::size(astRules), astRules}, *pstPage, kSearchFailText);
}

int CPARKLAPI::BatchQueryVehicleList(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules,
                                     tagVELORAKBatchQueryResultInfo* pstPage)
{
    return queryListPage(udwListType, *pstRules, *pstPage,
                         "HTTP POST BatchQueryVehicleList fail, retcode: %d, url : %s");
}

int CPARKLAPI::BatchQueryVehicleListEx(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules,
                                       tagVELORAKBatchQueryResultInfoEx* pstPage)
{
    return queryListPage(udwListType, *pstRules, *pstPage,
                         "HTTP POST BatchQueryVehicleListEx fail, retcode: %d, url : %s");
}

int CPARKLAPI::EmptyRecordsList(int dwListType)
{
    if (dwListType != VELORAK_LIST_TYPE_ALLOW && dwListType != VELORAK_LIST_TYPE_BLOCK)
        return VELORAK_E_INVALID_PARAM;
    const char* pszList = dwListType == VELORAK_LIST_TYPE_ALLOW ? "GateAllowList" : "GateBlockList";
    return remove(listPath(dwListType, pszList), "")
        .sendFailText("HTTP DELETE EmptyRecordsList fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
