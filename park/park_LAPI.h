#pragma once

#include "VELORAKSDK.h"
#include "core/LapiBase.h"
#include "park/led_screen.h"
#include "park/recognition_records.h"

namespace ns_QrnSDK {

// The parking functions of a device. Each group of operations has a source file of its own.
class CPARKLAPI : public CLapiBase
{
public:
    // Gate and triggers
    int setGateControl(uint32_t udwCommand);
    int setLapiTrigger();
    int setLapiTriggerSubHttp();
    int setOPenSDKProgram(int32_t dwMode);

    // Gate opening and the capture test
    int setGateOpen();
    int setPlateCapture(const tagVELORAKPlateCaptureParam* pstParam);

    // LED display and loudspeaker
    int setLEDVoiceBroadcast(const tagVELORAKLedVoiceBroadcastInfo* pstInfo);
    int setLEDContentInfo(const tagVELORAKLedContentInfo* pstInfo);
    int GetLEDAudioLevel(uint32_t& udwLevel);
    int SetLEDAudioLevel(uint32_t udwLevel);
    int setFishAudiobroadcast(const char* pcFilePath);
    int getDeviceLedCfg(tagVELORAKLedLedListCfgsInner* pstCfg);
    int setDeviceLedCfg(const tagVELORAKLedLedListCfgsInner* pstCfg);

    // IO switches
    int getIOOutPutStatus(int32_t dwIndex, tagVELORAKIOOutputInfo* pstInfo);
    int setIOOutPutStatus(int32_t dwIndex, const tagVELORAKIOOutputInfo* pstInfo);
    int getIOInPutStatus(int32_t dwIndex, tagVELORAKIOInputInfo* pstInfo);
    int setIOInPutStatus(int32_t dwIndex, const tagVELORAKIOInputInfo* pstInfo);
    int setIOOutPutAuto(const tagVELORAKIOOutputAutoInfo* pstInfo);
    int setIOOutPutLock(const tagVELORAKIOOutputLockInfo* pstInfo);
    int getIOOutPutLock(int32_t dwIndex, tagVELORAKIOOutputLockInfo* pstInfo);
    int getIOInPutValue(int32_t dwIndex, int32_t& dwValue);

    // Recognition
    int GetRecogArea(tagVELORAKAllAreaConfigInfo* pstArea);
    int SetRecogArea(const tagVELORAKAllAreaConfigInfo* pstArea);
    int GetPlateIdentify(tagVELORAKPlateIdentifyInfo* pstInfo);
    int SetPlateIdentify(const tagVELORAKPlateIdentifyInfo* pstInfo);
    int getPlateRecType(uint32_t& udwType);
    int setPlateRecType(uint32_t udwType);
    int getParkExpandCfg(tagVELORAKExpandCfgInner* pstCfg);
    int setParkExpandCfg(const tagVELORAKExpandCfgInner* pstCfg);
    int getCaptureImgProcCfg(tagVELORAKCaptureImgProcCfgInner* pstCfg);
    int setCaptureImgProcCfg(const tagVELORAKCaptureImgProcCfgInner* pstCfg);
    int getParkIntelInstallGuideCfg(tagVELORAKIntelInstallGuideCfgInner* pstCfg);
    int setParkIntelInstallGuideCfg(const tagVELORAKIntelInstallGuideCfgInner* pstCfg);

    // Release strategy and list matching
    int getReleaseStrategyCfgInner(tagVELORAKReleaseStrategyCfginner* pstCfg);
    int setReleaseStrategyCfgInner(const tagVELORAKReleaseStrategyCfginner* pstCfg);
    int getBlackListCfgInner(tagVELORAKGateBLACKListInner* pstCfg);
    int setBlackListCfgInner(const tagVELORAKGateBLACKListInner* pstCfg);
    int getAllowListCfgInner(tagVELORAKGateWhiteListInner* pstCfg);
    int setAllowListCfgInner(const tagVELORAKGateWhiteListInner* pstCfg);
    int setInfoWhiteList(const tagVELORAKMatchRuleInfo* pstRule);
    int getReleaseStrategyCfg(tagVELORAKReleaseStrategyCfg* pstCfg);
    int setReleaseStrategyCfg(const tagVELORAKReleaseStrategyCfg* pstCfg);
    int getListMatchRule(uint32_t udwListType, tagVELORAKListMatchRule* pstRule);
    int setListMatchRule(uint32_t udwListType, const tagVELORAKListMatchRule* pstRule);

