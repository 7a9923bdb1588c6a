#include "api/api_call.h"

using namespace ns_QrnSDK;

int VELORAK_Reboot(void* lpUserID)
{
    return CApiCall(__func__, lpUserID).withoutPeriod().run([](CVELORAKice& oDevice) {
        return oDevice.reboot();
    });
}

int VELORAK_UpgradeDevice(void* lpUserID, int32_t dwUpgradeType, char* pszTaskNo)
{
    return CApiCall(__func__, lpUserID)
        .require("pszTaskNo", pszTaskNo)
        .withoutPeriod()
        .failText("VELORAK_UpgradeDevice Fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) {
            std::string strTaskNo;
            if (const int dwRet = oDevice.upgradeDevice(dwUpgradeType, strTaskNo))
                return dwRet;
            if (strTaskNo.size() >= VELORAK_TASK_NO_SIZE)
                return VELORAK_E_BUFFER_TOO_SMALL;
            if (!strTaskNo.empty())
                memcpy(pszTaskNo, strTaskNo.c_str(), strTaskNo.size() + 1);
            return 0;
        });
}

int VELORAK_UploadDeviceFirmware(void* lpUserID, const char* pszPath, const char* pszTaskNo)
{
    return CApiCall(__func__, lpUserID)
        .require("pszPath", pszPath)
        .require("pszTaskNo", pszTaskNo)
        .withoutPeriod()
        .failText("VELORAK_UploadDeviceFirmware Fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.uploadDevFirmware(pszPath, pszTaskNo); });
}

int VELORAK_UpDateDevStatus(void* lpUserID, int32_t* piUploadDevStatus)
{
    return CApiCall(__func__, lpUserID)
        .require("piUploadDevStatus", piUploadDevStatus)
        .withoutPeriod()
        .failText("VELORAK_UpDateDevStatus Fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.upDateDevStatus(*piUploadDevStatus); });
}
