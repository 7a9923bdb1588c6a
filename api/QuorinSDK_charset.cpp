#include "api/api_call.h"
#include "base/charset.h"

using namespace ns_QrnSDK;

int Qz_SDK_Code_Convert(const char* pszFromCharset, const char* pszToCharset, const char* pcInput,
                        uint64_t ulInputLength, char* pcOutput, uint64_t ulOutputSize)
{
    const int bConverted =
        CApiCall(__func__)
            .require("pszFromCharset", pszFromCharset)
            .require("pszToCharset", pszToCharset)
            .require("pcInput", pcInput)
            .require("pcOutput", pcOutput)
            .runAnytime([&]() -> CApiResult {
                if (ulInputLength > INT64_MAX || ulOutputSize > INT64_MAX) {
                    LOG_ERROR("Qz_SDK_Code_Convert. Invalid param, ulInputLength : %ld, ulOutputSize : %ld",
                              ulInputLength, ulOutputSize);
                    return VELORAK_E_INVALID_PARAM;
                }
                const int dwRet = convertCharset(pszFromCharset, pszToCharset, {pcInput, ulInputLength},
                                                 pcOutput, ulOutputSize);
                return dwRet == kUnknownCharset ? CApiResult::withoutCode() : dwRet;
            });
    return bConverted ? 0 : -1;
}

int VELORAK_SDK_Code_Convert(const char* pszFromCharset, const char* pszToCharset, const char* pcInput,
                             int32_t dwInputLength, char* pcOutput, int32_t dwOutputSize)
{
    return Qz_SDK_Code_Convert(pszFromCharset, pszToCharset, pcInput, dwInputLength, pcOutput, dwOutputSize);
}
