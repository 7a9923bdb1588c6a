// The first line of an input names a family of operations, and the rest is what the device replies to each
// (see scriptReplies). An operation is called through its exported function where it has one.
#include <curl/curl.h>

#include "core/lapi_manager.h"
#include "tests/fuzz/caller.h"
#include "tests/fuzz/fuzz.h"

using namespace ns_QrnSDK;

namespace {

void logIn(CCaller& o)
{
    o.device()->login(o.login(), 1, o.record<tagLockoutFacts>());
}

void getPublicKey(CCaller& o)
{
    o.device()->getRSAPublicKey(*o.record<CLoginInfo>() = o.login());
}

void session(CCaller& o)
{
    o(logIn, getPublicKey, &CSecurityLAPI::keepAlive, &CSystemLAPI::subscribe, &CSystemLAPI::unSubscribe);
}

void getDeviceID(CCaller& o)
{
    VELORAK_GetDeviceID(o.device(), o.array<char>(VELORAK_DEVICE_ID_SIZE));
}

void identity(CCaller& o)
{
    o(VELORAK_GetDeviceBaseInfo, getDeviceID, VELORAK_GetSystemTimeCfg, VELORAK_GetPlateEncryptInfo,
      VELORAK_GetDeviceCloudInfo, &CNetWorkLAPI::updateBaseInfo);
}

void interfaces(CCaller& o)
{
    o(VELORAK_GetNetworkConfig, VELORAK_ModifyNetworkConfig, VELORAK_GetNetworkCfgInfo,
      VELORAK_SetNetworkCfgInfo, &CNetWorkLAPI::getNetworkCardInfo, &CNetWorkLAPI::setNetworkCardInfo);
}

void services(CCaller& o)
{
    o(VELORAK_GetDevDNSInfo, VELORAK_SetDevDNSInfo, &CNetWorkLAPI::getDevNICCap,
      &CNetWorkLAPI::getNetWorkBandWidth, &CNetWorkLAPI::getDevPort);
}

void displays(CCaller& o)
{
    o(VELORAK_GetDevOSDInfo, &CSystemLAPI::getOSDContent, &CSystemLAPI::setOSDContent,
      VELORAK_GetLEDAudioLevel, &CPARKLAPI::getDeviceLedCfg, &CPARKLAPI::setDeviceLedCfg);
}

void serial(CCaller& o)
{
    o.record<tagVELORAKSerialTransList>()->SerialTransList =
        o.array<tagVELORAKSerialTrans>(VELORAK_SERIAL_TRANS_MAX);
    o(VELORAK_GetSerialPort, VELORAK_SetSerialPort, VELORAK_GetSerialPortCfgInfo,
      VELORAK_SetSerialPortCfgInfo, VELORAK_GetSerialTrans, VELORAK_SetSerialTrans,
      VELORAK_GetSerialTransCfgInfo, VELORAK_SetSerialTransCfgInfo);
}

void switches(CCaller& o)
{
    o(VELORAK_GetIOOutPutCfg, VELORAK_GetIOOutPutCfgInfo, VELORAK_GetIOInPutCfg, VELORAK_GetIOInPutCfgInfo,
      VELORAK_GetIOOutPutLock, VELORAK_GetIOInPutValue);
}

void recognition(CCaller& o)
{
    o(VELORAK_GetRecogArea, VELORAK_SetRecogArea, &CPARKLAPI::GetPlateIdentify, VELORAK_GetPlateRecType,
      VELORAK_GetParkExpandCfg, VELORAK_SetParkExpandCfg, &CPARKLAPI::getCaptureImgProcCfg,
      VELORAK_GetParkIntelInstallGuideCfg, VELORAK_SetParkIntelInstallGuideCfg);
}

void release(CCaller& o)
{
    o(VELORAK_GetReleaseStrategyCfg, VELORAK_SetReleaseStrategyCfg, VELORAK_GetListMatchRule,
      VELORAK_SetListMatchRule);
}

void changes(CCaller& o)
{
    o(VELORAK_AddVehicleBlockAllowInfo, VELORAK_ModifyBlockAllowListByID, VELORAK_ModifyBlockAllowListByPlate,
      VELORAK_DeleteBlockAllowListByID, VELORAK_DeleteBlockAllowListByPlate, &CPARKLAPI::ModifyBlockAllowList,
      &CPARKLAPI::DeleteBlockAllowList, &CPARKLAPI::DeleteBlockAllowListByPlateNo);
}

void batches(CCaller& o)
{
    constexpr int32_t kSize = 2;
    *o.record<tagVELORAKPARKVehicleRecordExtern>() = {kSize, o.array<tagVELORAKPARKVehicleRecord>(kSize)};
    *o.record<tagVELORAKPARKVehicleRecordExternEx>() = {kSize, o.array<tagVELORAKPARKVehicleRecordEx>(kSize)};
    *o.record<tagVELORAKVehicleRecordIDList>() = {kSize, o.array<int32_t>(kSize)};
    *o.record<tagVELORAKVehicleRecordPlateList>() = {kSize, o.array<char[32]>(kSize)};
    auto* pstByID = o.record<tagVELORAKVehicleResultInfo>();
    auto* pstAdded = o.record<tagVELORAKAddVehicleResultInfo>();
    auto* pstByPlate = o.record<tagVELORAKVehiclePlateResultList>();
    pstByID->pstVehicleResultList = o.array<tagVELORAKVehicleResultList>(kSize);
    pstAdded->pstAddVehicleResultList = o.array<tagVELORAKAddVehicleResultList>(kSize);
    pstByPlate->pstVehiclePlateResultInfo = o.array<tagVELORAKVehiclePlateResultInfo>(kSize);

    o(VELORAK_AddBlockAllowList, VELORAK_AddBlockAllowInfoList, VELORAK_BatchDelBlockAllowListByIDList,
      VELORAK_BatchDelBlockAllowListByPlateList, &CPARKLAPI::AddBlockAllowList);
    expect(std::max({pstByID->udwNum, pstAdded->udwNum, pstByPlate->udwNum}) <= kSize,
           "a batch has no more results than records");
}

void queries(CCaller& o)
{
    o(VELORAK_QueryBlockAllowInfo, VELORAK_QueryBlockAllowInfoByID, VELORAK_QueryBlockAllowInfoByPlate,
      VELORAK_BatchQueryBlockAllowList, VELORAK_BatchQueryVehicleList, VELORAK_BatchQueryVehicleInfoList);
}

void getDiagnosisURL(CCaller& o)
{
    VELORAK_GetDiagnosisFileURL(o.device(), o.array<char>(VELORAK_DIAGNOSIS_URL_SIZE));
}

void startUpgrade(CCaller& o)
{
    VELORAK_UpgradeDevice(o.device(), 1, o.array<char>(VELORAK_TASK_NO_SIZE));
}

void uploadFirmware(CCaller& o)
{
    VELORAK_UploadDeviceFirmware(o.device(), "/proc/version", "1"); // any small file
}

void maintenance(CCaller& o)
{
    o(VELORAK_GetStorContainerInfo, getDiagnosisURL, startUpgrade, uploadFirmware, VELORAK_UpDateDevStatus);
}

void getSnapshot(CCaller& o)
{
    constexpr int kRoom = 256;
    int dwSize = 0;
    const int dwRet = o.module<CMediaLAPI>()->getSnapShotFileData("http://127.0.0.1/", kRoom,
                                                                  o.array<char>(kRoom), &dwSize);
    expect(dwRet != 0 || dwSize <= kRoom, "a snapshot that was taken fits its buffer");
}

void media(CCaller& o)
{
    o(&CMediaLAPI::getLivingStreamUrl, &CMediaLAPI::getLivingStreamUrlRSA, &CMediaLAPI::getAudioComUrl,
      getSnapshot);
}

constexpr std::pair<std::string_view, void (*)(CCaller&)> kFamilies[] = {
    {"session", session},   {"identity", identity},       {"interfaces", interfaces},
    {"services", services}, {"displays", displays},       {"serial", serial},
    {"switches", switches}, {"recognition", recognition}, {"release", release},
    {"changes", changes},   {"batches", batches},         {"queries", queries},
    {"media", media},       {"maintenance", maintenance},
};

// In place of VELORAK_Init, whose threads would take ports and use up replies.
void start()
{
    curl_global_init(CURL_GLOBAL_ALL);
    s_pSingleObj = new CSingleObject;
    CContextLease::admit();

    // If no reply got through, every run would pass.
    CCaller o("HTTP/1.1 200 OK\n\n"
              R"({"Response":{"StatusCode":0,"Data":{"VolumeLevel":7}}})");
    o(VELORAK_GetLEDAudioLevel);
    expect(*o.record<uint32_t>() == 7, "a scripted reply reaches its reader");
}

} // namespace

void fuzzOne(std::string_view svInput)
{
    if (!s_pSingleObj)
        start();
    const std::string_view svFamily = takeUntil(svInput, "\n");
    CCaller oCaller(svInput);
    for (const auto& [svName, pfnFamily] : kFamilies)
        if (svName == svFamily)
            pfnFamily(oCaller);
}
