#include "base/bp_log.h"
#include "core/lapi_protocol.h"
#include "events/alarm_conversions.h"
#include "events/alarm_types.h"

namespace ns_QrnSDK {
namespace {

constexpr tagAlarmName gastLapiAlarmType[] = {
    {"MotionAlarmOn", 0},
    {"MotionAlarmOff", 1},
    {"MaskImageAlarmOn", 2},
    {"MaskImageAlarmOff", 3},
    {"AbnormalAudioOn", 4},
    {"AbnormalAudioOff", 5},
    {"LineDetectorCrossed", 6},
    {"FieldDetectorObjectsInside", 7},
    {"ObjectIsRecognized", 8},
    {"GlobalSceneChange", 9},
    {"ImageTooBlurryOn", 10},
    {"ImageTooBlurryOff", 11},
    {"InputAlarmOn", 12},
    {"InputAlarmOff", 13},
    {"EnterArea", 100},
    {"LeaveArea", 101},
    {"Loitering", 102},
    {"FenceCrossing", 103},
    {"ObjectRemoved", 104},
    {"ObjectLeftBehind", 105},
    {"PeopleGathering", 106},
    {"PeopleGatheringCleared", 107},
    {"FastMoving", 108},
    {"Parking", 109},
    {"HeatMap", 110},
    {"AutoTrackingOn", 111},
    {"AutoTrackingOff", 112},
    {"DiskOffline", 201},
    {"DiskAbnormal", 202},
    {"IllegalLogin", 203},
    {"NetworkDisconnected", 204},
    {"NetworkDisconnectedCleared", 205},
    {"IPConflict", 206},
    {"IPConflictCleared", 207},
    {"StorageFailure", 208},
    {"RunningOutOfRecordingSpace", 209},
    {"RecordingSpaceUsedUp", 210},
    {"DeviceOnline", 211},
    {"DeviceOffline", 212},
    {"RAIDDisabled", 213},
    {"DiskOnline", 214},
    {"RAIDDegraded", 215},
    {"RAIDRecovered", 216},
    {"ManualAlarm", 217},
    {"VideoLossAlarmOn", 218},
    {"VideoLossAlarmOff", 219},
    {"ScheduledRecordingFailure", 220},
    {"ScheduledRecordingFailureCleared", 221},
    {"IPCOnline", 222},
    {"IPCOffline", 223},
    {"ChannelDeleted", 224},
    {"ControlPanelAlarm", 225},
    {"AccessControlAlarm", 226},
    {"ReadErrorRate", 227},
    {"SpinUpTime", 228},
    {"StartStopCount", 229},
    {"ReallocatedSectorCount", 230},
    {"SeekErrorRate", 231},
    {"PowerOnHours", 232},
    {"SpinRetryCount", 233},
    {"CalibrationRetryCount", 234},
    {"PowerCycleCount", 235},
    {"PoweroffRetractCount", 236},
    {"LoadCycleCount", 237},
    {"TemperatureCelsius", 238},
    {"ReallocatedEventCount", 239},
    {"CurrentPendingSector", 240},
    {"OfflineUncorrectable", 241},
    {"UdmaCrcErrorCount", 242},
    {"MultiZoneErrorRate", 243},
    {"FaceNotMatchAlarm", 244},
    {"FaceMatchAlarm", 245},
};

// From the codes above to the application's.
constexpr std::pair<int, int> gastAlarmPriToOnvif[] = {
    {0, 1},     {1, 2},     {2, 5},   {3, 6},   {12, 7},    {13, 8},    {222, 201},
    {223, 202}, {224, 207}, {218, 3}, {219, 4}, {206, 803}, {207, 804},
};

int mappedTypeOf(std::string_view svName)
{
    constexpr int kUnmapped = 255;
    const int dwLapiCode = codeOf(gastLapiAlarmType, svName);
    for (const auto& [dwFrom, dwTo] : gastAlarmPriToOnvif)
        if (dwFrom == dwLapiCode)
            return dwTo;
    return kUnmapped;
}

// Alarm listening knows the first eight of the device alarms.
int listenTypeOf(std::string_view svName)
{
    const int dwType = codeOf(kAlarmTypes, svName);
    return dwType <= VELORAK_ALARM_INPUT_OFF ? dwType : VELORAK_ALARM_UNKNOWN;
}

int handOutAlarmInfo(CJson oTree, const cJSON*& pAlarmInfo, CJson& oRoot, const char* pszMissing,
                     const char* pszBuf)
{
    const cJSON* pFound = memberOf(oTree.get(), "AlarmInfo");
    if (!pFound) {
        LOG_ERROR("%s, return buf : %s", pszMissing, CPeerText(pszBuf).c_str());
        return VELORAK_E_FAILED;
    }
    pAlarmInfo = pFound;
    oRoot = std::move(oTree);
    return 0;
}

} // namespace

int CAlarmConversions::parseAlarmResponse(const char* pszBuf, const cJSON*& pAlarmInfo, CJson& oRoot)
{
    const char* pszText = pszBuf ? pszBuf : "";
    CJson oTree = CLapiProtocol::jsonOfMessage(pszText);
    if (!oTree) {
        LOG_ERROR("Parse alarm response msg fail, return buf : %s", CPeerText(pszText).c_str());
        return VELORAK_E_FAILED;
    }
    return handOutAlarmInfo(std::move(oTree), pAlarmInfo, oRoot, "Get alarm Data fail", pszText);
}

int CAlarmConversions::getAlarmListenInfo(const char* pszBuf, tagVELORAKAlarmListenInfo* pstAlarmInfo)
{
    if (!pszBuf || !pstAlarmInfo)
        return 0;
    CJson oRoot;
    const cJSON* pAlarm = nullptr;
    const int dwRet = parseAlarmResponse(pszBuf, pAlarm, oRoot);
    if (dwRet != 0 || !memberOf(pAlarm, "AlarmType")) {
        LOG_ERROR("Parse responce fail, retcode : %d, response : %s", dwRet, CPeerText(pszBuf).c_str());
        return 0;
    }
    std::string strType;
    const CMemberReader oMember(pAlarm);
    oMember("AlarmSrcType", pstAlarmInfo->dwAlarmSrcType);
    oMember("AlarmSrcID", pstAlarmInfo->dwAlarmSrcID);
    oMember("TimeStamp", pstAlarmInfo->llTimeStamp);
    oMember("AlarmType", strType);
    pstAlarmInfo->dwAlarmType = listenTypeOf(strType);
    return 1;
}

int CAlarmConversions::parseLapiJson(const char* pszBuf, int dwSize, char* pszReference,
                                     const cJSON*& pAlarmInfo, CJson& oRoot)
{
    if (!pszBuf) {
        LOG_ERROR("Parse Lapi Json. Invalid param. pszRetBuf : %p", static_cast<const void*>(pszBuf));
        return VELORAK_E_FAILED;
    }
    CJson oTree = CLapiProtocol::jsonOfMessage(pszBuf);
    if (!oTree) {
        LOG_ERROR("Parse response msg fail, return buf : %s", CPeerText(pszBuf).c_str());
        return VELORAK_E_FAILED;
    }
    if (CJsonFunc::GetString(oTree.get(), "Reference", dwSize, pszReference) != 0) {
        LOG_ERROR("Get Reference fail, return buf : %s", CPeerText(pszBuf).c_str());
        return VELORAK_E_FAILED;
    }
    return handOutAlarmInfo(std::move(oTree), pAlarmInfo, oRoot, "Get AlarmInfo fail", pszBuf);
}

int CAlarmConversions::parseLapiAlarmData(const char* pszBuf, tagVELORAKAlarmInfoEx* pstLapiAlarmData)
{
    if (!pszBuf || !pstLapiAlarmData) {
        LOG_ERROR("parseLapiAlarmData. Invalid param, %s : %p", pszBuf ? "pstLapiAlarmData" : "pszBuf",
                  static_cast<void*>(nullptr));
        return VELORAK_E_INVALID_PARAM;
    }
    char szReference[1024];
    CJson oRoot;
    const cJSON* pAlarm = nullptr;
    if (const int dwRet = parseLapiJson(pszBuf, sizeof szReference, szReference, pAlarm, oRoot)) {
        LOG_ERROR("Parse LAPI Alarm Data fail, retcode : %d, Data : %s", dwRet, CPeerText(pszBuf).c_str());
        return VELORAK_E_FAILED;
    }

    std::string strType;
    int32_t dwSource = 0;
    const CMemberReader oMember(pAlarm);
    oMember("AlarmType", strType);
    oMember("TimeStamp", pstLapiAlarmData->llTimeStamp);
    oMember("AlarmSrcID", dwSource);
    oMember("AlarmSrcType", pstLapiAlarmData->dwAlarmSrcType);
    pstLapiAlarmData->dwAlarmType = mappedTypeOf(strType);

    constexpr int32_t kSourceWithSubIndex = 9;
    constexpr int32_t kSubIndexesPerChannel = 100;
    pstLapiAlarmData->dwChannelID = dwSource;
    if (pstLapiAlarmData->dwAlarmSrcType == kSourceWithSubIndex) {
        pstLapiAlarmData->dwChannelID = dwSource / kSubIndexesPerChannel;
        pstLapiAlarmData->wSubIndex = static_cast<int16_t>(dwSource % kSubIndexesPerChannel);
    }
    return 0;
}

int CAlarmConversions::parseChannelID(const char* pszBuf, int& dwChannelID)
{
    if (!pszBuf) {
        LOG_ERROR("Parse channel ID. Invalid param. pszBuf : %p", static_cast<const void*>(pszBuf));
        return VELORAK_E_INVALID_PARAM;
    }
    const char* pcFirst = strchr(pszBuf, '/');
    const char* pcSecond = pcFirst ? strchr(pcFirst + 1, '/') : nullptr;
    if (!pcSecond) {
        LOG_ERROR("Parse channel ID fail, buffer : %s", CPeerText(pszBuf).c_str());
        return VELORAK_E_FAILED;
    }
    constexpr int kMaxDigits = 7;
    if (const auto dwLength = static_cast<int>(pcSecond - pcFirst - 1); dwLength > kMaxDigits) {
        LOG_ERROR("Parse channel ID fail, dwChlLen : %d, buffer : %s", dwLength, CPeerText(pszBuf).c_str());
        return VELORAK_E_FAILED;
    }
    dwChannelID = static_cast<int>(strtol(pcFirst + 1, nullptr, 10));
    return 0;
}

} // namespace ns_QrnSDK
