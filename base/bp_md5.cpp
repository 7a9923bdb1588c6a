#include "base/bp_md5.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ns_QrnSDK {
namespace {

constexpr size_t kBlockSize = 64;
constexpr size_t kDigestSize = 16;

constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

struct tagBpMd5Ctx
{
    uint32_t audwState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    uint32_t audwCount[2] = {}; // bits, low word first
    uint8_t aucBuffer[kBlockSize] = {};

    size_t buffered() const { return audwCount[0] / 8 % kBlockSize; }
};

void MD5_Encode(const uint32_t* pudwWords, size_t uBytes, unsigned char* pucOut)
{
    for (size_t i = 0; i < uBytes; ++i)
        pucOut[i] = static_cast<unsigned char>(pudwWords[i / 4] >> (i % 4 * 8));
}

void BP_MD5Transform(uint32_t (&audwState)[4], const uint8_t (&aucBlock)[kBlockSize])
{
    uint32_t audwWords[16] = {};
    for (size_t i = 0; i < kBlockSize; ++i)
        audwWords[i / 4] |= uint32_t{aucBlock[i]} << (i % 4 * 8);

    uint32_t a = audwState[0], b = audwState[1], c = audwState[2], d = audwState[3];
    const auto step = [&](int i, uint32_t udwMixed, int dwWord) {
        const uint32_t udwSum = a + udwMixed + kSines[i] + audwWords[dwWord % 16];
        const int dwShift = kShifts[i / 16][i % 4];
        a = d;
        d = c;
        c = b;
        b += udwSum << dwShift | udwSum >> (32 - dwShift);
    };
    for (int i = 0; i < 16; ++i)
        step(i, (b & c) | (~b & d), i);
    for (int i = 16; i < 32; ++i)
        step(i, (d & b) | (~d & c), 5 * i + 1);
    for (int i = 32; i < 48; ++i)
        step(i, b ^ c ^ d, 3 * i + 5);
    for (int i = 48; i < 64; ++i)
        step(i, c ^ (b | ~d), 7 * i);

    audwState[0] += a;
    audwState[1] += b;
    audwState[2] += c;
    audwState[3] += d;
}

void BP_MD5_Update(tagBpMd5Ctx& stCtx, const unsigned char* pucData, size_t uLength)
{
    while (uLength > 0) {
        const size_t uTaken = std::min(uLength, kBlockSize - stCtx.buffered());
        memcpy(stCtx.aucBuffer + stCtx.buffered(), pucData, uTaken);
        if (__builtin_add_overflow(stCtx.audwCount[0], uTaken * 8, &stCtx.audwCount[0]))
            ++stCtx.audwCount[1];
        if (stCtx.buffered() == 0)
            BP_MD5Transform(stCtx.audwState, stCtx.aucBuffer);
        pucData += uTaken;
        uLength -= uTaken;
    }
}

} // namespace

void BP_MD5_Calc(const unsigned char* pucData, unsigned long ulLength, unsigned char* pucDigest)
{
    tagBpMd5Ctx stCtx;
    BP_MD5_Update(stCtx, pucData, ulLength);

    unsigned char aucBits[8];
    MD5_Encode(stCtx.audwCount, sizeof aucBits, aucBits);
    constexpr unsigned char kPadding[kBlockSize] = {0x80};
    BP_MD5_Update(stCtx, kPadding, kBlockSize - (stCtx.buffered() + sizeof aucBits) % kBlockSize);
    BP_MD5_Update(stCtx, aucBits, sizeof aucBits);
    MD5_Encode(stCtx.audwState, kDigestSize, pucDigest);
}

void BP_MD5_CalcHex(const unsigned char* pucData, unsigned long ulLength, unsigned char* pucHex)
{
    constexpr char kDigits[] = "0123456789abcdef";
    unsigned char aucDigest[kDigestSize];
    BP_MD5_Calc(pucData, ulLength, aucDigest);
    for (const unsigned char ucByte : aucDigest) {
        *pucHex++ = kDigits[ucByte >> 4];
        *pucHex++ = kDigits[ucByte & 15];
    }
    *pucHex = 0;
}

int BP_MD5_Check(const unsigned char* pucExpected, const unsigned char* pucData, unsigned long ulLength)
{
    unsigned char aucDigest[kDigestSize];
    BP_MD5_Calc(pucData, ulLength, aucDigest);
    return memcmp(aucDigest, pucExpected, kDigestSize) == 0;
}

std::string md5Hex(std::string_view svText)
{
    unsigned char aucHex[2 * kDigestSize + 1];
    BP_MD5_CalcHex(reinterpret_cast<const unsigned char*>(svText.data()), svText.size(), aucHex);
    return reinterpret_cast<const char*>(aucHex);
}

} // namespace ns_QrnSDK
