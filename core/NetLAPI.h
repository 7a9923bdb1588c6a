/*
 * Declares the device class that implements CVELORAKice over LAPI. Calls that ask something of the
 * device go to m_oLapi, which makes the requests, while the class keeps what outlasts a request:
 * the session number, online flag, counters, callbacks, open queries and nonce cache. login fills
 * in the version type and session that later calls rely on. State that several threads may touch
 * is atomic, held in a CShared or guarded by a lock, and the order of the last members decides
 * what is destroyed first.
 */
#pragma once

#include <atomic>
#include <map>

#include "core/device.h"
#include "core/lapi_manager.h"
#include "core/parkApi_thread.h"

namespace ns_QrnSDK {

// A device that is reached over the LAPI interface.
class CNetLAPI final : public CVELORAKice
{
public:
    // Gives m_oLapi its nonce cache and m_oApiThread a pointer to this device. The cache has to be
    // set here, before a request can be made.
    CNetLAPI();

    // clang-format off

    // State
    int getDevVersionType() const override { return getLoginInfo().m_dwVersionType; }
    // The answer depends on the version type in the login record, which login fills in from the
    // firmware version. Before a login it is judged by whatever type the stored record holds.
    int checkSupportFunc(const std::string& strFunction) const override { return CLapiManager::checkSupportFunc(strFunction, getDevVersionType()); }
    // Only reads the stored flag and sends nothing to the device, so the answer is as fresh as the
    // last setDevOnline.
    bool getDevOnline() const override { return m_bOnline; }
    void setDevOnline(bool bOnline) override { m_bOnline = bOnline; }
    // Replaces the whole login record. To change a single field, read, change and store under
    // m_oLoginLock as getDeviceInfo does, or a record stored in between is lost.
    void setLoginInfo(const CLoginInfo& oLogin) override;
    // Passes on a plain pointer without ownership: the cache must live as long as requests can use
    // it. Call it before the device is shared between threads.
    void setNonceInfo(CNonceCache* pNonceCache) override { m_oLapi.setNonceInfo(pNonceCache); }
    // Returns the record by value, so changing the result has no effect on requests until it is
    // stored again.
    CLoginInfo getLoginInfo() const override { return m_oLapi.getLoginInfo(); }
    // This and getDeviceUrl leave the string as it was and report no error, so callers should pass
    // an empty string if they want to notice that nothing came.
    void getAlarmID(std::string&) const override {}
    void getDeviceUrl(std::string&) const override {}

    // Queries
    void insertQueryMap(void* lpHandle, std::unique_ptr<CBaseQuery> pQuery) override;
    // Destroys the queries still in the map. Pointers obtained from getFindHandle before this
    // dangle afterwards.
    void clearQueryMap() override;
    // Removes a query and destroys it with its entry. An unknown handle is ignored silently, so
    // closing twice does no harm.
    void eraseFindHandle(void* lpHandle) override;
    // Gives null for an unknown handle. The map keeps ownership and the lock is released on
    // return, so the caller must keep the handle from being erased while it uses the pointer.
    CBaseQuery* getFindHandle(void* lpHandle) const override;

    // Session
    CRWLock& sessionLock() override { return m_oSessionLock; }
    CDeviceUses& uses() override { return m_oUses; }
    int getRSAPublicKey(CLoginInfo& oLogin) override;
    // The second argument has no effect here. The login record is replaced before the first
    // request, so a failed login leaves the new data stored, not the previous data.
    int login(const CLoginInfo& oLogin, int dwUnused, tagLockoutFacts* pstLockout) override;
    // Leaves the stored session number and online flag as they are; a caller that relies on them
    // has to reset them itself.
    int logout() override { return m_oLapi.logout(); }
    // The number goes to the request layer by reference and m_udwSession is not involved, so a new
    // one shows in getSession only after setSession.
    int keepAlive(uint32_t& udwSession) override { return m_oLapi.keepAlive(udwSession); }

