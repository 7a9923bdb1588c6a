#pragma once

#include <curl/curl.h>

#include <initializer_list>
#include <new>
#include <optional>
#include <string>

#include "base/handles.h"
#include "velorak/errors.h"

namespace ns_QrnSDK {

inline constexpr char kJsonHeader[] = "Content-Type: application/json";
// Takes away libcurl's "Expect: 100-continue", which would cost a round trip.
inline constexpr char kNoExpectHeader[] = "Expect:";

// What sets one JSON request apart from another.
struct tagJsonShape
{
    const char* pszMethod; // null for libcurl's choice: POST with a body, else GET
    bool bKeepsHeaders;
    bool bSuppressesExpect;
};
inline constexpr tagJsonShape kJsonGet = {nullptr, false, false};
inline constexpr tagJsonShape kJsonPost = {nullptr, true, true};
inline constexpr tagJsonShape kJsonPut = {"PUT", false, true};
inline constexpr tagJsonShape kJsonPutWithoutBody = {"PUT", true, false};
inline constexpr tagJsonShape kJsonDelete = {"DELETE", false, false};

// The most of a reply that is kept in memory, its challenge line included. Far more than any device's JSON or
// nonce, and a bound for one that sends without end.
inline constexpr size_t kMaxReplyBytes = size_t{4} << 20;
// More than a device's reply to a subscription, a login or a setting, headers included.
inline constexpr size_t kUsualReplyBytes = 4096;

inline int zeroOrFailed(int dwRet)
{
    return dwRet == 0 ? 0 : VELORAK_E_FAILED;
}

// libcurl's code, unless it ran short of memory: that throws std::bad_alloc, as the library's own allocations
// do, so that it is told as such and not taken for the device's failure.
inline CURLcode shortOfMemory(CURLcode eRet)
{
    if (eRet == CURLE_OUT_OF_MEMORY)
        throw std::bad_alloc();
    return eRet;
}

// One request on a fresh libcurl handle: what lies behind every function of CHttp. It collects the body and
// the last challenge line, unless another sink is set. Wherever libcurl or the transfer runs short of memory,
// it throws std::bad_alloc.
class CHttpTransfer
{
public:
    // pszName begins its log lines.
    CHttpTransfer(const char* pszName, const std::string& strUrl);
    CHttpTransfer(const CHttpTransfer&) = delete;
    CHttpTransfer& operator=(const CHttpTransfer&) = delete;

    CURL* handle() const { return m_pHandle.get(); }

    template <typename Value>
    CURLcode set(CURLoption eOption, Value value)
    {
        const CURLcode eRet = shortOfMemory(curl_easy_setopt(handle(), eOption, value));
        if (eRet != CURLE_OK && !m_refusedOption)
            m_refusedOption = eOption;
        return eRet;
    }
    // The first that libcurl did not take.
    std::optional<CURLoption> refusedOption() const { return m_refusedOption; }

    // Empty lines are left out.
    CURLcode setHeaders(std::initializer_list<const char*> lstLines);
    CURLcode setTimeout(CURLoption eOption, long lSeconds);
    // For the connection and for the whole request.
    void setTimeouts(long lSeconds);
    // Not copied: it must outlive perform().
    void setBody(const std::string& strBody);
    // A multipart form whose one part is streamed from the file, which must be a regular one:
    // CURLE_READ_ERROR when it cannot be opened, std::bad_alloc when memory ran short for that.
    CURLcode setFormFile(const char* pszPartName, const char* pszFile);
    void setFileSink(FILE* pFile);
    // "user:password", or null for none.
    void setBasicCredentials(const char* pszCredentials);

    // A reply longer than kMaxReplyBytes is dropped and gives CURLE_FILESIZE_EXCEEDED.
    CURLcode perform();
    // The same, with the usual log line for a failure.
    CURLcode performLogged();
    // Sets up and performs a JSON request, whose challenge and body replace strOut. Returns libcurl's code,
    // or VELORAK_E_FAILED for a reply that is too long.
    int exchangeJson(tagJsonShape stShape, const std::string& strHeader, const std::string* pstrBody,
                     long lSeconds, std::string& strOut);

    // -1 when no reply came.
    int status() const;
    const std::string& challenge() const { return m_stReply.strChallenge; }
    const std::string& body() const { return m_stReply.strBody; }

    // The file of a form's part, read by its descriptor, and how far libcurl has read it.
    struct tagFormSource
    {
        CFile pFile;
        curl_off_t lOffset = 0;
    };

    // What is kept of the reply; together at most kMaxReplyBytes.
    struct tagReply
    {
        std::string strChallenge; // the last challenge line, whole
        std::string strBody;
        bool bTooLong = false;
        bool bShortOfMemory = false; // a sink could not keep what came

        // Whether a sink's work, as runGuarded returned, kept what came.
        bool kept(int dwGuarded)
        {
            bShortOfMemory = bShortOfMemory || dwGuarded == VELORAK_E_ALLOC_FAILED;
            return dwGuarded == 0;
        }

        // Whether uBytes more fit, in the place of those of uReplaced.
        bool fits(size_t uBytes, size_t uReplaced = 0) const
        {
            return uBytes <= kMaxReplyBytes - (strChallenge.size() + strBody.size() - uReplaced);
        }
    };

private:
    const char* m_pszName;
    const bool m_bHostIsAddress;
    std::optional<CURLoption> m_refusedOption;
    tagReply m_stReply;
    COwned<curl_slist, curl_slist_free_all> m_pHeaders;
    tagFormSource m_stFormSource;
    COwned<curl_mime, curl_mime_free> m_pForm;
    COwned<CURL, curl_easy_cleanup> m_pHandle; // last, since it refers to all the others
};

} // namespace ns_QrnSDK
