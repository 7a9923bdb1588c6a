/*
 * Sets out, as pure virtual calls, what the library can do with one device, so that callers need
 * not know the protocol behind it. CreateDevice chooses the object by protocol and type and hands
 * it out as a counted CDeviceRef. That reference keeps the object alive, while a use taken from
 * uses() makes a logout wait, so work on a device needs both, as CDeviceInUse arranges. As a rule
 * a read fills what the caller passes in, a write takes a const structure, and the outcome comes
 * back as the returned code.
 */
#pragma once

#include <memory>
#include <string>

#include "VELORAKSDK.h"
#include "base/jcond.h"
#include "base/rwlock.h"
#include "config/osd_records.h"
#include "core/callback.h"
#include "core/device_uses.h"
#include "core/login_info.h"
#include "core/nonce_cache.h"
#include "core/parkApi_callback.h"
#include "core/ref_object.h"
#include "park/led_screen.h"
#include "park/recognition_records.h"

namespace ns_QrnSDK {

// Declared ahead because CDeviceRef needs a name before the class body, where CreateDevice already
// returns one.
class CVELORAKice;
using CDeviceRef = CRef<CVELORAKice>;
// A declaration is enough here, as getLivingStreamUrl takes only a pointer to it; code that reads
// its fields must include the full definition.
struct tagVELORAKPriviewInfo;

// A search that is running on a device.
class CBaseQuery
{
public:
    // insertQueryMap takes a search as a unique_ptr to this base, so a derived search is deleted
    // through it; without a virtual destructor that would be undefined behaviour.
    virtual ~CBaseQuery() = default;
};

// A device, and all that the library can do with one. Its address is the application's user ID.
// Any thread that holds a reference may call any operation. Those that return int give 0 or an error code.
class CVELORAKice : public CRefObject
{
public:
    // What the login roads pass to subscribe.
    static constexpr int kAllEvents = 1024;

    // Null for an unknown protocol.
    static CDeviceRef CreateDevice(int dwLoginProto, int dwDevType);

    // State
    virtual int getDevVersionType() const = 0;
    virtual int checkSupportFunc(const std::string& strFunction) const = 0;
    // A snapshot: another thread may call setDevOnline right after it is read. What holds a logout
    // back while a request runs is a use from uses(), not this flag.
    virtual bool getDevOnline() const = 0;
    virtual void setDevOnline(bool bOnline) = 0;
    virtual void setLoginInfo(const CLoginInfo& oLogin) = 0;
    virtual void setNonceInfo(CNonceCache* pNonceCache) = 0;
    // By value, so the caller gets an object of its own rather than a reference into the device
    // that a later setLoginInfo could change under it.
    virtual CLoginInfo getLoginInfo() const = 0;
    virtual void getAlarmID(std::string& strAlarmID) const = 0;
    virtual void getDeviceUrl(std::string& strUrl) const = 0;

    // Queries
    virtual void insertQueryMap(void* lpHandle, std::unique_ptr<CBaseQuery> pQuery) = 0;
    virtual void clearQueryMap() = 0;
    virtual void eraseFindHandle(void* lpHandle) = 0;
    // Lends a bare pointer: insertQueryMap took over the query with its unique_ptr. The caller
    // must not delete it, nor use it once eraseFindHandle or clearQueryMap may have run for that
    // handle.
    virtual CBaseQuery* getFindHandle(void* lpHandle) const = 0;