    // Events
    int startParkApiThread() override;
    void closeParkApiThread() override { m_oApiThread.Close(); }
    int stopParkApiThread() override;
    // Can be compared with std::this_thread::get_id() to learn whether the caller is running on
    // that thread, which matters because a thread cannot join itself.
    std::thread::id parkApiThread() override { return m_oApiThread.BodyThread(); }
    int subscribe(int dwType) override;
    int unSubscribe() override;
    int reNew() override { return m_oLapi.reNew(); }
    int subscribe_V30() override;
    int unSubscribe_V30() override;
    int reNew_V30() override;

    // The application's callbacks
    int setAlarmCBFunc_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData) override;
    // Function and user data come from one load and so belong together. Code that calls back
    // should take the pair from here, since getAlarmCBUser_V30 loads afresh and may already see a
    // later registration.
    tagCallBack<VELORAK_LapiAlarmCallBack_PF_V30> getAlarmCBFunc_V30() const override { return m_oAlarmCallBack.load(); }
    void* getAlarmCBUser_V30() const override { return getAlarmCBFunc_V30().lpUserData; }
    void setVehicleInfoCBFunc(int dwDataType, VELORAK_VehicleInfoCallBack_PF pfnCall, void* lpUserData) override;
    // Has no user data of its own. A single pointer fits an atomic, so it needs no CShared as the
    // pairs do.
    void setVehicleInfoCBFuncFx(VELORAK_VehicleInfoCallBackFx_PF pfnCall) override { m_pfnVehicleCallBackFx = pfnCall; }
    tagCallBack<VELORAK_VehicleInfoCallBack_PF> getVehicleInfoCBFunc() const override { return m_oVehicleCallBack.load(); }
    VELORAK_VehicleInfoCallBackFx_PF getVehicleInfoCBFuncFx() const override { return m_pfnVehicleCallBackFx; }
    void* getVehicleInfoCBUser() const override { return getVehicleInfoCBFunc().lpUserData; }
    // Held apart from the callback pair, so reading the type and then the callback does not give
    // one joint snapshot of a registration.
    int getVehicleInfoDataType() const override { return m_dwVehicleDataType; }
    // Function and user data are stored as one value, so a thread that loads them does not get the
    // new function with the old data. A later call replaces the earlier registration.
    void setGateAlarmCBFunc(VELORAK_GateAlarmCallBack_PF pfnCall, void* lpUserData) override { m_oGateCallBack.store({pfnCall, lpUserData}); }
    tagCallBack<VELORAK_GateAlarmCallBack_PF> getGateAlarmCBFunc() const override { return m_oGateCallBack.load(); }
    void* getGateAlarmCBUser() const override { return getGateAlarmCBFunc().lpUserData; }
    void setIOInputAlarmCBFunc(VELORAK_IOInputAlarmCallBack_PF pfnCall, void* lpUserData) override { m_oInputCallBack.store({pfnCall, lpUserData}); }
    tagCallBack<VELORAK_IOInputAlarmCallBack_PF> getIOInputAlarmCBFunc() const override { return m_oInputCallBack.load(); }
    void* getIOInputAlarmCBUser() const override { return getIOInputAlarmCBFunc().lpUserData; }

    // The picture that a trigger waits for
    bool setSyncPicFlag(int dwFlag) override { return m_oLapi.setSyncPicFlag(dwFlag); }
    int getSyncPicFlag() const override { return m_oLapi.getSyncPicFlag(); }
    int waitSyncPic(CClock::duration tLimit) override { return m_oLapi.waitSyncPic(tLimit); }
    void refuseSyncPic() override { m_oLapi.refuseSyncPic(); }
    // Passes the caller's pointer to a pointer straight on; the class keeps no picture itself, so
    // the picture's state lies with m_oLapi.
    void getSyncPicData(tagVELORAKStructImageInfo** ppstPicture) override { m_oLapi.getSyncPicData(ppstPicture); }
    int parseVehiclePicInfoData(const char* pszBuf) override { return m_oLapi.parseVehiclePicInfoData(pszBuf); }

