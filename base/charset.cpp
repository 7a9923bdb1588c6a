#include "base/charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "base/bp_log.h"
#include "base/handles.h"

namespace ns_QrnSDK {
namespace {

// For printf, which would take a negative precision for none at all.
int precisionOf(size_t uLength)
{
    return static_cast<int>(std::min<size_t>(uLength, INT_MAX));
}

} // namespace

int convertCharset(const char* pszFrom, const char* pszTo, std::string_view svInput, char* pcOutput,
                   size_t uOutputSize)
{
    LOG_INFO("CodeConver start inlen:%zu inbuf:%.*s uloutlen:%zu ", svInput.size(),
             precisionOf(svInput.size()), svInput.data(), uOutputSize);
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
    LOG_INFO("CodeConver end iconvLen:%ld outbuf:%.*s", lResult, precisionOf(uOutputSize - uOutLeft),
             pcOutput);
    return 0;
}

} // namespace ns_QrnSDK