    // Session
    // Held while a session is opened again on a device that was given up, so that only one opens. Taken
    // before any other lock.
    virtual CRWLock& sessionLock() = 0;
    // Whoever sends requests for the device holds a use of it, and the logout waits for their end.
    virtual CDeviceUses& uses() = 0;
    // May write into the login info, which login takes as const. Pass an object that no other
    // thread reads meanwhile, and give login that same object if it is to see what was written.
    virtual int getRSAPublicKey(CLoginInfo& oLogin) = 0;
    // pstLockout, which may be null, receives what a device that refuses the account tells of it.
    virtual int login(const CLoginInfo& oLogin, int dwUnused, tagLockoutFacts* pstLockout) = 0;
    // CDeviceUses::drain leaves out what the calling thread holds itself, or a logout made from
    // inside a callback would wait for its own end. With three uses open, one of them on the
    // calling thread, it waits for the other two, and for the owed deliveries on other lanes that
    // were not passed over.
    virtual int logout() = 0;
    virtual int keepAlive(uint32_t& udwSession) = 0;

    // Events
    virtual int startParkApiThread() = 0;
    // As it does not wait, the renewal thread can call it on itself. Whoever must know that the
    // thread has ended calls stopParkApiThread afterwards, which is what CDeviceReaper does for a
    // device handed to it.
    virtual void closeParkApiThread() = 0; // without waiting for its end
    // Waits for its end; on that very thread, leaves the wait and this device's reference to CDeviceReaper.
    virtual int stopParkApiThread() = 0;
    // The thread that stopParkApiThread would wait for, while its body runs; else none.
    virtual std::thread::id parkApiThread() = 0;
    virtual int subscribe(int dwType) = 0;
    virtual int unSubscribe() = 0;
    virtual int reNew() = 0;
    // Takes no event type, unlike subscribe, so the caller cannot narrow down here what it asks
    // for.
    virtual int subscribe_V30() = 0;
    virtual int unSubscribe_V30() = 0;
    virtual int reNew_V30() = 0;

    // The application's callbacks. Setting the alarm callback also subscribes afresh, and can fail.
    virtual int setAlarmCBFunc_V30(VELORAK_LapiAlarmCallBack_PF_V30 pfnCall, void* lpUserData) = 0;
    virtual tagCallBack<VELORAK_LapiAlarmCallBack_PF_V30> getAlarmCBFunc_V30() const = 0;
    virtual void* getAlarmCBUser_V30() const = 0;
    virtual void setVehicleInfoCBFunc(int dwDataType, VELORAK_VehicleInfoCallBack_PF pfnCall,
                                      void* lpUserData) = 0;
    // Brings neither a user pointer nor a data type. getVehicleInfoCBUser and
    // getVehicleInfoDataType match the arguments of setVehicleInfoCBFunc, and there is no second
    // pair for this callback.
    virtual void setVehicleInfoCBFuncFx(VELORAK_VehicleInfoCallBackFx_PF pfnCall) = 0;
    virtual tagCallBack<VELORAK_VehicleInfoCallBack_PF> getVehicleInfoCBFunc() const = 0;
    virtual VELORAK_VehicleInfoCallBackFx_PF getVehicleInfoCBFuncFx() const = 0;
    virtual void* getVehicleInfoCBUser() const = 0;
    // The int is the data type itself and not an error code, so a 0 from here does not report
    // success.
    virtual int getVehicleInfoDataType() const = 0;
    // Returns nothing, so the caller is told of no failure here; setAlarmCBFunc_V30, by contrast,
    // has a result that must be checked.
    virtual void setGateAlarmCBFunc(VELORAK_GateAlarmCallBack_PF pfnCall, void* lpUserData) = 0;
    virtual tagCallBack<VELORAK_GateAlarmCallBack_PF> getGateAlarmCBFunc() const = 0;
    virtual void* getGateAlarmCBUser() const = 0;
    virtual void setIOInputAlarmCBFunc(VELORAK_IOInputAlarmCallBack_PF pfnCall, void* lpUserData) = 0;
    virtual tagCallBack<VELORAK_IOInputAlarmCallBack_PF> getIOInputAlarmCBFunc() const = 0;
    virtual void* getIOInputAlarmCBUser() const = 0;