    // Configuration
    int getDeviceInfo(tagVELORAKDeviceBaseInfo* pstInfo) override;
    int getDeviceIDInfo(tagVELORAKVehiclesInfo* pstInfo) override { return m_oLapi.getDeviceIDInfo(pstInfo); }
    int setDeviceIDInfo(const tagVELORAKVehiclesInfo* pstInfo) override { return m_oLapi.setDeviceIDInfo(pstInfo); }
    // TimeZone comes back as the index of a row in the zone table, not as hours: a device that
    // reports 8 gives 27.
    int getSystemTimeCfg(tagVELORAKSystemTimesInfo* pstTime) override { return m_oLapi.getSystemTimeCfg(pstTime); }
    // Not the mirror of getSystemTimeCfg: CSystemLAPI::setSyncTime sends zone 8 and ignores the
    // record's TimeZone. A time read from a device in another zone must be converted before it is
    // written back.
    int setSystemTimeCfg(const tagVELORAKSystemTimesInfo* pstTime) override { return m_oLapi.setSyncTime(pstTime); }

    // Network
    int GetNetworkConfig(tagVELORAKNetworkInterfaceInfo* pstInterface) override { return m_oLapi.GetNetworkConfig(pstInterface); }
    // Writing back a record that was just read does not keep everything: CSystemLAPI sends one
    // address of each family, the first in its AddressList.
    int ModifyNetworkConfig(const tagVELORAKNetworkInterfaceInfo* pstInterface) override { return m_oLapi.ModifyNetworkConfig(pstInterface); }
    int getDevDNSInfo(tagVELORAKDNSInfo* pstInfo) override { return m_oLapi.getDeviceDNSInfo(pstInfo); }
    int setDevDNSInfo(const tagVELORAKDNSInfo* pstInfo) override { return m_oLapi.setDeviceDNSInfo(pstInfo); }
    int getDeviceCloudInfo(tagVELORAKCloudInfo* pstInfo) override { return m_oLapi.getDeviceCloudInfo(pstInfo); }
    int updateChnInfo() override { return m_oLapi.updateBaseInfo(); }

    // Reboot and firmware upgrade
    int reboot() override { return m_oLapi.reboot(); }
    // Unlike the other calls of this group it logs its failures, with the address and user ID.
    // strTaskNo is an output.
    int upgradeDevice(int32_t dwUpgradeType, std::string& strTaskNo) override;
    // Takes the task number as input, where upgradeDevice hands one out by reference, so that call
    // has to come first when its number is to be used here.
    int uploadDevFirmware(const std::string& strFile, const std::string& strTaskNo) override { return m_oLapi.uploadDevFirmware(strFile, strTaskNo); }
    int upDateDevStatus(int32_t& dwStatus) override { return m_oLapi.upDateDevStatus(dwStatus); }

    // Lens, on-screen display and fill light
    int ctrlZoomFocus(int32_t dwCommand) override { return m_oLapi.ctrlZoomFocus(dwCommand); }
    int getOSDContentStyle(tagVELORAKOsdoldContentStyle* pstStyle) override { return m_oLapi.getOSDContentStyle(pstStyle); }
    int setOSDContentStyle(const tagVELORAKOsdoldContentStyle* pstStyle) override { return m_oLapi.setOSDContentStyle(pstStyle); }
    // AreaNum is set from the areas read, not left at what the device claims. On an error the
    // areas before the failing one may already be filled.
    int getOSDContent(tagVELORAKOldOsdContent* pstContent) override { return m_oLapi.getOSDContent(pstContent); }
    // Counts larger than the arrays of the record are refused with VELORAK_E_INVALID_PARAM before
    // a request is made. The bottom right corner of an area is sent as 0, 0 and not as given.
    int setOSDContent(const tagVELORAKOldOsdContent* pstContent) override { return m_oLapi.setOSDContent(pstContent); }
    // CSystemLAPI::lampCtrl takes Enable, Mode and Level from the record; the rest of the body is
    // fixed.
    int lampCtrl(const tagVELORAKLampCtrlInfo* pstLamp) override { return m_oLapi.lampCtrl(pstLamp); }

