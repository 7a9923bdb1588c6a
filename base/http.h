#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "base/function_ref.h"

namespace ns_QrnSDK {

// HTTP requests, each on a connection of its own. They answer no challenge and read no JSON.
//
// strHeader is one more header line, or empty. strOut is replaced, also after a failure, by the last
// "WWW-Authenticate:" line of the reply, whole, if any, followed by what the function says. The result is 0
// when the exchange completed, whatever its HTTP status, and otherwise VELORAK_E_FAILED unless the function
// says more.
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

    // Nothing more. Only the complete body of a 200 reply replaces the file, and not one of at most
    // kMaxVettedBody bytes that fnRefuses finds to be a refusal in the place of the file.
    static constexpr size_t kMaxVettedBody = 64 * 1024;
    using CRefusalTest = CFunctionRef<bool(const std::string& strBody)>;
    static int httpGetFileByHeader(const std::string& strUrl, const std::string& strHeader,
                                   const char* pszFile, std::string& strOut, int* pdwStatus = nullptr,
                                   CRefusalTest fnRefuses = {});
    // Nothing more. A body that does not fit is cut and is a failure; *pdwRealSize then says how long it is.
    static int httpGetDataByHeader(const std::string& strUrl, const std::string& strHeader, int dwBufferSize,
                                   char* pcBuffer, int* pdwRealSize, std::string& strOut,
                                   int* pdwStatus = nullptr);
    // Streams the file as the form part "file". Status line, headers and body.
    static int httpPostFileByForm(const std::string& strUrl, const std::string& strHeader,
                                  const char* pszFile, std::string& strOut, int* pdwStatus = nullptr);

    // The library itself calls none of those below. Credentials are "user:password" for Basic, or null.

    // Variants of the JSON requests (http_variants.cpp). Every failure is VELORAK_E_FAILED.
    static int httpGetByHeaderWithTime(const std::string& strUrl, const std::string& strHeader, int dwSeconds,
                                       std::string& strOut);
    static int httpPostWithTime(const std::string& strUrl, const std::string& strHeader,
                                const std::string& strBody, int dwSeconds, std::string& strOut);
    static int httpPutWithTime(const std::string& strUrl, const std::string& strHeader,
                               const std::string& strBody, int dwSeconds, std::string& strOut);
    static int httpDeleteWithTime(const std::string& strUrl, const std::string& strHeader,
                                  const std::string& strBody, int dwSeconds, std::string& strOut);
    // With 20 seconds.
    static int httpPutAllSetDiskMode(const std::string& strUrl, const std::string& strHeader,
                                     const std::string& strBody, std::string& strOut);
    static int httpPostAllByAuth(const std::string& strUrl, const char* pszCredentials,
                                 const std::string& strBody, std::string& strOut);
    static int httpPutAllByAuth(const std::string& strUrl, const char* pszCredentials,
                                const std::string& strBody, std::string& strOut);
    // Sends one blank, and gives the challenge alone.
    static int httpDeleteByHeader(const std::string& strUrl, const std::string& strHeader,
                                  std::string& strOut);

    // Plain requests (http_plain.cpp). They append the body to strOut, and no challenge.
    // A time-out gives VELORAK_E_TIMEOUT.
    static int httpGet(const std::string& strUrl, std::string& strOut);
    // It has a body, and so goes out as a POST.
    static int httpGetAll(const std::string& strUrl, const std::string& strHeader, const std::string& strBody,
                          std::string& strOut);
    // A 401 reply gives 401.
    static int httpGetByAuth(const std::string& strUrl, const char* pszCredentials, std::string& strOut);
    static int httpPostBody(const std::string& strUrl, const std::string& strBody, std::string& strOut);
    static int httpPostBodyByAuth(const std::string& strUrl, const char* pszCredentials,
                                  const std::string& strBody, std::string& strOut);
    // Verifies the server against the CA file, or without one against the system's store. Appends status line
    // and headers too. A failure gives libcurl's code.
    static int httpPosts(const std::string& strUrl, const std::string& strBody, const char* pszCaFile,
                         std::string& strOut);
    // Escapes the text for use in a URL, in place. Sends nothing.
    static int httpGetEncode(std::string& strText);

    // Files (http_files.cpp). The first two need a 200 reply, and send neither user name nor password.
    static int httpGetFile(const std::string& strUrl, const char* pszFile, const char* pszUserName,
                           const char* pszPassword);
    static int httpPostFile(const std::string& strUrl, const char* pszFile, const char* pszUserName,
                            const char* pszPassword);
    // Streams the file as the form part "filename". The body; a failure leaves strOut as it was.
    static int httpPostMimeAll(const std::string& strUrl, const std::string& strHeader,
                               const std::string& strFile, std::string& strOut);
};

} // namespace ns_QrnSDK
