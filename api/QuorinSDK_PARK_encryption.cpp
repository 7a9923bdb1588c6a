#include "api/api_call.h"
#include "base/qrnsdk_func.h"

using namespace ns_QrnSDK;

namespace {

CApiResult decryptPlate(const char* pszKey, const char* pszCoded, char* pcPlain)
{
    unsigned char aucCipher[2 * VELORAK_PLATE_BLOCK_SIZE] = {};
    const int dwLength = CCommonFunc::Base64Decode(reinterpret_cast<const unsigned char*>(pszCoded),
                                                   sizeof aucCipher, aucCipher);
    if (dwLength < VELORAK_PLATE_BLOCK_SIZE) {
        LOG_ERROR("VELORAK_GetDecodeBuffer. Invalid param, pcEncryptBuffer : %p",
                  static_cast<const void*>(pszCoded));
        return VELORAK_E_INVALID_PARAM;
    }

    constexpr int kKeyBits = 128;
    unsigned char aucKey[kKeyBits / 8] = {};
    memcpy(aucKey, pszKey, strnlen(pszKey, sizeof aucKey));
    if (const int dwRet = CCommonFunc::plateAESdecenc(CCommonFunc::kAesDecrypt, kKeyBits, aucKey, dwLength,
                                                      aucCipher, reinterpret_cast<unsigned char*>(pcPlain))) {
        LOG_ERROR("VELORAK_GetDecodeBuffer fail, retcode : %d", dwRet);
        return CApiResult::withoutCode();
    }
    return 0;
}

} // namespace

int VELORAK_GetPlateEncryptInfo(void* lpUserID, int32_t* pbEnable, int32_t* pdwMode)
{
    return CApiCall("VELORAK_GetPlateEncrypt", lpUserID)
        .require("pbEnable", pbEnable)
        .require("pdwMode", pdwMode)
        .onStart([&] { LOG_INFO("VELORAK_GetPlateEncrypt start, lpUserID:%p", lpUserID); })
        .failText("getPlateEncrypt fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) { return oDevice.getPlateEncrypt(*pbEnable, *pdwMode); });
}

int VELORAK_SetPlateEncryptInfo(void* lpUserID, int32_t bEnable, int32_t dwMode, const char* pszPlatePassword)
{
    return CApiCall("VELORAK_SetPlateEncrypt", lpUserID)
        .require("pszPlatePassword", pszPlatePassword)
        .onStart([&] { LOG_INFO("VELORAK_SetPlateEncrypt start, lpUserID:%p", lpUserID); })
        .failText("setPlateEncrypt fail, retcode : %d, userID : %p")
        .run(
            [&](CVELORAKice& oDevice) { return oDevice.setPlateEncrypt(bEnable, dwMode, pszPlatePassword); });
}

int VELORAK_SetPlateEncryptPassword(void* lpUserID, const char* pszOldPlatePassword,
                                    const char* pszNewPlatePassword)
{
    return CApiCall(__func__, lpUserID)
        .require("pszOldPlatePassword", pszOldPlatePassword)
        .require("pszNewPlatePassword", pszNewPlatePassword)
        .failText("setPlateEncryptPassword fail, retcode : %d, userID : %p")
        .run([&](CVELORAKice& oDevice) {
            return oDevice.setPlateEncryptPassword(pszOldPlatePassword, pszNewPlatePassword);
        });
}

int VELORAK_SetPlateEncryptDefaults(void* lpUserID)
{
    return CApiCall(__func__, lpUserID)
        .failText("setPlateEncryptDefaults fail, retcode : %d, userID : %p")
        .run([](CVELORAKice& oDevice) { return oDevice.setPlateEncryptDefaults(); });
}

int VELORAK_GetDecodeBuffer(const char* pszKey, int32_t, const char* pcEncryptBuffer, int32_t,
                            char* pcDecodeBuffer)
{
    return CApiCall(__func__)
        .require("pcEncryptBuffer", pcEncryptBuffer)
        .require("pcDecodeBuffer", pcDecodeBuffer)
        .require("pszKey", pszKey)
        .runAnytime([&] { return decryptPlate(pszKey, pcEncryptBuffer, pcDecodeBuffer); });
}