    // Stream and talk URLs
    int getLivingStreamUrl(const tagVELORAKPriviewInfo* pstInfo, std::string& strUrl, std::string& strLoginName, std::string& strPIN) override { return m_oLapi.getLivingStreamUrl(pstInfo, strUrl, strLoginName, strPIN); }
    int getAudioComUrl(int dwChannel, std::string& strUrl) override { return m_oLapi.getAudioComUrl(dwChannel, strUrl); }

    // Serial ports
    int getSerialPort(tagVELORAKSerialPorts* pstPorts) override { return m_oLapi.getSerialPort(pstPorts); }
    int setSerialPort(const tagVELORAKSerialPorts* pstPorts) override { return m_oLapi.setSerialPort(pstPorts); }
    int setSerialDataTrans(const tagVELORAKSerialDataTransInfo* pstInfo) override { return m_oLapi.setSerialDataTrans(pstInfo); }
    int getSerialTrans(tagVELORAKSerialTransList* pstList) override { return m_oLapi.getSerialTrans(pstList); }
    int setSerialTrans(const tagVELORAKSerialTransList* pstList) override { return m_oLapi.setSerialTrans(pstList); }
    // Hands out the lock for callers to take. The serial calls above do not take it themselves, so
    // a caller that needs several of them to run as one step has to hold it around them.
    CRWLock& serialChanelLock() override { return m_oSerialChanelLock; }

    // Gate and triggers
    int setOPenSDKProgram(int32_t dwMode) override { return m_oLapi.setOPenSDKProgram(dwMode); }
    int setLapiTrigger() override { return m_oLapi.setLapiTrigger(); }
    int setLapiTriggerSubHttp() override { return m_oLapi.setLapiTriggerSubHttp(); }
    int setGateControl(uint32_t udwCommand) override { return m_oLapi.setGateControl(udwCommand); }

    // Gate opening and the capture test
    int setGateOpen() override { return m_oLapi.setGateOpen(); }
    int setPlateCapture(const tagVELORAKPlateCaptureParam* pstParam) override { return m_oLapi.setPlateCapture(pstParam); }

    // LED display and loudspeaker
    int setLEDVoiceBroadcast(const tagVELORAKLedVoiceBroadcastInfo* pstInfo) override { return m_oLapi.setLEDVoiceBroadcast(pstInfo); }
    int setLEDContentInfo(const tagVELORAKLedContentInfo* pstInfo) override { return m_oLapi.setLEDContentInfo(pstInfo); }
    int GetLEDAudioLevel(uint32_t& udwLevel) override { return m_oLapi.GetLEDAudioLevel(udwLevel); }
    int SetLEDAudioLevel(uint32_t udwLevel) override { return m_oLapi.SetLEDAudioLevel(udwLevel); }
    int setFishAudiobroadcast(const char* pcFilePath) override { return m_oLapi.setFishAudiobroadcast(pcFilePath); }
    int getDeviceLedCfg(tagVELORAKLedLedListCfgsInner* pstCfg) override { return m_oLapi.getDeviceLedCfg(pstCfg); }
    int setDeviceLedCfg(const tagVELORAKLedLedListCfgsInner* pstCfg) override { return m_oLapi.setDeviceLedCfg(pstCfg); }
    // Does nothing and reports success, so 0 does not mean that the information reached the
    // device.
    int reportParkApiInfo(void*, const tagPARKAPIInfo*) override { return 0; }

