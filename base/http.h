#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace ns_QrnSDK {

// HTTP requests, each on a connection of its own. They answer no challenge and read no JSON.
//
// strHeader is one more header line, or empty. strOut is replaced, also after a failure, by the last
// "WWW-Authenticate:" line of the reply, if any, followed by what the function says. The result is 0 when the
// exchange completed, whatever its HTTP status, and otherwise VELORAK_E_FAILED unless the function says more.
class CHttp
{
public:
    // In seconds: for a request, and for an upload.
    static inline std::atomic<uint32_t> m_dwConnectTimeout = 10;
    static inline std::atomic<uint32_t> m_dwFileUpdateTimeOut = 300;

    // The body. A time-out gives VELORAK_E_TIMEOUT.
    static int httpGetByHeader(const std::string& strUrl, const std::string& strHeader, std::string& strOut);
    // Status line, headers and body.
    static int httpPostAll(const std::string& strUrl, const std::string& strHeader,
                           const std::string& strBody, std::string& strOut);
    // The body. A failure gives libcurl's code.
    static int httpPutAll(const std::string& strUrl, const std::string& strHeader, const std::string& strBody,
                          std::string& strOut);
    // Sends no body. Status line, headers and body.
    static int httpPutByHeader(const std::string& strUrl, const std::string& strHeader, std::string& strOut);
    // The body.
    static int httpDeleteAll(const std::string& strUrl, const std::string& strHeader,
                             const std::string& strBody, std::string& strOut);

    // The transfers below give the HTTP status through pdwStatus.

    // Nothing more. Only the complete body of a 200 reply replaces the file.
    static int httpGetFileByHeader(const std::string& strUrl, const std::string& strHeader,
                                   const char* pszFile, std::string& strOut, int* pdwStatus = nullptr);
    // Nothing more. A body that does not fit is a failure, and *pdwRealSize then says how long it is.
    static int httpGetDataByHeader(const std::string& strUrl, const std::string& strHeader, int dwBufferSize,
                                   char* pcBuffer, int* pdwRealSize, std::string& strOut,
                                   int* pdwStatus = nullptr);
    // Streams the file as the form part "file". Status line, headers and body.
    static int httpPostFileByForm(const std::string& strUrl, const std::string& strHeader,
                                  const char* pszFile, std::string& strOut, int* pdwStatus = nullptr);
};

} // namespace ns_QrnSDK
