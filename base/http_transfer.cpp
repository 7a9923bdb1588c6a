#include "base/http_transfer.h"

#include <arpa/inet.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <new>
#include <string_view>

#include "base/bp_log.h"
#include "base/guarded.h"
#include "base/text.h"

namespace ns_QrnSDK {
namespace {

// libcurl ends the transfer when a sink takes fewer bytes than it was offered.

size_t OnWriteData(char* pcData, size_t uSize, size_t uCount, void* pstReply)
{
    auto& stReply = *static_cast<CHttpTransfer::tagReply*>(pstReply);
    const size_t uBytes = uSize * uCount;
    if (!stReply.fits(uBytes)) {
        stReply.bTooLong = true;
        return 0;
    }
    const auto append = [&] { stReply.strBody.append(pcData, uBytes); };
    return stReply.kept(runGuarded(__func__, append)) ? uBytes : 0;
}

size_t write_callback(char* pcData, size_t uSize, size_t uCount, void* pFile)
{
    return fwrite(pcData, uSize, uCount, static_cast<FILE*>(pFile));
}

// A challenge cut short could never be answered, so the line is kept whole.
size_t getHeaderData_callback(char* pcData, size_t uSize, size_t uCount, void* pstReply)
{
    auto& stReply = *static_cast<CHttpTransfer::tagReply*>(pstReply);
    const std::string_view svLine(pcData, uSize * uCount);
    if (!contains(svLine, "WWW-Authenticate:"))
        return svLine.size();
    if (!stReply.fits(svLine.size(), stReply.strChallenge.size())) {
        stReply.bTooLong = true;
        return 0;
    }
    const auto keep = [&] { stReply.strChallenge = svLine; };
    return stReply.kept(runGuarded(__func__, keep)) ? svLine.size() : 0;
}

// At an offset of its own, so that libcurl can rewind the form to send it again, as after a challenge.
size_t readFormPart(char* pcBuffer, size_t uSize, size_t uCount, void* pstSource)
{
    auto& stSource = *static_cast<CHttpTransfer::tagFormSource*>(pstSource);
    const ssize_t lRead = pread(fileno(stSource.pFile.get()), pcBuffer, uSize * uCount, stSource.lOffset);
    if (lRead < 0)
        return CURL_READFUNC_ABORT;
    stSource.lOffset += lRead;
    return static_cast<size_t>(lRead);
}

int seekFormPart(void* pstSource, curl_off_t lOffset, int dwOrigin)
{
    if (dwOrigin != SEEK_SET || lOffset < 0)
        return CURL_SEEKFUNC_CANTSEEK;
    static_cast<CHttpTransfer::tagFormSource*>(pstSource)->lOffset = lOffset;
    return CURL_SEEKFUNC_OK;
}

// The type that libcurl gives a part that it reads from a file of that name, so that devices get the form
// that they know. The name is a terminated text.
const char* formFileType(std::string_view svName)
{
    constexpr std::pair<std::string_view, const char*> kTypes[] = {
        {".gif", "image/gif"},      {".jpg", "image/jpeg"},    {".jpeg", "image/jpeg"},
        {".png", "image/png"},      {".svg", "image/svg+xml"}, {".txt", "text/plain"},
        {".htm", "text/html"},      {".html", "text/html"},    {".pdf", "application/pdf"},
        {".xml", "application/xml"}};
    for (const auto& [svSuffix, pszType] : kTypes)
        if (svName.size() >= svSuffix.size() &&
            strcasecmp(svName.substr(svName.size() - svSuffix.size()).data(), svSuffix.data()) == 0)
            return pszType;
    return "application/octet-stream";
}

// libcurl's own sockets would pass to the host's child processes, and hold on to a device's few connections.
curl_socket_t openSocket(void*, curlsocktype, curl_sockaddr* pstPeer)
{
    return socket(pstPeer->family, pstPeer->socktype | SOCK_CLOEXEC, pstPeer->protocol);
}

// Whether the URL's host is an address in digits, IPv4 or bracketed IPv6, which libcurl turns into an address
// without a look-up.
bool hostIsAddress(const std::string& strUrl)
{
    const size_t uScheme = strUrl.find("://");
    const size_t uStart = uScheme == std::string::npos ? 0 : uScheme + 3;
    const bool bBracketed = strUrl.compare(uStart, 1, "[") == 0;
    const size_t uEnd = strUrl.find_first_of(bBracketed ? "]" : ":/?#", uStart);
    const std::string strHost =
        strUrl.substr(uStart + bBracketed, uEnd == std::string::npos ? uEnd : uEnd - uStart - bBracketed);
    unsigned char aucAddress[sizeof(in6_addr)] = {};
    return inet_pton(bBracketed ? AF_INET6 : AF_INET, strHost.c_str(), aucAddress) == 1;
}

} // namespace

CHttpTransfer::CHttpTransfer(const char* pszName, const std::string& strUrl)
    : m_pszName(pszName), m_bHostIsAddress(hostIsAddress(strUrl)), m_pHandle(curl_easy_init())
{
    // Once libcurl has started, it gives no handle only when memory is short.
    if (!m_pHandle) {
        LOG_ERROR("%s, curl_easy_init fail, pCurlHandle : %p", m_pszName, handle());
        throw std::bad_alloc();
    }
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_OPENSOCKETFUNCTION, openSocket);
    set(CURLOPT_URL, strUrl.c_str());
    // Devices are on the local network, and their pushes could not come back through a proxy: an http_proxy
    // of the host's environment must not take the application's requests elsewhere.
    set(CURLOPT_PROXY, "");
    set(CURLOPT_WRITEFUNCTION, OnWriteData);
    set(CURLOPT_WRITEDATA, &m_stReply);
    set(CURLOPT_HEADERFUNCTION, getHeaderData_callback);
    set(CURLOPT_HEADERDATA, &m_stReply);
}

