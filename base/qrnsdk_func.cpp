#include "base/qrnsdk_func.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <atomic>
#include <cstring>
#include <ctime>

#include "base/bp_log.h"
#include "base/bp_system.h"
#include "base/build_settings.h"
#include "base/handles.h"

namespace ns_QrnSDK {
namespace {

const EVP_CIPHER* aesCipher(int dwBits)
{
    switch (dwBits) {
    case 128:
        return EVP_aes_128_ecb();
    case 192:
        return EVP_aes_192_ecb();
    case 256:
        return EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

} // namespace

int CCommonFunc::plateAESdecenc(int dwMode, int dwBits, const unsigned char* pucKey, int,
                                const unsigned char* pucIn, unsigned char* pucOut)
{
    if (dwMode != kAesDecrypt && dwMode != kAesEncrypt) {
        LOG_ERROR("plateAESdecenc  mode error");
        return -1;
    }

    const EVP_CIPHER* pCipher = aesCipher(dwBits);
    const COwned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> pCtx(EVP_CIPHER_CTX_new());
    if (!pCipher || !pucKey || !pCtx ||
        !EVP_CipherInit_ex(pCtx.get(), pCipher, nullptr, pucKey, nullptr, dwMode)) {
        LOG_ERROR("plateAESdecenc aes_setkey_%s fail", dwMode == kAesDecrypt ? "dec" : "enc");
        return -1;
    }
    constexpr int kBlockSize = 16;
    int dwWritten = 0;
    EVP_CIPHER_CTX_set_padding(pCtx.get(), 0);
    return EVP_CipherUpdate(pCtx.get(), pucOut, &dwWritten, pucIn, kBlockSize) ? 0 : -1;
}

int CCommonFunc::CalcNonce(int dwSize, char* pszNonce)
{
    if (!pszNonce) {
        LOG_ERROR("CalcNonce, Invalid param, pszNonce : %p", static_cast<void*>(pszNonce));
        return -1;
    }

    static std::atomic<uint16_t> s_wCounter = 0xCA53;
    // Not rand(): its sequence is the host's. Should the kernel have nothing yet, the counter tells nonces
    // apart.
    uint32_t udwRandom = 0;
    if (getrandom(&udwRandom, sizeof udwRandom, GRND_NONBLOCK) < 0)
        udwRandom = 0;
    snprintf(pszNonce, dwSize > 0 ? dwSize : 0, "%4.4hx%8.8x%8.8x", s_wCounter++, udwRandom,
             static_cast<uint32_t>(time(nullptr)));
    return 0;
}

int CCommonFunc::CreateDirectory(const char* pszPath)
{
    if (!pszPath) {
        LOG_ERROR("Create Directory. Invalid param, pszPath : %p", static_cast<const void*>(pszPath));
        return -1;
    }

    constexpr size_t kMaxPath = 259;
    constexpr unsigned kOwnerOnly = 0700;
    const std::string_view svPath(pszPath, strnlen(pszPath, kMaxPath));
    const size_t uCut = svPath.rfind(svPath.find('\\') != std::string_view::npos ? '\\' : '/');
    if (uCut == std::string_view::npos)
        return -1;

    const std::string strDirectory(svPath.substr(0, uCut));
    if (strDirectory.empty() || bp_create_directory(strDirectory, kOwnerOnly) == 0)
        return 0;
    if (CreateDirectory(strDirectory.c_str()) == 0 && bp_create_directory(strDirectory, kOwnerOnly) == 0)
        return 0;
    LOG_ERROR("Create Directory fail, path : %s", pszPath);
    return -1;
}

void CCommonFunc::StringDecode(const std::string& strCoded, std::string& strPlain)
{
    constexpr size_t kMaxLength = 260;
    unsigned char aucText[kMaxLength + 1] = {};
    char* pszText = reinterpret_cast<char*>(aucText);
    Base64Decode(reinterpret_cast<const unsigned char*>(strCoded.c_str()), kMaxLength, aucText);

    const int dwLength = static_cast<int>(strlen(pszText));
    for (int i = 0; i < dwLength; ++i)
        aucText[i] += kScrambleSigns[i % 9] * i + kScrambleOffsets[i % 9];
    for (int i = 1; i < dwLength; i += 2)
        std::swap(aucText[i - 1], aucText[i]);
    strPlain = pszText;
}

} // namespace ns_QrnSDK