    // IO switches
    int getIOOutPutStatus(int32_t dwIndex, tagVELORAKIOOutputInfo* pstInfo) override { return m_oLapi.getIOOutPutStatus(dwIndex, pstInfo); }
    int setIOOutPutStatus(int32_t dwIndex, const tagVELORAKIOOutputInfo* pstInfo) override { return m_oLapi.setIOOutPutStatus(dwIndex, pstInfo); }
    int getIOInPutStatus(int32_t dwIndex, tagVELORAKIOInputInfo* pstInfo) override { return m_oLapi.getIOInPutStatus(dwIndex, pstInfo); }
    int setIOInPutStatus(int32_t dwIndex, const tagVELORAKIOInputInfo* pstInfo) override { return m_oLapi.setIOInPutStatus(dwIndex, pstInfo); }
    int setIOOutPutAuto(const tagVELORAKIOOutputAutoInfo* pstInfo) override { return m_oLapi.setIOOutPutAuto(pstInfo); }
    int setIOOutPutLock(const tagVELORAKIOOutputLockInfo* pstInfo) override { return m_oLapi.setIOOutPutLock(pstInfo); }
    int getIOOutPutLock(int32_t dwIndex, tagVELORAKIOOutputLockInfo* pstInfo) override { return m_oLapi.getIOOutPutLock(dwIndex, pstInfo); }
    int getIOInPutValue(int32_t dwIndex, int32_t& dwValue) override { return m_oLapi.getIOInPutValue(dwIndex, dwValue); }

    // Recognition
    int GetRecogArea(tagVELORAKAllAreaConfigInfo* pstArea) override { return m_oLapi.GetRecogArea(pstArea); }
    int SetRecogArea(const tagVELORAKAllAreaConfigInfo* pstArea) override { return m_oLapi.SetRecogArea(pstArea); }
    int GetPlateIdentify(tagVELORAKPlateIdentifyInfo* pstInfo) override { return m_oLapi.GetPlateIdentify(pstInfo); }
    int SetPlateIdentify(const tagVELORAKPlateIdentifyInfo* pstInfo) override { return m_oLapi.SetPlateIdentify(pstInfo); }
    int getPlateRecType(uint32_t& udwType) override { return m_oLapi.getPlateRecType(udwType); }
    int setPlateRecType(uint32_t udwType) override { return m_oLapi.setPlateRecType(udwType); }
    int getParkExpandCfg(tagVELORAKExpandCfgInner* pstCfg) override { return m_oLapi.getParkExpandCfg(pstCfg); }
    int setParkExpandCfg(const tagVELORAKExpandCfgInner* pstCfg) override { return m_oLapi.setParkExpandCfg(pstCfg); }
    int getCaptureImgProcCfg(tagVELORAKCaptureImgProcCfgInner* pstCfg) override { return m_oLapi.getCaptureImgProcCfg(pstCfg); }
    int setCaptureImgProcCfg(const tagVELORAKCaptureImgProcCfgInner* pstCfg) override { return m_oLapi.setCaptureImgProcCfg(pstCfg); }
    int getParkIntelInstallGuideCfg(tagVELORAKIntelInstallGuideCfgInner* pstCfg) override { return m_oLapi.getParkIntelInstallGuideCfg(pstCfg); }
    int setParkIntelInstallGuideCfg(const tagVELORAKIntelInstallGuideCfgInner* pstCfg) override { return m_oLapi.setParkIntelInstallGuideCfg(pstCfg); }