    // The picture that a trigger waits for (see CSyncPicture)
    virtual bool setSyncPicFlag(int dwFlag) = 0;
    virtual int getSyncPicFlag() const = 0;
    // The limit is a length of time, not a moment. Code that waits again within one budget has to
    // pass what is left: with 5 seconds in all and 3 already spent, the next limit is 2.
    virtual int waitSyncPic(CClock::duration tLimit) = 0;
    virtual void refuseSyncPic() = 0;
    virtual void getSyncPicData(tagVELORAKStructImageInfo** ppstPicture) = 0;
    // No length comes with the text, so it has to end in a NUL.
    virtual int parseVehiclePicInfoData(const char* pszBuf) = 0;

    // Configuration
    virtual int getDeviceInfo(tagVELORAKDeviceBaseInfo* pstInfo) = 0;
    virtual int getDeviceIDInfo(tagVELORAKVehiclesInfo* pstInfo) = 0;
    virtual int setDeviceIDInfo(const tagVELORAKVehiclesInfo* pstInfo) = 0;
    virtual int getSystemTimeCfg(tagVELORAKSystemTimesInfo* pstTime) = 0;
    virtual int setSystemTimeCfg(const tagVELORAKSystemTimesInfo* pstTime) = 0;

    // Network
    virtual int GetNetworkConfig(tagVELORAKNetworkInterfaceInfo* pstInterface) = 0;
    virtual int ModifyNetworkConfig(const tagVELORAKNetworkInterfaceInfo* pstInterface) = 0;
    virtual int getDevDNSInfo(tagVELORAKDNSInfo* pstInfo) = 0;
    virtual int setDevDNSInfo(const tagVELORAKDNSInfo* pstInfo) = 0;
    virtual int getDeviceCloudInfo(tagVELORAKCloudInfo* pstInfo) = 0;
    virtual int updateChnInfo() = 0;

    // Reboot and firmware upgrade
    virtual int reboot() = 0;
    // strTaskNo can be written here and is only read by uploadDevFirmware, so one string carries
    // the task number from this call to the upload that follows it.
    virtual int upgradeDevice(int32_t dwUpgradeType, std::string& strTaskNo) = 0;
    virtual int uploadDevFirmware(const std::string& strFile, const std::string& strTaskNo) = 0;
    // The status arrives through the reference because the return value is the error code; read
    // dwStatus only after a return of 0.
    virtual int upDateDevStatus(int32_t& dwStatus) = 0;

    // Lens, on-screen display and fill light
    virtual int ctrlZoomFocus(int32_t dwCommand) = 0;
    virtual int getOSDContentStyle(tagVELORAKOsdoldContentStyle* pstStyle) = 0;
    virtual int setOSDContentStyle(const tagVELORAKOsdoldContentStyle* pstStyle) = 0;
    virtual int getOSDContent(tagVELORAKOldOsdContent* pstContent) = 0;
    virtual int setOSDContent(const tagVELORAKOldOsdContent* pstContent) = 0;
    virtual int lampCtrl(const tagVELORAKLampCtrlInfo* pstLamp) = 0;

    // Stream and talk URLs
    virtual int getLivingStreamUrl(const tagVELORAKPriviewInfo* pstInfo, std::string& strUrl,
                                   std::string& strLoginName, std::string& strPIN) = 0;
    virtual int getAudioComUrl(int dwChannel, std::string& strUrl) = 0;

    // Serial ports
    virtual int getSerialPort(tagVELORAKSerialPorts* pstPorts) = 0;
    virtual int setSerialPort(const tagVELORAKSerialPorts* pstPorts) = 0;
    virtual int setSerialDataTrans(const tagVELORAKSerialDataTransInfo* pstInfo) = 0;
    // The table travels as a list, so changing one entry means reading, editing and writing back
    // under serialChanelLock. Without the lock, two threads could both read a table of two
    // entries, each add its own and write back three; the later write would drop the other
    // thread's entry, where four were wanted.
    virtual int getSerialTrans(tagVELORAKSerialTransList* pstList) = 0;
    virtual int setSerialTrans(const tagVELORAKSerialTransList* pstList) = 0;
    // Held from reading the forwarding table to writing it back, and while a channel opens or closes.
    // Taken before any other lock.
    virtual CRWLock& serialChanelLock() = 0;

