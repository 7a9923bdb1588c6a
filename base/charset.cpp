#include "base/charset.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "base/bp_log.h"
#include "base/handles.h"

namespace ns_QrnSDK {
int convertCharset(const char* pszFrom, const char* pszTo, std::string_view svInput, char* pcOutput,
                   size_t uOutputSize)
{
    LOG_INFO("CodeConver start inlen:%zu inbuf:%s uloutlen:%zu ", svInput.size(), CPeerText(svInput).c_str(),
             uOutputSize);
    const iconv_t hOpened = iconv_open(pszTo, pszFrom);
    if (reinterpret_cast<intptr_t>(hOpened) == -1) {
        LOG_ERROR("CodeConver open fial(%d).", 0);
        return kUnknownCharset;
    }
    const COwned<void, iconv_close> pConversion(hOpened);

    memset(pcOutput, 0, uOutputSize);
    char* pcIn = const_cast<char*>(svInput.data()); // iconv only reads it
    char* pcOut = pcOutput;
    size_t uInLeft = svInput.size();
    size_t uOutLeft = uOutputSize;
    const auto lResult = static_cast<long>(iconv(pConversion.get(), &pcIn, &uInLeft, &pcOut, &uOutLeft));
    if (lResult < 0) {
        const int dwError = errno;
        LOG_ERROR("CodeConver iconv fial(%d).", dwError);
        return dwError;
    }
    LOG_INFO("CodeConver end iconvLen:%ld outbuf:%s", lResult,
             CPeerText(std::string_view(pcOutput, uOutputSize - uOutLeft)).c_str());
    return 0;
}

} // namespace ns_QrnSDK