    // Release strategy and list matching
    int getReleaseStrategyCfgInner(tagVELORAKReleaseStrategyCfginner* pstCfg) override { return m_oLapi.getReleaseStrategyCfgInner(pstCfg); }
    int setReleaseStrategyCfgInner(const tagVELORAKReleaseStrategyCfginner* pstCfg) override { return m_oLapi.setReleaseStrategyCfgInner(pstCfg); }
    int getBlackListCfgInner(tagVELORAKGateBLACKListInner* pstCfg) override { return m_oLapi.getBlackListCfgInner(pstCfg); }
    int setBlackListCfgInner(const tagVELORAKGateBLACKListInner* pstCfg) override { return m_oLapi.setBlackListCfgInner(pstCfg); }
    int getAllowListCfgInner(tagVELORAKGateWhiteListInner* pstCfg) override { return m_oLapi.getAllowListCfgInner(pstCfg); }
    int setAllowListCfgInner(const tagVELORAKGateWhiteListInner* pstCfg) override { return m_oLapi.setAllowListCfgInner(pstCfg); }
    int setInfoWhiteList(const tagVELORAKMatchRuleInfo* pstRule) override { return m_oLapi.setInfoWhiteList(pstRule); }
    int getReleaseStrategyCfg(tagVELORAKReleaseStrategyCfg* pstCfg) override { return m_oLapi.getReleaseStrategyCfg(pstCfg); }
    int setReleaseStrategyCfg(const tagVELORAKReleaseStrategyCfg* pstCfg) override { return m_oLapi.setReleaseStrategyCfg(pstCfg); }
    int getListMatchRule(uint32_t udwListType, tagVELORAKListMatchRule* pstRule) override { return m_oLapi.getListMatchRule(udwListType, pstRule); }
    int setListMatchRule(uint32_t udwListType, const tagVELORAKListMatchRule* pstRule) override { return m_oLapi.setListMatchRule(udwListType, pstRule); }

    // Maintenance
    int getDiagnosisFileURLInner(char* pcFileURL) override { return m_oLapi.getDiagnosisFileURLInner(pcFileURL); }
    int exportDiagnosisFile(const char* pcFileURL, const char* pcFilePath) override { return m_oLapi.exportDiagnosisFile(pcFileURL, pcFilePath); }
    int setFactoryReset(uint32_t udwMode) override { return m_oLapi.setFactoryReset(udwMode); }
    int getStorContainerInfo(tagQzLocalStorContainersList* pstList) override { return m_oLapi.getStorContainerInfo(pstList); }
    int setSDFormat() override { return m_oLapi.setSDFormat(); }
    int setTestLamp() override { return m_oLapi.setTestLamp(); }
    int setTestAudio() override { return m_oLapi.setTestAudio(); }

