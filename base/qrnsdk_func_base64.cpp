#include <array>
#include <cstring>

#include "base/bp_log.h"
#include "base/qrnsdk_func.h"

namespace ns_QrnSDK {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<uint8_t, 256> kSextets = [] {
    std::array<uint8_t, 256> aucTable = {};
    for (uint8_t& ucEntry : aucTable)
        ucEntry = 64;
    for (uint8_t i = 0; i < 64; ++i)
        aucTable[kAlphabet[i]] = i;
    return aucTable;
}();

// Up to four characters as the 24 bits they stand for.
uint32_t decodeGroup(const unsigned char* pucCoded, size_t uCount)
{
    const auto sextet = [&](size_t i) -> uint32_t { return i < uCount ? kSextets[pucCoded[i]] : 0; };
    return sextet(0) << 18 | sextet(1) << 12 | sextet(2) << 6 | sextet(3);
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

    size_t uLeft = strspn(reinterpret_cast<const char*>(pucCodedSrc), kAlphabet);
    const size_t uSize = uLeft * 3 / 4;
    if (uLeft % 4 == 1 || uSize > udwCapacity)
        return 0;

    for (; uLeft >= 4; uLeft -= 4, pucCodedSrc += 4) {
        const uint32_t udwGroup = decodeGroup(pucCodedSrc, 4);
        *pucPlainDst++ = static_cast<unsigned char>(udwGroup >> 16);
        *pucPlainDst++ = static_cast<unsigned char>(udwGroup >> 8);
        *pucPlainDst++ = static_cast<unsigned char>(udwGroup);
    }
    const uint32_t udwTail = decodeGroup(pucCodedSrc, uLeft);
    for (size_t i = 1; i < uLeft; ++i)
        *pucPlainDst++ = static_cast<unsigned char>(udwTail >> (24 - 8 * i));
    return static_cast<int>(uSize);
}

} // namespace ns_QrnSDK
