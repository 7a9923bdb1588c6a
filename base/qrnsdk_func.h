#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ns_QrnSDK {

class CCommonFunc
{
public:
    static constexpr int kAesDecrypt = 0;
    static constexpr int kAesEncrypt = 1;

    // One 16-byte block in ECB mode, with a key of 128, 192 or 256 bits. 0 or -1.
    static int plateAESdecenc(int dwMode, int dwBits, const unsigned char* pucKey, int dwIgnored,
                              const unsigned char* pucIn, unsigned char* pucOut);

    // A Digest client nonce: 20 hexadecimal digits. 0 or -1.
    static int CalcNonce(int dwSize, char* pszNonce);

    // Needs room for 4 characters per started 3 bytes, and a terminator. Returns the number of characters;
    // for length 0 it writes nothing.
    static int Base64Encode(const unsigned char* pucPlainSrc, unsigned int udwLength, char* pszCodedDst);
    static std::string Base64Encode(std::string_view svPlain);
    // Decodes up to the first character outside the alphabet. Returns the number of bytes, or 0 with nothing
    // written when they are malformed or do not fit.
    static int Base64Decode(const unsigned char* pucCodedSrc, unsigned int udwCapacity,
                            unsigned char* pucPlainDst);

    // Creates the directory that is to hold the file, and its missing parents. 0 or -1.
    static int CreateDirectory(const char* pszPath);

    // The address from which this host reaches the device, whether or not the device answers. 0 or -1.
    static int GetLocalIP(const std::string& strHost, uint16_t wPort, std::string& strLocalIP);
    static bool IsValidIPV4(const char* pszAddress);

    // Undoes the scrambling that a device applies to a login name.
    static void StringDecode(const std::string& strCoded, std::string& strPlain);
};

} // namespace ns_QrnSDK
