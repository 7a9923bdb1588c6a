#include "config/system_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kLocationPath[] = "/LAPI/V1.0/System/DeviceLocationInfo";

constexpr auto kDeviceIDMembers = [](auto& oMember, auto& stInfo) { oMember("DeviceID", stInfo.szDeviceID); };

constexpr auto kBuildDateMembers = [](auto& oMember, auto& stInfo) {
    oMember("Year", stInfo.dwBuildYear);
    oMember("Month", stInfo.dwBuildMonth);
    oMember("Day", stInfo.dwBuildDay);
    oMember("Hour", stInfo.dwBuildHour);
    oMember("Minute", stInfo.dwBuildMinute);
};

constexpr auto kBaseInfoMembers = [](auto& oMember, auto& stInfo) {
    oMember("DeviceModel", stInfo.szDeviceModel);
    oMember("SerialNumber", stInfo.szSerialNumber);
    oMember("MAC", stInfo.szMAC);
    oMember("FirmwareVersion", stInfo.szFirmwareVersion);
    oMember("HardewareID", stInfo.szHardwareID);
    oMember("UbootVersion", stInfo.szUbootVersion);
    oMember("Address", stInfo.szAddress);
    oMember("Netmask", stInfo.szNetmask);
    oMember("Gateway", stInfo.szGateway);
    oMember("Manufacturer", stInfo.szManufacturer);
    oMember.object("BuildDate", stInfo, kBuildDateMembers);
};

} // namespace

int CSystemLAPI::getDeviceInfo(tagVELORAKDeviceBaseInfo* pstInfo)
{
    return get("/LAPI/V1.0/Channel/0/System/DeviceBasicInfo")
        .sendFailText("Http Get Device Info fail, url: %s", "Http Get VMS Device Info fail, url: %s")
        .sendFailCode(VELORAK_E_REQUEST_FAILED)
        .parseFailText("Analysis Responce fail, retcode : %d, url : %s, response : %s")
        .read([&](const CLapiReply& oReply) {
            pstInfo->dwDeviceType = 1;
            readMembers(oReply.data(), *pstInfo, kBaseInfoMembers);
        });
}

int CSystemLAPI::getDeviceIDInfo(tagVELORAKVehiclesInfo* pstInfo)
{
    return get(kLocationPath)
        .sendFailText("Http getDeviceIDInfo fail, retcode: %d, url: %s",
                      "Http Get getDeviceIDInfo fail, retcode: %d, url: %s")
        .read([&](const CLapiReply& oReply) { readMembers(oReply.data(), *pstInfo, kDeviceIDMembers); });
}

int CSystemLAPI::setDeviceIDInfo(const tagVELORAKVehiclesInfo* pstInfo)
{
    return put(kLocationPath, writeMembers(*pstInfo, kDeviceIDMembers).formatted())
        .sendFailText("HTTP PUT setDeviceIDInfo fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
