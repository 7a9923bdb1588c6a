// PackBits. A count byte n stands for the next n + 1 bytes as they are, or, when negative, for 1 - n times
// the next byte. Nothing in the library calls these.
#include <algorithm>
#include <cstdio>

#include "base/bp_log.h"
#include "base/qrnsdk_func.h"

namespace ns_QrnSDK {
namespace {

constexpr int kMaxPacket = 128;
constexpr int kMinRun = 3;
constexpr int kNoPacket = 0x80; // the count bytes above it are the negative ones

// How often the first byte comes in a row, as far as one packet can say.
int runLength(const unsigned char* pucIn, int dwLeft)
{
    int dwRun = 1;
    while (dwRun < std::min(dwLeft, kMaxPacket) && pucIn[dwRun] == pucIn[0])
        ++dwRun;
    return dwRun;
}

int lengthBeforeRun(const unsigned char* pucIn, int dwLeft)
{
    int dwLength = 0;
    while (dwLength < std::min(dwLeft, kMaxPacket) &&
           runLength(pucIn + dwLength, dwLeft - dwLength) < kMinRun)
        ++dwLength;
    return dwLength;
}

} // namespace

int CCommonFunc::PackBits(const unsigned char* pucIn, int dwLength, unsigned char* pucOut)
{
    unsigned char* puc = pucOut;
    for (int dwTaken = 0; dwLength > 0; pucIn += dwTaken, dwLength -= dwTaken) {
        dwTaken = lengthBeforeRun(pucIn, dwLength);
        if (dwTaken > 0) {
            *puc++ = static_cast<unsigned char>(dwTaken - 1);
            puc = std::copy_n(pucIn, dwTaken, puc);
        } else {
            dwTaken = runLength(pucIn, dwLength);
            *puc++ = static_cast<unsigned char>(1 - dwTaken);
            *puc++ = *pucIn;
        }
    }
    return static_cast<int>(puc - pucOut);
}

int CCommonFunc::UnPackBits(const unsigned char* pucIn, int dwOutLength, int dwInLength,
                            unsigned char* pucOut)
{
    int dwRead = 0;
    int dwWritten = 0;
    while (dwRead < dwInLength - 1 && dwWritten < dwOutLength) {
        const int dwCount = pucIn[dwRead++];
        if (dwCount == kNoPacket)
            continue;

        const bool bRun = dwCount > kNoPacket;
        int dwLength = bRun ? 1 - (dwCount - 256) : std::min(dwCount + 1, dwInLength - dwRead);
        if (dwLength > dwOutLength - dwWritten) {
            LOG_ERROR("unpacked RLE data would overflow row (%s)\n", bRun ? "run" : "copy");
            dwLength = dwOutLength - dwWritten;
        }
        if (bRun)
            std::fill_n(pucOut + dwWritten, dwLength, pucIn[dwRead]);
        else
            std::copy_n(pucIn + dwRead, dwLength, pucOut + dwWritten);
        dwRead += bRun ? 1 : dwLength;
        dwWritten += dwLength;
    }
    if (dwWritten < dwOutLength)
        fputs("not enough RLE data for row", stdout);
    return dwWritten;
}

} // namespace ns_QrnSDK