    // Plate encryption
    int setPlateEncrypt(int32_t bEnable, int32_t dwMode, const char* pszPassword) override { return m_oLapi.setPlateEncrypt(bEnable, dwMode, pszPassword); }
    // Gives back the switch and the mode only; the password that setPlateEncrypt takes has no
    // output here.
    int getPlateEncrypt(int32_t& bEnable, int32_t& dwMode) override { return m_oLapi.getPlateEncrypt(bEnable, dwMode); }
    int setPlateEncryptPassword(const char* pszOldPassword, const char* pszNewPassword) override { return m_oLapi.setPlateEncryptPassword(pszOldPassword, pszNewPassword); }
    int setPlateEncryptDefaults() override { return m_oLapi.setPlateEncryptDefaults(); }
    // Allow and block lists
    int AddBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExtern* pstBatch, tagVELORAKVehicleResultInfo* pstResults) override { return m_oLapi.AddBlockAllowList(udwListType, pstBatch, pstResults); }
    int AddBlockAllowListEx(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExternEx* pstBatch, tagVELORAKVehicleResultInfo* pstResults) override { return m_oLapi.AddBlockAllowListEx(udwListType, pstBatch, pstResults); }
    // The batch is not const here, as it is in the two calls above, so a caller must not count on
    // finding it unchanged afterwards.
    int AddBlockAllowInfoList(uint32_t udwListType, tagVELORAKPARKVehicleRecordExternEx* pstBatch, tagVELORAKAddVehicleResultInfo* pstResults) override { return m_oLapi.AddBlockAllowInfoList(udwListType, pstBatch, pstResults); }
    int ModifyBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecord* pstRecord, tagVELORAKVehicleResultList* pstResult) override { return m_oLapi.ModifyBlockAllowList(udwListType, pstRecord, pstResult); }
    int ModifyBlockAllowListByID(uint32_t udwListType, const tagVELORAKPARKVehicleRecordEx* pstRecord, tagVELORAKVehicleResultList* pstResult) override { return m_oLapi.ModifyBlockAllowListByID(udwListType, pstRecord, pstResult); }
    int ModifyBlockAllowListByPlateNo(uint32_t udwListType, const tagVELORAKPARKVehicleRecordEx* pstRecord, tagVELORAKVehiclePlateResultInfo* pstResult) override { return m_oLapi.ModifyBlockAllowListByPlateNo(udwListType, pstRecord, pstResult); }
    // The delete calls and EmptyRecordsList take the list type as a signed int, the other list
    // calls as uint32_t. It is handed on as given, without a check at this level.
    int DeleteBlockAllowList(int dwListType, int32_t dwId) override { return m_oLapi.DeleteBlockAllowList(dwListType, dwId); }
    int DeleteBlockAllowListByPlateNo(int dwListType, const char* pszPlateNo) override { return m_oLapi.DeleteBlockAllowListByPlateNo(dwListType, pszPlateNo); }
    int BatchDelBlockAllowList(int dwListType, const tagVELORAKVehicleRecordIDList* pstIDs, tagVELORAKVehicleResultInfo* pstResults) override { return m_oLapi.BatchDelBlockAllowList(dwListType, pstIDs, pstResults); }
    int BatchDelBlockAllowListByPlateList(int dwListType, const tagVELORAKVehicleRecordPlateList* pstPlates, tagVELORAKVehiclePlateResultList* pstResults) override { return m_oLapi.BatchDelBlockAllowListByPlateList(dwListType, pstPlates, pstResults); }
    int QueryBlockAllowInfo(uint32_t udwListType, int32_t dwId, tagVELORAKPARKVehicleRecord* pstRecord) override { return m_oLapi.QueryBlockAllowInfo(udwListType, dwId, pstRecord); }
    int QueryBlockAllowInfoByID(uint32_t udwListType, int32_t dwId, tagVELORAKPARKVehicleRecordEx* pstRecord) override { return m_oLapi.QueryBlockAllowInfoByID(udwListType, dwId, pstRecord); }
    int QueryBlockAllowInfoByPlate(uint32_t udwListType, const char* pszPlateNo, tagVELORAKPARKVehicleRecordEx* pstRecord) override { return m_oLapi.QueryBlockAllowInfoByPlate(udwListType, pszPlateNo, pstRecord); }
    int BatchQueryBlockAllowList(uint32_t udwListType, const tagVELORAKBatchQueryRuleInfo* pstRule, tagVELORAKBatchQueryResultInfo* pstPage) override { return m_oLapi.BatchQueryBlockAllowList(udwListType, pstRule, pstPage); }
    // Takes a list of rules where BatchQueryBlockAllowList takes a single one; both fill the same
    // kind of page. BatchQueryVehicleListEx differs from this one in the type of the page.
    int BatchQueryVehicleList(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules, tagVELORAKBatchQueryResultInfo* pstPage) override { return m_oLapi.BatchQueryVehicleList(udwListType, pstRules, pstPage); }
    int BatchQueryVehicleListEx(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules, tagVELORAKBatchQueryResultInfoEx* pstPage) override { return m_oLapi.BatchQueryVehicleListEx(udwListType, pstRules, pstPage); }
    int EmptyRecordsList(int dwListType) override { return m_oLapi.EmptyRecordsList(dwListType); }
    // lpUserID is handed on as it is and not compared with this device, so the caller must pass
    // the ID that belongs to it.
    int ExportBlackWhiteListFile(void* lpUserID, const char* pcFile) override { return m_oLapi.ExportBlackWhiteListFile(lpUserID, pcFile); }
    int ImportBlackWhiteListFile(void* lpUserID, const char* pcFilePath) override { return m_oLapi.ImportBlackWhiteListFile(lpUserID, pcFilePath); }

    // What the keep-alive and re-subscribe threads note of a device
    int getKeepAliveCnt() const override { return m_dwKeepAliveCnt; }
    // Replaces the count. Raising it takes a get and then a set, which are two steps, so two
    // threads that count at once could lose one; leave each counter to one thread.
    void setKeepAliveCnt(int dwCount) override { m_dwKeepAliveCnt = dwCount; }
    int getAlarmKeepAliveCnt() const override { return m_dwAlarmKeepAliveCnt; }
    void setAlarmKeepAliveCnt(int dwCount) override { m_dwAlarmKeepAliveCnt = dwCount; }
    int getWanAlarmKeepAliveCnt() const override { return m_dwWanAlarmKeepAliveCnt; }
    void setWanAlarmKeepAliveCnt(int dwCount) override { m_dwWanAlarmKeepAliveCnt = dwCount; }
    // A constant for this class: the WAN alarm counter is still stored and returned, but no device
    // of this class reports itself as that type.
    bool isWanAlarmType() const override { return false; }
    // Holds 0 until login has stored the device's number through setSession. The value is local;
    // nothing is asked of the device.
    void getSession(uint32_t& udwSession) const override { udwSession = m_udwSession; }
    void setSession(uint32_t udwSession) override { m_udwSession = udwSession; }
    // Fixed at 0 for this class, whatever the device's settings are.
    int getNetWorkModeClient() const override { return 0; }

    // clang-format on

