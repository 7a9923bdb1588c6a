#include "api/api_call.h"

using namespace ns_QrnSDK;

int VELORAK_GetStorContainerInfo(void* lpUserID, tagQzLocalStorContainersList* pstList)
{
    return CApiCall(__func__, lpUserID)
        .require("pstList", pstList)
        .failText("getStorContainerInfo fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.getStorContainerInfo(pstList); });
}

int VELORAK_SetSDFormat(void* lpUserID)
{
    return CApiCall(__func__, lpUserID)
        .failText("setSDFormat fail, retcode : %d, userID : %p")
        .run([](CVELORAKice& oDevice) { return oDevice.setSDFormat(); });
}

int VELORAK_SetTestLamp(void* lpUserID)
{
    return CApiCall(__func__, lpUserID).run([](CVELORAKice& oDevice) { return oDevice.setTestLamp(); });
}

int VELORAK_SetTestAudio(void* lpUserID)
{
    return CApiCall("setTestAudio", lpUserID)
        .onStart([&] { LOG_INFO("setTestAudio start, lpUserID:%p", lpUserID); })
        .onSuccess([&] { LOG_INFO("setTestAudio succeed, lpUserID:%p.", lpUserID); })
        .run([](CVELORAKice& oDevice) { return oDevice.setTestAudio(); });
}

int VELORAK_SetFactoryReset(void* lpUserID, uint32_t udwMode)
{
    return CApiCall(__func__, lpUserID)
        .failText("setFactoryReset fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.setFactoryReset(udwMode); });
}

int VELORAK_GetDiagnosisFileURL(void* lpUserID, char* pcFileURL)
{
    return CApiCall(__func__, lpUserID)
        .require("pcFileURL", pcFileURL)
        .onSuccess([&] {
            LOG_INFO("VELORAK_GetDiagnosisFileURL succeed, pcFileURL:%s, lpUserID:%p",
                     CPeerText(pcFileURL).c_str(), lpUserID);
        })
        .failText("getDiagnosisFileURLInner fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.getDiagnosisFileURLInner(pcFileURL); });
}

int VELORAK_ExportDiagnosisFile(void* lpUserID, char* pcFileURL, char* pcFilePath)
{
    return CApiCall(__func__, lpUserID)
        .require("pcFileURL", pcFileURL)
        .require("pcFilePath", pcFilePath)
        .onStart([&] {
            LOG_INFO("VELORAK_ExportDiagnosisFile start, pcFileURL:%s, pcFilePath:%s, lpUserID:%p", pcFileURL,
                     pcFilePath, lpUserID);
        })
        .failText("exportDiagnosisFile fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.exportDiagnosisFile(pcFileURL, pcFilePath); });
}