    // Gate and triggers
    virtual int setOPenSDKProgram(int32_t dwMode) = 0;
    virtual int setLapiTrigger() = 0;
    virtual int setLapiTriggerSubHttp() = 0;
    virtual int setGateControl(uint32_t udwCommand) = 0;

    // Gate opening and the capture test
    virtual int setGateOpen() = 0;
    virtual int setPlateCapture(const tagVELORAKPlateCaptureParam* pstParam) = 0;

    // LED display and loudspeaker
    virtual int setLEDVoiceBroadcast(const tagVELORAKLedVoiceBroadcastInfo* pstInfo) = 0;
    virtual int setLEDContentInfo(const tagVELORAKLedContentInfo* pstInfo) = 0;
    virtual int GetLEDAudioLevel(uint32_t& udwLevel) = 0;
    virtual int SetLEDAudioLevel(uint32_t udwLevel) = 0;
    virtual int setFishAudiobroadcast(const char* pcFilePath) = 0;
    virtual int getDeviceLedCfg(tagVELORAKLedLedListCfgsInner* pstCfg) = 0;
    virtual int setDeviceLedCfg(const tagVELORAKLedLedListCfgsInner* pstCfg) = 0;
    virtual int reportParkApiInfo(void* lpUserID, const tagPARKAPIInfo* pstInfo) = 0;

    // IO switches
    virtual int getIOOutPutStatus(int32_t dwIndex, tagVELORAKIOOutputInfo* pstInfo) = 0;
    virtual int setIOOutPutStatus(int32_t dwIndex, const tagVELORAKIOOutputInfo* pstInfo) = 0;
    virtual int getIOInPutStatus(int32_t dwIndex, tagVELORAKIOInputInfo* pstInfo) = 0;
    virtual int setIOInPutStatus(int32_t dwIndex, const tagVELORAKIOInputInfo* pstInfo) = 0;
    virtual int setIOOutPutAuto(const tagVELORAKIOOutputAutoInfo* pstInfo) = 0;
    virtual int setIOOutPutLock(const tagVELORAKIOOutputLockInfo* pstInfo) = 0;
    // Takes an index, which setIOOutPutLock does not: there, the output that is meant can only be
    // named inside the structure.
    virtual int getIOOutPutLock(int32_t dwIndex, tagVELORAKIOOutputLockInfo* pstInfo) = 0;
    // A return of 0 means that the read worked, not that the input is 0; the input's value is in
    // dwValue.
    virtual int getIOInPutValue(int32_t dwIndex, int32_t& dwValue) = 0;

    // Recognition
    virtual int GetRecogArea(tagVELORAKAllAreaConfigInfo* pstArea) = 0;
    virtual int SetRecogArea(const tagVELORAKAllAreaConfigInfo* pstArea) = 0;
    virtual int GetPlateIdentify(tagVELORAKPlateIdentifyInfo* pstInfo) = 0;
    // To change one field, fill the structure with GetPlateIdentify first, so that the others go
    // back with the values the device gave.
    virtual int SetPlateIdentify(const tagVELORAKPlateIdentifyInfo* pstInfo) = 0;
    virtual int getPlateRecType(uint32_t& udwType) = 0;
    virtual int setPlateRecType(uint32_t udwType) = 0;
    virtual int getParkExpandCfg(tagVELORAKExpandCfgInner* pstCfg) = 0;
    virtual int setParkExpandCfg(const tagVELORAKExpandCfgInner* pstCfg) = 0;
    virtual int getCaptureImgProcCfg(tagVELORAKCaptureImgProcCfgInner* pstCfg) = 0;
    virtual int setCaptureImgProcCfg(const tagVELORAKCaptureImgProcCfgInner* pstCfg) = 0;
    virtual int getParkIntelInstallGuideCfg(tagVELORAKIntelInstallGuideCfgInner* pstCfg) = 0;
    virtual int setParkIntelInstallGuideCfg(const tagVELORAKIntelInstallGuideCfgInner* pstCfg) = 0;