CURLcode CHttpTransfer::setHeaders(std::initializer_list<const char*> lstLines)
{
    for (const char* pszLine : lstLines) {
        if (!*pszLine)
            continue;
        curl_slist* pList = curl_slist_append(m_pHeaders.get(), pszLine);
        if (!pList)
            throw std::bad_alloc();
        if (!m_pHeaders)
            m_pHeaders.reset(pList);
    }
    return set(CURLOPT_HTTPHEADER, m_pHeaders.get());
}

CURLcode CHttpTransfer::setTimeout(CURLoption eOption, long lSeconds)
{
    // libcurl refuses more than this, and would then wait for ever.
    return set(eOption, std::min<long>(lSeconds, INT_MAX / 1000));
}

void CHttpTransfer::setTimeouts(long lSeconds)
{
    setTimeout(CURLOPT_CONNECTTIMEOUT, lSeconds);
    setTimeout(CURLOPT_TIMEOUT, lSeconds);
}

void CHttpTransfer::setBody(const std::string& strBody)
{
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(strBody.size()));
    set(CURLOPT_POSTFIELDS, strBody.c_str());
}

CURLcode CHttpTransfer::setFormFile(const char* pszPartName, const char* pszFile)
{
    // Opened here, where a want of memory can be told from a file that cannot be read, and where a directory
    // is found out before the device has the start of the form.
    m_stFormSource = {openFile(pszFile, "rbe"), 0};
    const CFile& pFile = m_stFormSource.pFile;
    struct stat stInfo = {};
    if (!pFile || fstat(fileno(pFile.get()), &stInfo) != 0 || !S_ISREG(stInfo.st_mode))
        return CURLE_READ_ERROR;

    m_pForm.reset(curl_mime_init(handle()));
    curl_mimepart* pPart = m_pForm ? curl_mime_addpart(m_pForm.get()) : nullptr;
    if (!pPart)
        throw std::bad_alloc();
    const std::string_view svPath(pszFile);
    const std::string strName(svPath.substr(svPath.rfind('/') + 1));
    for (const CURLcode eRet :
         {curl_mime_name(pPart, pszPartName), curl_mime_filename(pPart, strName.c_str()),
          curl_mime_type(pPart, formFileType(strName)),
          curl_mime_data_cb(pPart, stInfo.st_size, readFormPart, seekFormPart, nullptr, &m_stFormSource)})
        if (eRet != CURLE_OK)
            return shortOfMemory(eRet);
    return set(CURLOPT_MIMEPOST, m_pForm.get());
}

void CHttpTransfer::setFileSink(FILE* pFile)
{
    set(CURLOPT_WRITEFUNCTION, write_callback);
    set(CURLOPT_WRITEDATA, pFile);
}

void CHttpTransfer::setBasicCredentials(const char* pszCredentials)
{
    set(CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    set(CURLOPT_USERPWD, pszCredentials);
}

CURLcode CHttpTransfer::perform()
{
    const CURLcode eRet = curl_easy_perform(handle());
    // An address in digits needs no look-up: libcurl's resolver fails with it only when it cannot allocate
    // its result or start its thread.
    if (m_stReply.bShortOfMemory || (eRet == CURLE_COULDNT_RESOLVE_HOST && m_bHostIsAddress))
        throw std::bad_alloc();
    if (!m_stReply.bTooLong)
        return shortOfMemory(eRet);
    LOG_ERROR("%s, reply longer than %zu bytes, dropped", m_pszName, kMaxReplyBytes);
    m_stReply.strChallenge = std::string();
    m_stReply.strBody = std::string();
    return CURLE_FILESIZE_EXCEEDED;
}

CURLcode CHttpTransfer::performLogged()
{
    const CURLcode eRet = perform();
    if (eRet != CURLE_OK)
        LOG_ERROR("%s, Http curl perform fail. retcode : %d", m_pszName, eRet);
    return eRet;
}

int CHttpTransfer::exchangeJson(tagJsonShape stShape, const std::string& strHeader,
                                const std::string* pstrBody, long lSeconds, std::string& strOut)
{
    set(CURLOPT_CUSTOMREQUEST, stShape.pszMethod);
    set(CURLOPT_HEADER, long{stShape.bKeepsHeaders});
    setTimeouts(lSeconds);
    setHeaders({kJsonHeader, strHeader.c_str(), stShape.bSuppressesExpect ? kNoExpectHeader : ""});
    if (pstrBody)
        setBody(*pstrBody);
    // Taken before the request goes, so that keeping a usual reply needs no allocation of ours once the
    // device may have acted on it.
    m_stReply.strBody.reserve(kUsualReplyBytes);

    const CURLcode eRet = performLogged();
    // Moved where it can be, so that a reply that has come needs no more memory to be kept.
    strOut = challenge().empty() ? std::move(m_stReply.strBody) : challenge() + body();
    return m_stReply.bTooLong ? VELORAK_E_FAILED : eRet;
}

int CHttpTransfer::status() const
{
    long lStatus = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &lStatus);
    return lStatus != 0 ? static_cast<int>(lStatus) : -1;
}

} // namespace ns_QrnSDK
