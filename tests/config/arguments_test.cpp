#include "tests/config/config_fixtures.h"

namespace {

class ConfigArguments : public CDeviceTest
{
protected:
    template <typename Record>
    void expectNullRefused(int (*pfnCall)(void*, Record*), const char* pszLine)
    {
        expectRefused(pfnCall(m_lpUserID, nullptr), pszLine);
    }

    template <typename First, typename Second>
    void expectNullRefused(int (*pfnCall)(void*, First*, Second*), const char* pszFirst,
                           const char* pszSecond)
    {
        First first = {};
        expectRefused(pfnCall(m_lpUserID, nullptr, nullptr), pszFirst);
        expectRefused(pfnCall(m_lpUserID, &first, nullptr), pszSecond);
    }

    void expectRefused(int bSucceeded, const char* pszLine)
    {
        EXPECT_EQ(outcome(bSucceeded), VELORAK_E_INVALID_PARAM) << pszLine;
        EXPECT_TRUE(m_oLog.has(pszLine)) << pszLine;
    }
};

TEST_F(ConfigArguments, NullIsRefusedByNameBeforeAnythingIsSent)
{
    expectNullRefused(VELORAK_GetDeviceBaseInfo, "VELORAK_GetVMSDeviceInfo. Invalid param, pstDeviceInfo: ");
    expectNullRefused(VELORAK_GetDeviceID, "GetDeviceID. Invalid param, CameraID : ");
    expectNullRefused(VELORAK_SetDeviceID, "SetDeviceID. Invalid param, CameraID : ");
    expectNullRefused(VELORAK_GetSystemTimeCfg, "GetSystemTimeCfg. Invalid param, pstSystemTimeInfo : ");
    expectNullRefused(VELORAK_SetSystemTimeCfg, "SetSystemTimeCfg. Invalid param, pstSystemTimeInfo : ");
    expectNullRefused(VELORAK_GetNetworkConfig, "GetNetworkConfig. Invalid param, pstInterface : ");
    expectNullRefused(VELORAK_ModifyNetworkConfig, "ModifyNetworkConfig. Invalid param, pstInterface : ");
    expectNullRefused(VELORAK_GetNetworkCfgInfo, "GetNetworkCfgInfo. Invalid param, pstNetworkInfo : ");
    expectNullRefused(VELORAK_SetNetworkCfgInfo, "SetNetworkCfgInfo. Invalid param, pstNetworkInfo : ");
    expectNullRefused(VELORAK_GetDevDNSInfo, "GetDevDNSInfo. Invalid param, pstdevieDNSinfo : ");
    expectNullRefused(VELORAK_SetDevDNSInfo, "SetDevDNSInfo. Invalid param, pstdevieDNSinfo : ");
    expectNullRefused(VELORAK_GetDeviceCloudInfo, "GetDeviceCloudInfo. Invalid param, pstDevCloudInfo: ");
    expectNullRefused(VELORAK_LampCtrl, "LampCtrl. Invalid param, pstLampCtrlInfo : ");
    expectNullRefused(VELORAK_GetDevOSDInfo, "GetDevOSDInfo Invalid param, pstOSDContentStyle : ",
                      "GetDevOSDInfo Invalid param, pstOSDContent : ");
    expectNullRefused(VELORAK_SetDevOSDInfo, "SetDevOSDInfo Invalid param, pstOSDContentStyle : ",
                      "SetDevOSDInfo Invalid param, pstOSDContent : ");
    expectNullRefused(VELORAK_UploadDeviceFirmware,
                      "Firmware Invalid param, pszPath : ", "Firmware Invalid param, pszTaskNo : ");
    expectNullRefused(VELORAK_UpDateDevStatus, "UpDateDevStatus Invalid param, piUploadDevStatus : ");
    expectRefused(VELORAK_UpgradeDevice(m_lpUserID, 1, nullptr), "UpgradeDevice Invalid param, pszTaskNo : ");
    EXPECT_THAT(takeWire(m_oCamera), testing::IsEmpty());
}

} // namespace
