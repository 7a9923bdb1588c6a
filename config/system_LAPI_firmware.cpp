#include "config/system_LAPI.h"

namespace ns_QrnSDK {

int CSystemLAPI::reboot()
{
    return putWithoutBody("/LAPI/V1.0/System/Reboot")
        .sendFailText("Http reboot fail,url : %s")
        .sendFailCode(VELORAK_E_REQUEST_FAILED)
        .parseFailText("reboot, Parse response fail, retcode : %d, url : %s, response : %s")
        .send();
}

int CSystemLAPI::upgradeDevice(const tagVELORAKUpgradeDevice* pstUpgrade, std::string& strTaskNo)
{
    return put("/LAPI/V1.0/System/Upgrade",
               CJson::object().add("UpgradeType", pstUpgrade->UpgradeType).compact())
        .sendFailText("Http update device fail, retcode: %d, url: %s")
        .read([&](const CLapiReply& oReply) {
            CJsonFunc::GetStdString(oReply.data(), "UpgradeTaskID", strTaskNo);
        });
}

int CSystemLAPI::uploadDevFirmware(const std::string& strFile, const std::string& strTaskNo)
{
    const std::string strQuery = strTaskNo.empty() ? "" : "?UpgradeTaskID=" + percentEncode(strTaskNo);
    return post("/LAPI/V1.0/System/UploadFirmware" + strQuery)
        .sendFailText("Http post upgrade firmware by task num fail, retcode: %d, url: %s")
        .upload(strFile.c_str());
}

int CSystemLAPI::upDateDevStatus(int32_t& dwStatus)
{
    return get("/LAPI/V1.0/System/UpdateStatus")
        .sendFailText("Http uploadDevStatus fail, retcode: %d, url: %s",
                      "Http Get uploadDevStatus fail, retcode: %d, url: %s")
        .read(
            [&](const CLapiReply& oReply) { CJsonFunc::GetINT32(oReply.data(), "UpdateStatus", dwStatus); });
}

} // namespace ns_QrnSDK