    // Release strategy and list matching
    virtual int getReleaseStrategyCfgInner(tagVELORAKReleaseStrategyCfginner* pstCfg) = 0;
    virtual int setReleaseStrategyCfgInner(const tagVELORAKReleaseStrategyCfginner* pstCfg) = 0;
    virtual int getBlackListCfgInner(tagVELORAKGateBLACKListInner* pstCfg) = 0;
    virtual int setBlackListCfgInner(const tagVELORAKGateBLACKListInner* pstCfg) = 0;
    virtual int getAllowListCfgInner(tagVELORAKGateWhiteListInner* pstCfg) = 0;
    virtual int setAllowListCfgInner(const tagVELORAKGateWhiteListInner* pstCfg) = 0;
    virtual int setInfoWhiteList(const tagVELORAKMatchRuleInfo* pstRule) = 0;
    virtual int getReleaseStrategyCfg(tagVELORAKReleaseStrategyCfg* pstCfg) = 0;
    virtual int setReleaseStrategyCfg(const tagVELORAKReleaseStrategyCfg* pstCfg) = 0;
    virtual int getListMatchRule(uint32_t udwListType, tagVELORAKListMatchRule* pstRule) = 0;
    virtual int setListMatchRule(uint32_t udwListType, const tagVELORAKListMatchRule* pstRule) = 0;

    // Maintenance
    virtual int getDiagnosisFileURLInner(char* pcFileURL) = 0;
    // Both arguments are plain NUL-terminated text; the first is what getDiagnosisFileURLInner
    // wrote into its caller's buffer, so that call comes first.
    virtual int exportDiagnosisFile(const char* pcFileURL, const char* pcFilePath) = 0;
    virtual int setFactoryReset(uint32_t udwMode) = 0;
    virtual int getStorContainerInfo(tagQzLocalStorContainersList* pstList) = 0;
    virtual int setSDFormat() = 0;
    virtual int setTestLamp() = 0;
    virtual int setTestAudio() = 0;

