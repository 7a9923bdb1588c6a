#include "base/http.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/bp_log.h"
#include "base/http_transfer.h"
#include "base/staged_file.h"
#include "velorak/errors.h"

namespace ns_QrnSDK {
namespace {

// The caller has set the sink.
int download(const char* pszName, CHttpTransfer& oTransfer, const std::string& strHeader, std::string& strOut,
             int* pdwStatus)
{
    oTransfer.setTimeout(CURLOPT_TIMEOUT, CHttp::m_dwConnectTimeout);
    oTransfer.set(CURLOPT_FOLLOWLOCATION, 1L);
    oTransfer.setHeaders({kJsonHeader, strHeader.c_str()});

    const CURLcode eRet = oTransfer.perform();
    strOut = oTransfer.challenge();
    if (pdwStatus)
        *pdwStatus = oTransfer.status();
    if (eRet != CURLE_OK)
        LOG_ERROR("%s, Http curl perform fail. retcode : %d. Download fail, retcode : %d", pszName, eRet,
                  oTransfer.status());
    return zeroOrFailed(eRet);
}

struct tagDownloadBuffer
{
    char* pcBuffer;
    size_t uSize;
    size_t uReceived;
};

// Goes on counting when the buffer is full, so that the caller learns the size it needs.
size_t copy_data(char* pcData, size_t uSize, size_t uCount, void* pstBuffer)
{
    tagDownloadBuffer& stBuffer = *static_cast<tagDownloadBuffer*>(pstBuffer);
    const size_t uBytes = uSize * uCount;
    if (stBuffer.uReceived < stBuffer.uSize)
        memcpy(stBuffer.pcBuffer + stBuffer.uReceived, pcData,
               std::min(uBytes, stBuffer.uSize - stBuffer.uReceived));
    stBuffer.uReceived += uBytes;
    return uBytes;
}

} // namespace

int CHttp::httpGetByHeader(const std::string& strUrl, const std::string& strHeader, std::string& strOut)
{
    const int dwRet = CHttpTransfer(__func__, strUrl)
                          .exchangeJson(kJsonGet, strHeader, nullptr, m_dwConnectTimeout, strOut);
    return dwRet == CURLE_OPERATION_TIMEDOUT ? VELORAK_E_TIMEOUT : zeroOrFailed(dwRet);
}

int CHttp::httpPostAll(const std::string& strUrl, const std::string& strHeader, const std::string& strBody,
                       std::string& strOut)
{
    return zeroOrFailed(CHttpTransfer(__func__, strUrl)
                            .exchangeJson(kJsonPost, strHeader, &strBody, m_dwConnectTimeout, strOut));
}

int CHttp::httpPutAll(const std::string& strUrl, const std::string& strHeader, const std::string& strBody,
                      std::string& strOut)
{
    return CHttpTransfer(__func__, strUrl)
        .exchangeJson(kJsonPut, strHeader, &strBody, m_dwConnectTimeout, strOut);
}

int CHttp::httpPutByHeader(const std::string& strUrl, const std::string& strHeader, std::string& strOut)
{
    return zeroOrFailed(
        CHttpTransfer(__func__, strUrl)
            .exchangeJson(kJsonPutWithoutBody, strHeader, nullptr, m_dwConnectTimeout, strOut));
}

int CHttp::httpDeleteAll(const std::string& strUrl, const std::string& strHeader, const std::string& strBody,
                         std::string& strOut)
{
    return zeroOrFailed(CHttpTransfer(__func__, strUrl)
                            .exchangeJson(kJsonDelete, strHeader, &strBody, m_dwConnectTimeout, strOut));
}

int CHttp::httpGetFileByHeader(const std::string& strUrl, const std::string& strHeader, const char* pszFile,
                               std::string& strOut, int* pdwStatus, CRefusalTest fnRefuses)
{
    if (!pszFile) {
        LOG_ERROR("httpGetFileByHeader. Invalid param, pszFile : %p", static_cast<const void*>(pszFile));
        return VELORAK_E_FAILED;
    }
    const auto diskFailure = [&] {
        LOG_ERROR("httpGetFileByHeader, Http get file. Create file on disk fail, pszFile : %s", pszFile);
        return VELORAK_E_FAILED;
    };

    CStagedFile oFile(pszFile);
    if (!oFile.get())
        return diskFailure();
    CHttpTransfer oTransfer(__func__, strUrl);
    oTransfer.setFileSink(oFile.get());
    if (const int dwRet = download(__func__, oTransfer, strHeader, strOut, pdwStatus))
        return dwRet;
    if (oTransfer.status() != 200)
        return 0;
    if (fnRefuses) {
        const std::optional<std::string> strBody = oFile.contents(kMaxVettedBody);
        if (strBody && fnRefuses(*strBody))
            return 0;
    }
    return oFile.commit() ? 0 : diskFailure();
}

int CHttp::httpGetDataByHeader(const std::string& strUrl, const std::string& strHeader, int dwBufferSize,
                               char* pcBuffer, int* pdwRealSize, std::string& strOut, int* pdwStatus)
{
    if (!pcBuffer || !pdwRealSize || dwBufferSize < 0) {
        LOG_ERROR("httpGetDataByHeader. Invalid param, pcBuffer : %p", static_cast<void*>(pcBuffer));
        return VELORAK_E_FAILED;
    }
    *pdwRealSize = 0;
    memset(pcBuffer, 0, dwBufferSize);

    CHttpTransfer oTransfer(__func__, strUrl);
    tagDownloadBuffer stBuffer = {pcBuffer, static_cast<size_t>(dwBufferSize), 0};
    oTransfer.set(CURLOPT_WRITEFUNCTION, copy_data);
    oTransfer.set(CURLOPT_WRITEDATA, &stBuffer);
    const int dwRet = download(__func__, oTransfer, strHeader, strOut, pdwStatus);
    *pdwRealSize = static_cast<int>(std::min<size_t>(stBuffer.uReceived, INT_MAX));
    if (dwRet == 0 && stBuffer.uReceived > stBuffer.uSize) {
        LOG_ERROR("Not enough memory.BufferSize:%d. RealSize:%d", dwBufferSize, *pdwRealSize);
        return VELORAK_E_FAILED;
    }
    return dwRet;
}

int CHttp::httpPostFileByForm(const std::string& strUrl, const std::string& strHeader, const char* pszFile,
                              std::string& strOut, int* pdwStatus)
{
    if (!pszFile) {
        LOG_ERROR("Http post file by form. Invalid param, pszFile : %p", static_cast<const void*>(pszFile));
        return VELORAK_E_FAILED;
    }
    CHttpTransfer oTransfer(__func__, strUrl);
    oTransfer.set(CURLOPT_HEADER, 1L);
    oTransfer.setTimeout(CURLOPT_TIMEOUT, m_dwFileUpdateTimeOut);
    oTransfer.setHeaders({strHeader.c_str()});

    CURLcode eRet = oTransfer.setFormFile("file", pszFile);
    if (eRet == CURLE_OK)
        eRet = oTransfer.perform();
    strOut = oTransfer.challenge() + oTransfer.body();
    if (pdwStatus)
        *pdwStatus = oTransfer.status();
    if (eRet != CURLE_OK)
        LOG_ERROR(
            "httpPostFileByForm, Http curl perform fail. retcode : %d. post file by commond fail, retcode : %d",
            eRet, oTransfer.status());
    return zeroOrFailed(eRet);
}

} // namespace ns_QrnSDK
