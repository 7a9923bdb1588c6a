// Further ways to move a file. Nothing in the library calls them.
#include <sys/stat.h>

#include "base/bp_log.h"
#include "base/http.h"
#include "base/http_transfer.h"
#include "base/staged_file.h"

namespace ns_QrnSDK {
namespace {

constexpr char kBinaryHeader[] = "Content-Type: application/octet-stream";

size_t read_callback(char* pcData, size_t uSize, size_t uCount, void* pFile)
{
    FILE* pSource = static_cast<FILE*>(pFile);
    const size_t uRead = fread(pcData, uSize, uCount, pSource);
    return ferror(pSource) ? CURL_READFUNC_ABORT : uRead;
}

int fileFailure(const char* pszName, const char* pszFile)
{
    LOG_ERROR("%s, Open file fail, pszFile : %s", pszName, pszFile ? pszFile : "(null)");
    return VELORAK_E_FAILED;
}

bool completesWith200(const char* pszName, CHttpTransfer& oTransfer)
{
    if (oTransfer.performLogged() != CURLE_OK)
        return false;
    if (oTransfer.status() != 200)
        LOG_ERROR("%s fail, HTTP status : %d", pszName, oTransfer.status());
    return oTransfer.status() == 200;
}

const char* nameOf(CURLoption eOption)
{
    return eOption == CURLOPT_MIMEPOST ? "HTTPPOST" : curl_easy_option_by_id(eOption)->name;
}

} // namespace

int CHttp::httpGetFile(const std::string& strUrl, const char* pszFile, const char*, const char*)
{
    if (!pszFile)
        return fileFailure(__func__, pszFile);
    CStagedFile oFile(pszFile);
    if (!oFile.get())
        return fileFailure(__func__, pszFile);

    CHttpTransfer oTransfer(__func__, strUrl);
    oTransfer.setTimeout(CURLOPT_TIMEOUT, m_dwConnectTimeout);
    oTransfer.set(CURLOPT_FOLLOWLOCATION, 1L);
    oTransfer.setHeaders({kBinaryHeader});
    oTransfer.setFileSink(oFile.get());
    if (!completesWith200(__func__, oTransfer))
        return VELORAK_E_FAILED;
    return oFile.commit() ? 0 : fileFailure(__func__, pszFile);
}

int CHttp::httpPostFile(const std::string& strUrl, const char* pszFile, const char*, const char*)
{
    const CFile pFile(pszFile ? fopen(pszFile, "rbe") : nullptr);
    struct stat stInfo = {};
    if (!pFile || fstat(fileno(pFile.get()), &stInfo) != 0 || !S_ISREG(stInfo.st_mode))
        return fileFailure(__func__, pszFile);

    constexpr long kTotalSeconds = 300;
    constexpr long kSilentSeconds = 60;
    CHttpTransfer oTransfer(__func__, strUrl);
    oTransfer.setTimeout(CURLOPT_TIMEOUT, kTotalSeconds);
    oTransfer.set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    oTransfer.set(CURLOPT_LOW_SPEED_TIME, kSilentSeconds);
    oTransfer.setHeaders({kBinaryHeader});
    oTransfer.set(CURLOPT_POST, 1L);
    oTransfer.set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{stInfo.st_size});
    oTransfer.set(CURLOPT_READFUNCTION, read_callback);
    oTransfer.set(CURLOPT_READDATA, pFile.get());
    return completesWith200(__func__, oTransfer) ? 0 : VELORAK_E_FAILED;
}

int CHttp::httpPostMimeAll(const std::string& strUrl, const std::string& strHeader,
                           const std::string& strFile, std::string& strOut)
{
    CHttpTransfer oTransfer(__func__, strUrl);
    oTransfer.setTimeouts(m_dwConnectTimeout);
    oTransfer.set(CURLOPT_POST, 1L);
    oTransfer.setHeaders({strHeader.c_str()});
    const CURLcode eForm = oTransfer.setFormFile("filename", strFile.c_str());

    if (const std::optional<CURLoption> refused = oTransfer.refusedOption()) {
        LOG_ERROR("httpPostMimeAll, CURLOPT_%s fail, pCurlHandle : %p", nameOf(*refused), oTransfer.handle());
    } else if (eForm != CURLE_OK || oTransfer.perform() != CURLE_OK) {
        LOG_ERROR("httpPostMimeAll, curl_easy_perform fail, pCurlHandle : %p", oTransfer.handle());
    } else {
        strOut = oTransfer.challenge() + oTransfer.body();
        return 0;
    }
    LOG_ERROR("httpPostMimeAll, finish fail, pCurlHandle : %p", oTransfer.handle());
    return VELORAK_E_FAILED;
}

} // namespace ns_QrnSDK
