#include "bench/baselines.h"

#include <cJSON.h>
#include <curl/curl.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace bench {
namespace {

size_t collect(char* pcData, size_t, size_t uCount, void* pstrReply)
{
    static_cast<std::string*>(pstrReply)->append(pcData, uCount);
    return uCount;
}

constexpr std::array<uint8_t, 256> kSextets = [] {
    std::array<uint8_t, 256> aucTable = {};
    for (uint8_t i = 0; i < 64; ++i)
        aucTable["ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i]] = i;
    return aucTable;
}();

// It trusts the text to be Base64 in whole groups.
size_t decode(std::string_view svCoded, char* pcPlain)
{
    const auto sextet = [&](size_t i) -> uint32_t { return kSextets[static_cast<uint8_t>(svCoded[i])]; };
    for (size_t i = 0; i < svCoded.size(); i += 4) {
        const uint32_t udwGroup = sextet(i) << 18 | sextet(i + 1) << 12 | sextet(i + 2) << 6 | sextet(i + 3);
        *pcPlain++ = static_cast<char>(udwGroup >> 16);
        *pcPlain++ = static_cast<char>(udwGroup >> 8);
        *pcPlain++ = static_cast<char>(udwGroup);
    }
    return (svCoded.find_last_not_of('=') + 1) * 3 / 4;
}

} // namespace

bool barePost(const std::string& strUrl, const std::string& strAuthorization, const char* pszBody)
{
    std::string strReply;
    curl_slist* pHeaders = curl_slist_append(nullptr, "Content-Type: application/json");
    pHeaders = curl_slist_append(pHeaders, strAuthorization.c_str());
    CURL* pHandle = curl_easy_init();
    curl_easy_setopt(pHandle, CURLOPT_NOSIGNAL, 1L); // or it would pay for changing signal handlers
    curl_easy_setopt(pHandle, CURLOPT_URL, strUrl.c_str());
    curl_easy_setopt(pHandle, CURLOPT_PROXY, ""); // as the library's own, whatever the environment says
    curl_easy_setopt(pHandle, CURLOPT_HTTPHEADER, pHeaders);
    curl_easy_setopt(pHandle, CURLOPT_POSTFIELDS, pszBody);
    curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, &strReply);
    const CURLcode eRet = curl_easy_perform(pHandle);
    curl_easy_cleanup(pHandle);
    curl_slist_free_all(pHeaders);
    return eRet == CURLE_OK && !strReply.empty();
}

std::string_view barePicture(const char* pszRequest, std::vector<char>& lstBuffer)
{
    cJSON* pRoot = cJSON_Parse(strchr(pszRequest, '{'));
    const cJSON* pList = cJSON_GetObjectItem(cJSON_GetObjectItem(pRoot, "StructureInfo"), "ImageInfoList");
    const char* pszCoded = cJSON_GetStringValue(cJSON_GetObjectItem(cJSON_GetArrayItem(pList, 0), "Data"));
    const size_t uSize = pszCoded ? decode(pszCoded, lstBuffer.data()) : 0;
    cJSON_Delete(pRoot);
    return {lstBuffer.data(), uSize};
}

} // namespace bench
