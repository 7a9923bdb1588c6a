#pragma once

#include <array>

#include "config/io_LAPI.h"
#include "config/media_LAPI.h"
#include "config/network_LAPI.h"
#include "config/system_LAPI.h"
#include "core/channel_list.h"
#include "core/lapi_protocol.h"
#include "core/security_LAPI.h"
#include "events/alarm_conversions.h"
#include "events/push_parser.h"
#include "events/sync_picture.h"
#include "park/park_LAPI.h"

namespace ns_QrnSDK {

// The request layer of one device: it owns the modules and takes each operation to the one that performs it.
class CLapiManager : public CLapiProtocol,
                     public CLapiChannels,
                     public CPushParser,
                     public CAlarmConversions,
                     public CSyncPicture
{
public:
    using CAlarmConversions::convertToAlarmType;
    using CPushParser::convertToAlarmType;

    // The login record. A request under way during a change uses the old one or the new.
    void setLoginInfo(const CLoginInfo& oLogin);
    CLoginInfo getLoginInfo() const;
    void setLocalIP(const std::string& strAddress);
    void setNonceInfo(CNonceCache* pNonceCache);
    std::string getRelam() const { return m_oSecurity.getLoginInfo().m_strRealm; }
    std::string getServerIP() const { return m_oSecurity.getLoginInfo().m_strDevIP; }
    std::string getLocalIP() const { return m_oSecurity.getLoginInfo().m_strLocalIP; }

    // Cameras count their channels from 0, applications from 1.
    int convIPCChannelID(int dwChannel) const;

    // Firmware
    static int convertToVersionType(const std::string& strFirmwareVersion);
    static int checkSupportFunc(const std::string& strFunction, int dwVersionType);

    // The public key, into oLogin. The V1.1 request starts without a nonce; neither touches the device's
    // cache.
    static int getRSAPublicKeyEx(CLoginInfo& oLogin);
    static int getRSAPublicKey(CLoginInfo& oLogin, const tagDigestNonce& stNonce);

    // clang-format off

    // Session
    int login(CLoginInfo& oLogin, tagLockoutFacts* pstLockout, uint32_t& udwSession) { return m_oSecurity.login(oLogin, pstLockout, udwSession); }
    int logout() { return m_oSecurity.logout(); }
    int keepAlive(uint32_t& udwSession) { return m_oSecurity.keepAlive(udwSession); }

    // Events
    int subscribe();
    int reNew();
    int unSubscribe() { return m_oSystem.unSubscribe(); }

    // Configuration
    int getDeviceInfo(tagVELORAKDeviceBaseInfo* pstInfo) { return m_oSystem.getDeviceInfo(pstInfo); }
    int getDeviceIDInfo(tagVELORAKVehiclesInfo* pstInfo) { return m_oSystem.getDeviceIDInfo(pstInfo); }
    int setDeviceIDInfo(const tagVELORAKVehiclesInfo* pstInfo) { return m_oSystem.setDeviceIDInfo(pstInfo); }
    int getSystemTimeCfg(tagVELORAKSystemTimesInfo* pstTime) { return m_oSystem.getSystemTimeCfg(pstTime); }
    int setSyncTime(const tagVELORAKSystemTimesInfo* pstTime) { return m_oSystem.setSyncTime(pstTime); }

    // Network
    int GetNetworkConfig(tagVELORAKNetworkInterfaceInfo* pstInterface) { return m_oSystem.GetNetworkConfig(pstInterface); }
    int ModifyNetworkConfig(const tagVELORAKNetworkInterfaceInfo* pstInterface) { return m_oSystem.ModifyNetworkConfig(pstInterface); }
    int getDeviceDNSInfo(tagVELORAKDNSInfo* pstInfo) { return m_oNetwork.getDeviceDNSInfo(pstInfo); }
    int setDeviceDNSInfo(const tagVELORAKDNSInfo* pstInfo) { return m_oNetwork.setDeviceDNSInfo(pstInfo); }
    int getDeviceCloudInfo(tagVELORAKCloudInfo* pstInfo) { return m_oNetwork.getDeviceCloudInfo(pstInfo); }
    int updateBaseInfo() { return m_oNetwork.updateBaseInfo(); }

    // Reboot and firmware upgrade
    int reboot() { return m_oSystem.reboot(); }
    int upgradeDevice(const tagVELORAKUpgradeDevice* pstUpgrade, std::string& strTaskNo) { return m_oSystem.upgradeDevice(pstUpgrade, strTaskNo); }
    int uploadDevFirmware(const std::string& strFile, const std::string& strTaskNo) { return m_oSystem.uploadDevFirmware(strFile, strTaskNo); }
    int upDateDevStatus(int32_t& dwStatus) { return m_oSystem.upDateDevStatus(dwStatus); }

    // Lens, on-screen display and fill light
    int ctrlZoomFocus(int32_t dwCommand) { return m_oSystem.ctrlZoomFocus(dwCommand); }
    int getOSDContentStyle(tagVELORAKOsdoldContentStyle* pstStyle) { return m_oSystem.getOSDContentStyle(pstStyle); }
    int setOSDContentStyle(const tagVELORAKOsdoldContentStyle* pstStyle) { return m_oSystem.setOSDContentStyle(pstStyle); }
    int getOSDContent(tagVELORAKOldOsdContent* pstContent) { return m_oSystem.getOSDContent(pstContent); }
    int setOSDContent(const tagVELORAKOldOsdContent* pstContent) { return m_oSystem.setOSDContent(pstContent); }
    int lampCtrl(const tagVELORAKLampCtrlInfo* pstLamp) { return m_oSystem.lampCtrl(pstLamp); }

    // Stream and talk URLs
    int getLivingStreamUrl(const tagVELORAKPriviewInfo* pstInfo, std::string& strUrl, std::string& strLoginName, std::string& strPIN) { return m_oMedia.getLivingStreamUrl(pstInfo, strUrl, strLoginName, strPIN); }
    int getLivingStreamUrlRSA(const tagVELORAKPriviewInfo* pstInfo, std::string& strUrl, std::string& strLoginName, std::string& strPIN) { return m_oMedia.getLivingStreamUrlRSA(pstInfo, strUrl, strLoginName, strPIN); }
    int getAudioComUrl(int dwChannel, std::string& strUrl) { return m_oMedia.getAudioComUrl(convIPCChannelID(dwChannel), strUrl); }

    // Serial ports
    int getSerialPort(tagVELORAKSerialPorts* pstPorts) { return m_oIO.getSerialPort(pstPorts); }
    int setSerialPort(const tagVELORAKSerialPorts* pstPorts) { return m_oIO.setSerialPort(pstPorts); }
    int setSerialDataTrans(const tagVELORAKSerialDataTransInfo* pstInfo) { return m_oIO.setSerialDataTrans(pstInfo); }
    int getSerialTrans(tagVELORAKSerialTransList* pstList) { return m_oIO.getSerialTrans(pstList); }
    int setSerialTrans(const tagVELORAKSerialTransList* pstList) { return m_oIO.setSerialTrans(pstList); }

    // Gate and triggers
    int setOPenSDKProgram(int32_t dwMode) { return m_oPark.setOPenSDKProgram(dwMode); }
    int setLapiTrigger() { return m_oPark.setLapiTrigger(); }
    int setLapiTriggerSubHttp() { return m_oPark.setLapiTriggerSubHttp(); }
    int setGateControl(uint32_t udwCommand) { return m_oPark.setGateControl(udwCommand); }

    // Gate opening and the capture test
    int setGateOpen() { return m_oPark.setGateOpen(); }
    int setPlateCapture(const tagVELORAKPlateCaptureParam* pstParam) { return m_oPark.setPlateCapture(pstParam); }

    // LED display and loudspeaker
    int setLEDVoiceBroadcast(const tagVELORAKLedVoiceBroadcastInfo* pstInfo) { return m_oPark.setLEDVoiceBroadcast(pstInfo); }
    int setLEDContentInfo(const tagVELORAKLedContentInfo* pstInfo) { return m_oPark.setLEDContentInfo(pstInfo); }
    int GetLEDAudioLevel(uint32_t& udwLevel) { return m_oPark.GetLEDAudioLevel(udwLevel); }
    int SetLEDAudioLevel(uint32_t udwLevel) { return m_oPark.SetLEDAudioLevel(udwLevel); }
    int setFishAudiobroadcast(const char* pcFilePath) { return m_oPark.setFishAudiobroadcast(pcFilePath); }
    int getDeviceLedCfg(tagVELORAKLedLedListCfgsInner* pstCfg) { return m_oPark.getDeviceLedCfg(pstCfg); }
    int setDeviceLedCfg(const tagVELORAKLedLedListCfgsInner* pstCfg) { return m_oPark.setDeviceLedCfg(pstCfg); }

    // IO switches
    int getIOOutPutStatus(int32_t dwIndex, tagVELORAKIOOutputInfo* pstInfo) { return m_oPark.getIOOutPutStatus(dwIndex, pstInfo); }
    int setIOOutPutStatus(int32_t dwIndex, const tagVELORAKIOOutputInfo* pstInfo) { return m_oPark.setIOOutPutStatus(dwIndex, pstInfo); }
    int getIOInPutStatus(int32_t dwIndex, tagVELORAKIOInputInfo* pstInfo) { return m_oPark.getIOInPutStatus(dwIndex, pstInfo); }
    int setIOInPutStatus(int32_t dwIndex, const tagVELORAKIOInputInfo* pstInfo) { return m_oPark.setIOInPutStatus(dwIndex, pstInfo); }
    int setIOOutPutAuto(const tagVELORAKIOOutputAutoInfo* pstInfo) { return m_oPark.setIOOutPutAuto(pstInfo); }
    int setIOOutPutLock(const tagVELORAKIOOutputLockInfo* pstInfo) { return m_oPark.setIOOutPutLock(pstInfo); }
    int getIOOutPutLock(int32_t dwIndex, tagVELORAKIOOutputLockInfo* pstInfo) { return m_oPark.getIOOutPutLock(dwIndex, pstInfo); }
    int getIOInPutValue(int32_t dwIndex, int32_t& dwValue) { return m_oPark.getIOInPutValue(dwIndex, dwValue); }

    // Recognition
    int GetRecogArea(tagVELORAKAllAreaConfigInfo* pstArea) { return m_oPark.GetRecogArea(pstArea); }
    int SetRecogArea(const tagVELORAKAllAreaConfigInfo* pstArea) { return m_oPark.SetRecogArea(pstArea); }
    int GetPlateIdentify(tagVELORAKPlateIdentifyInfo* pstInfo) { return m_oPark.GetPlateIdentify(pstInfo); }
    int SetPlateIdentify(const tagVELORAKPlateIdentifyInfo* pstInfo) { return m_oPark.SetPlateIdentify(pstInfo); }
    int getPlateRecType(uint32_t& udwType) { return m_oPark.getPlateRecType(udwType); }
    int setPlateRecType(uint32_t udwType) { return m_oPark.setPlateRecType(udwType); }
    int getParkExpandCfg(tagVELORAKExpandCfgInner* pstCfg) { return m_oPark.getParkExpandCfg(pstCfg); }
    int setParkExpandCfg(const tagVELORAKExpandCfgInner* pstCfg) { return m_oPark.setParkExpandCfg(pstCfg); }
    int getCaptureImgProcCfg(tagVELORAKCaptureImgProcCfgInner* pstCfg) { return m_oPark.getCaptureImgProcCfg(pstCfg); }
    int setCaptureImgProcCfg(const tagVELORAKCaptureImgProcCfgInner* pstCfg) { return m_oPark.setCaptureImgProcCfg(pstCfg); }
    int getParkIntelInstallGuideCfg(tagVELORAKIntelInstallGuideCfgInner* pstCfg) { return m_oPark.getParkIntelInstallGuideCfg(pstCfg); }
    int setParkIntelInstallGuideCfg(const tagVELORAKIntelInstallGuideCfgInner* pstCfg) { return m_oPark.setParkIntelInstallGuideCfg(pstCfg); }

    // Release strategy and list matching
    int getReleaseStrategyCfgInner(tagVELORAKReleaseStrategyCfginner* pstCfg) { return m_oPark.getReleaseStrategyCfgInner(pstCfg); }
    int setReleaseStrategyCfgInner(const tagVELORAKReleaseStrategyCfginner* pstCfg) { return m_oPark.setReleaseStrategyCfgInner(pstCfg); }
    int getBlackListCfgInner(tagVELORAKGateBLACKListInner* pstCfg) { return m_oPark.getBlackListCfgInner(pstCfg); }
    int setBlackListCfgInner(const tagVELORAKGateBLACKListInner* pstCfg) { return m_oPark.setBlackListCfgInner(pstCfg); }
    int getAllowListCfgInner(tagVELORAKGateWhiteListInner* pstCfg) { return m_oPark.getAllowListCfgInner(pstCfg); }
    int setAllowListCfgInner(const tagVELORAKGateWhiteListInner* pstCfg) { return m_oPark.setAllowListCfgInner(pstCfg); }
    int setInfoWhiteList(const tagVELORAKMatchRuleInfo* pstRule) { return m_oPark.setInfoWhiteList(pstRule); }
    int getReleaseStrategyCfg(tagVELORAKReleaseStrategyCfg* pstCfg) { return m_oPark.getReleaseStrategyCfg(pstCfg); }
    int setReleaseStrategyCfg(const tagVELORAKReleaseStrategyCfg* pstCfg) { return m_oPark.setReleaseStrategyCfg(pstCfg); }
    int getListMatchRule(uint32_t udwListType, tagVELORAKListMatchRule* pstRule) { return m_oPark.getListMatchRule(udwListType, pstRule); }
    int setListMatchRule(uint32_t udwListType, const tagVELORAKListMatchRule* pstRule) { return m_oPark.setListMatchRule(udwListType, pstRule); }

    // Maintenance
    int getDiagnosisFileURLInner(char* pcFileURL) { return m_oPark.getDiagnosisFileURLInner(pcFileURL); }
    int exportDiagnosisFile(const char* pcFileURL, const char* pcFilePath) { return m_oPark.exportDiagnosisFile(pcFileURL, pcFilePath); }
    int setFactoryReset(uint32_t udwMode) { return m_oPark.setFactoryReset(udwMode); }
    int getStorContainerInfo(tagQzLocalStorContainersList* pstList) { return m_oPark.getStorContainerInfo(pstList); }
    int setSDFormat() { return m_oPark.setSDFormat(); }
    int setTestLamp() { return m_oPark.setTestLamp(); }
    int setTestAudio() { return m_oPark.setTestAudio(); }

    // Plate encryption
    int setPlateEncrypt(int32_t bEnable, int32_t dwMode, const char* pszPassword) { return m_oSystem.setPlateEncrypt(bEnable, dwMode, pszPassword); }
    int getPlateEncrypt(int32_t& bEnable, int32_t& dwMode) { return m_oSystem.getPlateEncrypt(bEnable, dwMode); }
    int setPlateEncryptPassword(const char* pszOldPassword, const char* pszNewPassword) { return m_oSystem.setPlateEncryptPassword(pszOldPassword, pszNewPassword); }
    int setPlateEncryptDefaults() { return m_oSystem.setPlateEncryptDefaults(); }
    // Allow and block lists
    int AddBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExtern* pstBatch, tagVELORAKVehicleResultInfo* pstResults) { return m_oPark.AddBlockAllowList(udwListType, pstBatch, pstResults); }
    int AddBlockAllowListEx(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExternEx* pstBatch, tagVELORAKVehicleResultInfo* pstResults) { return m_oPark.AddBlockAllowListEx(udwListType, pstBatch, pstResults); }
    int AddBlockAllowInfoList(uint32_t udwListType, tagVELORAKPARKVehicleRecordExternEx* pstBatch, tagVELORAKAddVehicleResultInfo* pstResults) { return m_oPark.AddBlockAllowInfoList(udwListType, pstBatch, pstResults); }
    int ModifyBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecord* pstRecord, tagVELORAKVehicleResultList* pstResult) { return m_oPark.ModifyBlockAllowList(udwListType, pstRecord, pstResult); }
    int ModifyBlockAllowListByID(uint32_t udwListType, const tagVELORAKPARKVehicleRecordEx* pstRecord, tagVELORAKVehicleResultList* pstResult) { return m_oPark.ModifyBlockAllowListByID(udwListType, pstRecord, pstResult); }
    int ModifyBlockAllowListByPlateNo(uint32_t udwListType, const tagVELORAKPARKVehicleRecordEx* pstRecord, tagVELORAKVehiclePlateResultInfo* pstResult) { return m_oPark.ModifyBlockAllowListByPlateNo(udwListType, pstRecord, pstResult); }
    int DeleteBlockAllowList(int dwListType, int32_t dwId) { return m_oPark.DeleteBlockAllowList(dwListType, dwId); }
    int DeleteBlockAllowListByPlateNo(int dwListType, const char* pszPlateNo) { return m_oPark.DeleteBlockAllowListByPlateNo(dwListType, pszPlateNo); }
    int BatchDelBlockAllowList(int dwListType, const tagVELORAKVehicleRecordIDList* pstIDs, tagVELORAKVehicleResultInfo* pstResults) { return m_oPark.BatchDelBlockAllowList(dwListType, pstIDs, pstResults); }
    int BatchDelBlockAllowListByPlateList(int dwListType, const tagVELORAKVehicleRecordPlateList* pstPlates, tagVELORAKVehiclePlateResultList* pstResults) { return m_oPark.BatchDelBlockAllowListByPlateList(dwListType, pstPlates, pstResults); }
    int QueryBlockAllowInfo(uint32_t udwListType, int32_t dwId, tagVELORAKPARKVehicleRecord* pstRecord) { return m_oPark.QueryBlockAllowInfo(udwListType, dwId, pstRecord); }
    int QueryBlockAllowInfoByID(uint32_t udwListType, int32_t dwId, tagVELORAKPARKVehicleRecordEx* pstRecord) { return m_oPark.QueryBlockAllowInfoByID(udwListType, dwId, pstRecord); }
    int QueryBlockAllowInfoByPlate(uint32_t udwListType, const char* pszPlateNo, tagVELORAKPARKVehicleRecordEx* pstRecord) { return m_oPark.QueryBlockAllowInfoByPlate(udwListType, pszPlateNo, pstRecord); }
    int BatchQueryBlockAllowList(uint32_t udwListType, const tagVELORAKBatchQueryRuleInfo* pstRule, tagVELORAKBatchQueryResultInfo* pstPage) { return m_oPark.BatchQueryBlockAllowList(udwListType, pstRule, pstPage); }
    int BatchQueryVehicleList(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules, tagVELORAKBatchQueryResultInfo* pstPage) { return m_oPark.BatchQueryVehicleList(udwListType, pstRules, pstPage); }
    int BatchQueryVehicleListEx(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules, tagVELORAKBatchQueryResultInfoEx* pstPage) { return m_oPark.BatchQueryVehicleListEx(udwListType, pstRules, pstPage); }
    int EmptyRecordsList(int dwListType) { return m_oPark.EmptyRecordsList(dwListType); }
    int ExportBlackWhiteListFile(void* lpUserID, const char* pcFile) { return m_oPark.ExportBlackWhiteListFile(lpUserID, pcFile); }
    int ImportBlackWhiteListFile(void* lpUserID, const char* pcFilePath) { return m_oPark.ImportBlackWhiteListFile(lpUserID, pcFilePath); }

    // clang-format on

private:
    std::array<CLapiBase*, 6> modules()
    {
        return {&m_oIO, &m_oSystem, &m_oSecurity, &m_oPark, &m_oNetwork, &m_oMedia};
    }

    mutable CRWLock m_oLoginLock; // guards m_oLogin; taken before a module's lock
    CLoginInfo m_oLogin;
    std::atomic<int> m_dwAnnouncedPort = 0; // where the device was last told to push

    CPARKLAPI m_oPark;
    CSecurityLAPI m_oSecurity;
    CIOLAPI m_oIO;
    CNetWorkLAPI m_oNetwork;
    CMediaLAPI m_oMedia;
    CSystemLAPI m_oSystem;
};

} // namespace ns_QrnSDK