    // Maintenance
    int getDiagnosisFileURLInner(char* pcFileURL);
    int exportDiagnosisFile(const char* pcFileURL, const char* pcFilePath);
    int setFactoryReset(uint32_t udwMode);
    int getStorContainerInfo(tagQzLocalStorContainersList* pstList);
    int setSDFormat();
    int setTestLamp();
    int setTestAudio();

    // Allow and block lists
    int AddBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExtern* pstBatch,
                          tagVELORAKVehicleResultInfo* pstResults);
    int AddBlockAllowListEx(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExternEx* pstBatch,
                            tagVELORAKVehicleResultInfo* pstResults);
    int AddBlockAllowInfoList(uint32_t udwListType, tagVELORAKPARKVehicleRecordExternEx* pstBatch,
                              tagVELORAKAddVehicleResultInfo* pstResults);
    int ModifyBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecord* pstRecord,
                             tagVELORAKVehicleResultList* pstResult);
    int ModifyBlockAllowListByID(uint32_t udwListType, const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                 tagVELORAKVehicleResultList* pstResult);
    int ModifyBlockAllowListByPlateNo(uint32_t udwListType, const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                      tagVELORAKVehiclePlateResultInfo* pstResult);
    int DeleteBlockAllowList(int dwListType, int32_t dwId);
    int DeleteBlockAllowListByPlateNo(int dwListType, const char* pszPlateNo);
    int BatchDelBlockAllowList(int dwListType, const tagVELORAKVehicleRecordIDList* pstIDs,
                               tagVELORAKVehicleResultInfo* pstResults);
    int BatchDelBlockAllowListByPlateList(int dwListType, const tagVELORAKVehicleRecordPlateList* pstPlates,
                                          tagVELORAKVehiclePlateResultList* pstResults);
    int QueryBlockAllowInfo(uint32_t udwListType, int32_t dwId, tagVELORAKPARKVehicleRecord* pstRecord);
    int QueryBlockAllowInfoByID(uint32_t udwListType, int32_t dwId, tagVELORAKPARKVehicleRecordEx* pstRecord);
    int QueryBlockAllowInfoByPlate(uint32_t udwListType, const char* pszPlateNo,
                                   tagVELORAKPARKVehicleRecordEx* pstRecord);
    int BatchQueryBlockAllowList(uint32_t udwListType, const tagVELORAKBatchQueryRuleInfo* pstRule,
                                 tagVELORAKBatchQueryResultInfo* pstPage);
    int BatchQueryVehicleList(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules,
                              tagVELORAKBatchQueryResultInfo* pstPage);
    int BatchQueryVehicleListEx(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules,
                                tagVELORAKBatchQueryResultInfoEx* pstPage);
    int EmptyRecordsList(int dwListType);
    int ExportBlackWhiteListFile(void* lpUserID, const char* pcFile);
    int ImportBlackWhiteListFile(void* lpUserID, const char* pcFilePath);
    // What follows the path's last backslash or, without one, its last slash. Null when it has neither.
    static const char* listFileNameOf(const char* pszPath);

private:
    int trigger(const char* pszKind);

    // Allow and block lists: what is the same for basic and full records
    template <typename Record>
    int addListRecords(uint32_t udwListType, const Record* pstRecords, int32_t dwNum,
                       tagVELORAKVehicleResultInfo& stResults);
    template <typename Record>
    int modifyListRecord(uint32_t udwListType, const Record& stRecord, tagVELORAKVehicleResultList& stResult);
    template <typename Record>
    int queryListRecord(uint32_t udwListType, int32_t dwId, Record& stRecord);
    template <typename Page>
    int queryListPage(uint32_t udwListType, const tagVELORAKBatchQueryRuleList& stRules, Page& stPage,
                      CLapiRequest::CSendWording oFailText);
};

} // namespace ns_QrnSDK