    // Plate encryption
    virtual int setPlateEncrypt(int32_t bEnable, int32_t dwMode, const char* pszPassword) = 0;
    // Gives back the switch and the mode but not the password: the third argument of
    // setPlateEncrypt has no counterpart here, so a caller cannot save and restore the full
    // setting through this pair.
    virtual int getPlateEncrypt(int32_t& bEnable, int32_t& dwMode) = 0;
    virtual int setPlateEncryptPassword(const char* pszOldPassword, const char* pszNewPassword) = 0;
    virtual int setPlateEncryptDefaults() = 0;
    // Allow and block lists
    virtual int AddBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExtern* pstBatch,
                                  tagVELORAKVehicleResultInfo* pstResults) = 0;
    virtual int AddBlockAllowListEx(uint32_t udwListType, const tagVELORAKPARKVehicleRecordExternEx* pstBatch,
                                    tagVELORAKVehicleResultInfo* pstResults) = 0;
    // The batch is not const here, unlike in AddBlockAllowList and AddBlockAllowListEx, so the
    // call may change it. Do not pass one that is shared, or that must stay as it was for a second
    // attempt.
    virtual int AddBlockAllowInfoList(uint32_t udwListType, tagVELORAKPARKVehicleRecordExternEx* pstBatch,
                                      tagVELORAKAddVehicleResultInfo* pstResults) = 0;
    virtual int ModifyBlockAllowList(uint32_t udwListType, const tagVELORAKPARKVehicleRecord* pstRecord,
                                     tagVELORAKVehicleResultList* pstResult) = 0;
    virtual int ModifyBlockAllowListByID(uint32_t udwListType, const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                         tagVELORAKVehicleResultList* pstResult) = 0;
    virtual int ModifyBlockAllowListByPlateNo(uint32_t udwListType,
                                              const tagVELORAKPARKVehicleRecordEx* pstRecord,
                                              tagVELORAKVehiclePlateResultInfo* pstResult) = 0;
    // The list type is a signed int in the delete calls and in EmptyRecordsList, but uint32_t in
    // those that add, modify or query. Small positive values convert unchanged, while -1 would
    // turn into 4294967295.
    virtual int DeleteBlockAllowList(int dwListType, int32_t dwId) = 0;
    virtual int DeleteBlockAllowListByPlateNo(int dwListType, const char* pszPlateNo) = 0;
    // One int answers for the whole batch, so with five IDs the return value cannot say which of
    // them failed; look in pstResults too.
    virtual int BatchDelBlockAllowList(int dwListType, const tagVELORAKVehicleRecordIDList* pstIDs,
                                       tagVELORAKVehicleResultInfo* pstResults) = 0;
    virtual int BatchDelBlockAllowListByPlateList(int dwListType,
                                                  const tagVELORAKVehicleRecordPlateList* pstPlates,
                                                  tagVELORAKVehiclePlateResultList* pstResults) = 0;
    virtual int QueryBlockAllowInfo(uint32_t udwListType, int32_t dwId,
                                    tagVELORAKPARKVehicleRecord* pstRecord) = 0;
    // Looks up by ID as QueryBlockAllowInfo does, but fills the Ex record, the type that
    // ModifyBlockAllowListByID and ModifyBlockAllowListByPlateNo take.
    virtual int QueryBlockAllowInfoByID(uint32_t udwListType, int32_t dwId,
                                        tagVELORAKPARKVehicleRecordEx* pstRecord) = 0;
    virtual int QueryBlockAllowInfoByPlate(uint32_t udwListType, const char* pszPlateNo,
                                           tagVELORAKPARKVehicleRecordEx* pstRecord) = 0;
    virtual int BatchQueryBlockAllowList(uint32_t udwListType, const tagVELORAKBatchQueryRuleInfo* pstRule,
                                         tagVELORAKBatchQueryResultInfo* pstPage) = 0;
    virtual int BatchQueryVehicleList(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules,
                                      tagVELORAKBatchQueryResultInfo* pstPage) = 0;
    // Takes the same rules as BatchQueryVehicleList; only the type of the page it fills differs.
    virtual int BatchQueryVehicleListEx(uint32_t udwListType, const tagVELORAKBatchQueryRuleList* pstRules,
                                        tagVELORAKBatchQueryResultInfoEx* pstPage) = 0;
    virtual int EmptyRecordsList(int dwListType) = 0;
    // The user ID is the address of a device, so a caller that passes its own ID on and calls
    // through that device names the same device twice.
    virtual int ExportBlackWhiteListFile(void* lpUserID, const char* pcFile) = 0;
    virtual int ImportBlackWhiteListFile(void* lpUserID, const char* pcFilePath) = 0;

    // What the keep-alive and re-subscribe threads note of a device
    virtual int getKeepAliveCnt() const = 0;
    // There is no call that adds one, so counting is a read followed by a write. Two threads that
    // both read 2 would both store 3; leave each counter to one thread.
    virtual void setKeepAliveCnt(int dwCount) = 0;
    virtual int getAlarmKeepAliveCnt() const = 0;
    virtual void setAlarmKeepAliveCnt(int dwCount) = 0;
    virtual int getWanAlarmKeepAliveCnt() const = 0;
    virtual void setWanAlarmKeepAliveCnt(int dwCount) = 0;
    virtual bool isWanAlarmType() const = 0;
    virtual void getSession(uint32_t& udwSession) const = 0;
    virtual void setSession(uint32_t udwSession) = 0;
    virtual int getNetWorkModeClient() const = 0;
};

} // namespace ns_QrnSDK
