// MD5 (RFC 1321), for HTTP Digest. It is our own so that it also works where OpenSSL runs in FIPS mode.
#pragma once

#include <string>
#include <string_view>

namespace ns_QrnSDK {

// pucDigest takes 16 bytes.
void BP_MD5_Calc(const unsigned char* pucData, unsigned long ulLength, unsigned char* pucDigest);

// pucHex takes 32 lowercase digits and a terminator.
void BP_MD5_CalcHex(const unsigned char* pucData, unsigned long ulLength, unsigned char* pucHex);

// 1 when the data has the 16-byte digest pucExpected, else 0.
int BP_MD5_Check(const unsigned char* pucExpected, const unsigned char* pucData, unsigned long ulLength);

std::string md5Hex(std::string_view svText);

} // namespace ns_QrnSDK
