#include <arpa/inet.h>

#include <array>
#include <cstring>

#include "base/bp_log.h"
#include "base/qrnsdk_func.h"

namespace ns_QrnSDK {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// What a character adds to its group, the upper 24 bits of a word, for each of the four places.
constexpr auto kGroupBits = [] {
    std::array<std::array<uint32_t, 256>, 4> aaudwTable = {};
    for (size_t uPlace = 0; uPlace < 4; ++uPlace)
        for (uint32_t i = 0; i < 64; ++i)
            aaudwTable[uPlace][kAlphabet[i]] = i << (26 - 6 * uPlace);
    return aaudwTable;
}();

constexpr bool isForeign(uint8_t uc)
{
    const bool bLetter = static_cast<uint8_t>((uc | 0x20) - 'a') < 26;
    const bool bSlashOrDigit = static_cast<uint8_t>(uc - '/') < 11;
    return !bLetter && !bSlashOrDigit && uc != '+';
}

// As strspn with the alphabet, which takes as long as decoding a picture. The compiler tests a block at once.
size_t codedLength(const unsigned char* pucCoded)
{
    constexpr size_t kBlock = 64;
    const size_t uText = strlen(reinterpret_cast<const char*>(pucCoded));
    size_t uLength = 0;
    for (; uLength + kBlock <= uText; uLength += kBlock) {
        uint8_t ucForeign = 0;
        for (size_t i = 0; i < kBlock; ++i)
            ucForeign += isForeign(pucCoded[uLength + i]);
        if (ucForeign != 0)
            break;
    }
    while (!isForeign(pucCoded[uLength]))
        ++uLength;
    return uLength;
}

} // namespace

int CCommonFunc::Base64Encode(const unsigned char* pucPlainSrc, unsigned int udwLength, char* pszCodedDst)
{
    if (!pucPlainSrc || !pszCodedDst) {
        LOG_ERROR("Base64Encode. Invalid param, pucPlainSrc : %p, pszCodedDst : %p",
                  static_cast<const void*>(pucPlainSrc), static_cast<void*>(pszCodedDst));
        return 0;
    }
    if (udwLength == 0)
        return 0;

    char* pc = pszCodedDst;
    for (size_t uAt = 0; uAt < udwLength; uAt += 3) {
        const size_t uLeft = udwLength - uAt;
        const auto byte = [&](size_t i) -> uint32_t { return i < uLeft ? pucPlainSrc[uAt + i] : 0; };
        const uint32_t udwGroup = byte(0) << 16 | byte(1) << 8 | byte(2);
        for (size_t i = 0; i < 4; ++i)
            *pc++ = i <= uLeft ? kAlphabet[udwGroup >> (18 - 6 * i) & 63] : '=';
    }
    *pc = '\0';
    return static_cast<int>(pc - pszCodedDst);
}

std::string CCommonFunc::Base64Encode(std::string_view svPlain)
{
    std::string strCoded((svPlain.size() + 2) / 3 * 4, '\0');
    if (!svPlain.empty())
        Base64Encode(reinterpret_cast<const unsigned char*>(svPlain.data()), svPlain.size(), strCoded.data());
    return strCoded;
}

int CCommonFunc::Base64Decode(const unsigned char* pucCodedSrc, unsigned int udwCapacity,
                              unsigned char* pucPlainDst)
{
    if (!pucCodedSrc || !pucPlainDst) {
        LOG_ERROR("Base64Decode. Invalid param, pucCodedSrc : %p, pucPlainDst : %p",
                  static_cast<const void*>(pucCodedSrc), static_cast<void*>(pucPlainDst));
        return 0;
    }

    size_t uLeft = codedLength(pucCodedSrc);
    const size_t uSize = uLeft * 3 / 4;
    if (uLeft % 4 == 1 || uSize > udwCapacity)
        return 0;

    // One store for a group. Its spare fourth byte is overwritten by the next, so the last group goes singly.
    for (; uLeft > 4; uLeft -= 4, pucCodedSrc += 4, pucPlainDst += 3) {
        const uint32_t udwGroup = htonl(kGroupBits[0][pucCodedSrc[0]] | kGroupBits[1][pucCodedSrc[1]] |
                                        kGroupBits[2][pucCodedSrc[2]] | kGroupBits[3][pucCodedSrc[3]]);
        memcpy(pucPlainDst, &udwGroup, sizeof udwGroup);
    }
    uint32_t udwTail = 0;
    for (size_t i = 0; i < uLeft; ++i)
        udwTail |= kGroupBits[i][pucCodedSrc[i]];
    for (size_t i = 1; i < uLeft; ++i)
        *pucPlainDst++ = static_cast<unsigned char>(udwTail >> (32 - 8 * i));
    return static_cast<int>(uSize);
}

} // namespace ns_QrnSDK
