/*
 * A device can encrypt the plate numbers that it reports. The library neither keeps nor logs a plate password
 * or a key. A password may have any length; it travels in Base64, which is no encryption.
 */
#ifndef VELORAK_ENCRYPTION_H
#define VELORAK_ENCRYPTION_H

#include "common.h"

/* Whether plate numbers are encrypted, and in which of the device's modes. */
VELORAK_API int VELORAK_GetPlateEncryptInfo(void* lpUserID, int32_t* pbEnable, int32_t* pdwMode);
VELORAK_API int VELORAK_SetPlateEncryptInfo(void* lpUserID, int32_t bEnable, int32_t dwMode,
                                            const char* pszPlatePassword);

/* A wrong old password fails with the device's own code. */
VELORAK_API int VELORAK_SetPlateEncryptPassword(void* lpUserID, const char* pszOldPlatePassword,
                                                const char* pszNewPlatePassword);

#define VELORAK_PLATE_BLOCK_SIZE 16

/*
 * Decrypts a plate number: the first AES-128 block of the Base64 text pcEncryptBuffer. Needs no VELORAK_Init.
 *
 * The key is the first 16 bytes of pszKey, padded with zeros; a wrong key is not noticed. Both texts are
 * terminated, and the two lengths are not read. pcDecodeBuffer receives exactly VELORAK_PLATE_BLOCK_SIZE
 * bytes, and no terminator. VELORAK_E_INVALID_PARAM unless the text decodes to 16 to 32 bytes.
 */
VELORAK_API int VELORAK_GetDecodeBuffer(const char* pszKey, int32_t dwKeyLength, const char* pcEncryptBuffer,
                                        int32_t dwEncryptLength, char* pcDecodeBuffer);

#ifdef __cplusplus
/* Returns the device's plate encryption to its defaults. */
VELORAK_CXX_API int VELORAK_SetPlateEncryptDefaults(void* lpUserID);
#endif

#endif
