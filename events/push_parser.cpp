// What the parsers share, and the gate events and device alarms.
#include "events/push_parser.h"

#include "base/bp_log.h"
#include "core/lapi_protocol.h"
#include "events/alarm_types.h"
#include "events/owned_record.h"
#include "events/push_framer.h"

namespace ns_QrnSDK {
namespace {

// A header may hold braces too.
CJson jsonOfPush(const char* pszRequest)
{
    return CLapiProtocol::jsonOfMessage(CPushFramer::bodyOf(pszRequest));
}

void readAlarm(const cJSON* pAlarm, tagVELORAKReportInfo& stReport)
{
    std::string strType;
    const CMemberReader oMember(pAlarm);
    oMember("AlarmType", strType);
    oMember("TimeStamp", stReport.llTimeStamp);
    oMember("AlarmLevel", stReport.dwAlarmLevel);
    oMember("AlarmSeq", stReport.dwAlarmSeq);
    oMember("AlarmSrcID", stReport.dwAlarmSrcID);
    oMember("AlarmSrcName", stReport.szAlarmSrcName);
    stReport.udwInfoType = VELORAK_REPORT_TYPE_ALARM;
    stReport.dwAlarmType = CPushParser::convertToAlarmType(strType);

    constexpr int32_t kSourceWithoutChannel = 9;
    if (stReport.dwAlarmSrcID == kSourceWithoutChannel)
        stReport.dwAlarmSrcType = kSourceWithoutChannel;
    else
        stReport.dwChannelID = stReport.dwAlarmSrcID;
}

void readResources(const cJSON* pList, tagVELORAKReportInfo& stReport)
{
    constexpr uint32_t kInline = VELORAK_INLINE_RES_INFO_NUM;
    const uint32_t udwCount = cJSON_GetArraySize(pList);
    if (udwCount > kInline) {
        LOG_ERROR("ParseLAPIEventMsg, Event Num : %d, dwOutSize : %d", udwCount, udwCount - kInline);
        stReport.pstResInfoEx = new tagVELORAKResInfo[udwCount - kInline]();
    }
    stReport.udwInfoType = VELORAK_REPORT_TYPE_RESOURCES;
    stReport.udwResInfoNum = udwCount;
    forEachItem(pList, udwCount, [&](const cJSON* pItem, size_t i) {
        tagVELORAKResInfo& stEntry =
            i < kInline ? stReport.astResInfo[i] : stReport.pstResInfoEx[i - kInline];
        const CMemberReader oMember(pItem);
        oMember("ResType", stEntry.dwResType);
        oMember("ResID", stEntry.dwResID);
        oMember("FirstSubResID", stEntry.dwFirstSubResID);
        oMember("SecondSubResID", stEntry.dwSecondSubResID);
    });
}

} // namespace

void releaseRecord(tagVELORAKReportInfo& stReport)
{
    delete[] std::exchange(stReport.pstResInfoEx, nullptr);
}

std::unique_ptr<tagVELORAKReportInfo> copyForCallback(CAlarmRecord& oRecord)
{
    return std::make_unique<tagVELORAKReportInfo>(*oRecord.get());
}

int CPushParser::readPush(const char* pszParser, const char* pszBuf, const char* pszRecordName,
                          const void* pRecord, CFunctionRef<void(const cJSON*)> fnRead)
{
    if (!pszBuf || !pRecord) {
        LOG_ERROR("%s. Invalid param, %s : %p", pszParser, pszBuf ? pszRecordName : "pszBuf",
                  static_cast<void*>(nullptr));
        return VELORAK_E_INVALID_PARAM;
    }
    const CJson oRoot = jsonOfPush(pszBuf);
    if (!oRoot) {
        LOG_ERROR("Parse struct response msg fail, return buf : %s", CPeerText(pszBuf).c_str());
        return VELORAK_E_FAILED;
    }
    fnRead(oRoot.get());
    return 0;
}

int CPushParser::parseGateAlarmInfo(const char* pszBuf, tagVELORAKGateAlarmInfo* pstAlarmInfo)
{
    return readPush(__func__, pszBuf, "pstAlarmInfo", pstAlarmInfo, [&](const cJSON* pRoot) {
        const CMemberReader oMember(pRoot);
        oMember("CameraID", pstAlarmInfo->szCameraID);
        oMember("CurrentTime", pstAlarmInfo->szCurrentTime);
        oMember("EventType", pstAlarmInfo->udwEventType);
    });
}

int CPushParser::parseLAPIEventMsg(const char* pszBuf, tagVELORAKReportInfo* pstReportInfo)
{
    if (!pszBuf || !pstReportInfo) {
        LOG_ERROR("ParseLAPIEventMsg, param is null, Buf : %p, pstReportInfo : %p",
                  static_cast<const void*>(pszBuf), static_cast<void*>(pstReportInfo));
        return VELORAK_E_INVALID_PARAM;
    }
    const CJson oRoot = jsonOfPush(pszBuf);
    if (!oRoot) {
        LOG_ERROR("ParseLAPIEventMsg, Failed to decode response message, Buf : %s",
                  CPeerText(pszBuf).c_str());
        return VELORAK_E_BAD_RESPONSE;
    }
    if (const cJSON* pAlarm = memberOf(oRoot.get(), "AlarmInfo")) {
        readAlarm(pAlarm, *pstReportInfo);
        return 0;
    }

    const cJSON* pResources = memberOf(oRoot.get(), "ResInfos");
    if (!pResources)
        return VELORAK_E_BAD_RESPONSE;
    readResources(pResources, *pstReportInfo);
    if (pstReportInfo->udwResInfoNum == 0) {
        LOG_ERROR("ParseLAPIEventMsg, Event info list is empty, Buf : %s", CPeerText(pszBuf).c_str());
        return VELORAK_E_EMPTY_EVENT_LIST;
    }
    CJsonFunc::GetINT32(oRoot.get(), "Action", pstReportInfo->dwAction);
    return 0;
}

int CPushParser::convertToAlarmType(const std::string& strName)
{
    return codeOf(kAlarmTypes, strName);
}

} // namespace ns_QrnSDK
