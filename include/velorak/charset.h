/* Converting text between code sets. */
#ifndef VELORAK_CHARSET_H
#define VELORAK_CHARSET_H

#include "common.h"

/*
 * Converts between two of iconv's code sets, such as "gb2312" and "utf-8". Needs no VELORAK_Init.
 *
 * The output is zeroed first and has no other terminator, so a result that fills it has none. It must not
 * overlap the input.
 *
 * Returns 0 or -1, and not TRUE or FALSE. After -1 the last error is VELORAK_E_INVALID_PARAM for a null
 * pointer or a negative length, unchanged for an unknown code set, and otherwise iconv's errno: EILSEQ,
 * EINVAL or E2BIG. The output then holds what was converted up to there.
 */
VELORAK_API int VELORAK_SDK_Code_Convert(const char* pszFromCharset, const char* pszToCharset,
                                         const char* pcInput, int32_t dwInputLength, char* pcOutput,
                                         int32_t dwOutputSize);

/* The same with wide lengths. One with its top bit set counts as negative. */
VELORAK_API int Qz_SDK_Code_Convert(const char* pszFromCharset, const char* pszToCharset, const char* pcInput,
                                    uint64_t ulInputLength, char* pcOutput, uint64_t ulOutputSize);

#endif