private:
    // Asks the device for its firmware version and turns it into a type. Only a failed request
    // gives an error, and then dwVersionType is unchanged; login answers that by logging out
    // again.
    int readVersionType(int& dwVersionType);
    // Returns the code, and logs it unless it is 0. In the wording %s is the address and %p the user ID.
    int logged(int dwRet, CLogWording<1, true> oWording, tagLogSite stSite = tagLogSite::here()) const;

    // Each of these atomics is right by itself, but two of them read one after the other need not
    // belong to the same moment. Whatever must change together needs a lock or a CShared.
    std::atomic<bool> m_bOnline = false;
    std::atomic<bool> m_bSubscribed = false;
    std::atomic<uint32_t> m_udwSession = 0;
    std::atomic<int> m_dwKeepAliveCnt = 0;
    std::atomic<int> m_dwAlarmKeepAliveCnt = 0;
    std::atomic<int> m_dwWanAlarmKeepAliveCnt = 0;

    // A function and its user data are two words that have to match, so they are stored and loaded
    // as one value. An empty registration has to be expected by whoever loads it.
    CShared<tagCallBack<VELORAK_LapiAlarmCallBack_PF_V30>> m_oAlarmCallBack;
    CShared<tagCallBack<VELORAK_VehicleInfoCallBack_PF>> m_oVehicleCallBack;
    std::atomic<VELORAK_VehicleInfoCallBackFx_PF> m_pfnVehicleCallBackFx = nullptr;
    // Keeps a usable type for readers that ask before a callback has been registered.
    std::atomic<int> m_dwVehicleDataType = VELORAK_DATA_TYPE_STRUCTURE;
    CShared<tagCallBack<VELORAK_GateAlarmCallBack_PF>> m_oGateCallBack;
    CShared<tagCallBack<VELORAK_IOInputAlarmCallBack_PF>> m_oInputCallBack;

    mutable CRWLock m_oQueryLock; // guards m_mapQueries
    // Owns the queries, keyed by their handles. Erasing an entry destroys its query, and the
    // device's own destruction does so for those still open.
    std::map<void*, std::unique_ptr<CBaseQuery>> m_mapQueries;

    CRWLock m_oSerialChanelLock; // see serialChanelLock
    CRWLock m_oSessionLock;      // see sessionLock
    CDeviceUses m_oUses;

    // Declared before m_oLapi, which is given a pointer to it. Members are destroyed in reverse
    // order, so the cache outlives the request layer.
    CNonceCache m_oNonceCache;
    CRWLock m_oLoginLock; // makes one step of reading, changing and storing the request layer's login record
    CLapiManager m_oLapi;
    // Has a pointer to this device from the constructor. As the last member it is destroyed first,
    // while the request layer, locks and callbacks above still exist; a member that its thread
    // uses must not be declared below it.
    CParkApiThread m_oApiThread;
};

} // namespace ns_QrnSDK
