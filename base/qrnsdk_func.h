#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ns_QrnSDK {

// When daylight saving begins and ends. Week 5 is the month's last; weekday 0 is Sunday.
struct tagVELORAKSystemTimeDSTCfg
{
    int32_t dwStartMonth;
    int32_t dwStartWeek;
    int32_t dwStartWeekday;
    int32_t dwStartHour;
    int32_t dwEndMonth;
    int32_t dwEndWeek;
    int32_t dwEndWeekday;
    int32_t dwEndHour;
};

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

    // The library itself calls none of those below. Unless they say otherwise, an int is 0 or -1.

    // Texts and numbers (qrnsdk_func_text.cpp). Only the ASCII letters have a case.
    // These two convert nothing: they copy what fits dwSize, terminator included.
    static void MultiBytesToUTF8(const char* pszSrc, int dwSize, char* pszDst);
    static void UTF8ToMultiBytes(const char* pszSrc, int dwSize, char* pszDst);
    // The difference of the first characters that differ; 1 when only one text is null.
    static int StrCaseCmp(const char* pszLeft, const char* pszRight);
    static void StrToLower(char* pszText);
    // The decimal number that the text begins with; -1 for null.
    static int StrToInt(const char* pszText);
    static long StrToLong(const char* pszText);
    // Tenths as a whole number: rounded when positive, cut when negative.
    static int RoundingNumbers(int dwTenths);

    // URLs (qrnsdk_func_url.cpp)
    // The URL from "/LAPI" on, into 260 bytes. False when it has no such part.
    static bool getAuthUri(const char* pszUrl, char* pszUri);
    // With another host and port behind its seven-character scheme. Address type 1 is IPv6.
    static std::string ReplaceUrl(const std::string& strUrl, const std::string& strHost, int dwAddressType,
                                  int dwPort);
    // Puts the credentials into an "rtsp://" URL.
    static int Replace2RtspUrl(const std::string& strUser, const std::string& strPassword,
                               std::string& strUrl);
    // 0 when the URL names no port.
    static void parseUrl(const std::string& strUrl, int& dwPort);

    // TIFF's run-length coding (qrnsdk_func_packbits.cpp). Each returns the number of bytes written.
    // pucOut takes dwLength bytes and one more per started 128.
    static int PackBits(const unsigned char* pucIn, int dwLength, unsigned char* pucOut);
    static int UnPackBits(const unsigned char* pucIn, int dwOutLength, int dwInLength, unsigned char* pucOut);

    // POSIX time-zone texts (qrnsdk_func_timezone.cpp)
    // "EST5EDT,M3.2.0/2,M11.1.0/2" into "EST5", "EDT" and "M3.2.0/2,M11.1.0/2".
    static int DevideTimeZoneInfo(const std::string& strZone, std::string& strStandard,
                                  std::string& strDSTName, std::string& strRule);
    // The minutes west of UTC, and the devices' index of that zone, which stays as it was if they have none.
    static int GetTimeZoneInfo(const std::string& strStandard, int& dwIndex, int& dwMinutes);
    static int GetDSTInfo(const std::string& strRule, tagVELORAKSystemTimeDSTCfg* pstCfg);

    // The clock (qrnsdk_func_time.cpp)
    static constexpr int kBuildTimeSize = 26;
    static constexpr int kStepDay = 0;
    static constexpr int kStepHour = 1;
    static constexpr int kStepMinute = 2;
    // "(Built on YYYYMMDDhhmmss)", into kBuildTimeSize bytes.
    static int GetCurrentTimeString(char* pszTime);
    // Since the system started.
    static int GetRunTime(long long& llMilliseconds);
    // UTC minus local time, plus the bias during daylight saving.
    static int GetTimeWithZone(int dwDSTBias, int& dwMinutes);
    // 32 hexadecimal digits that hold for the day, hour or minute (dwMode) of the time "YYYYMMDDhhmmss".
    static int CalcDynamicPasswd(int dwMode, const std::string& strKey, const std::string& strTime,
                                 const std::string& strSerial, std::string& strPassword);

    // Addresses and sockets (qrnsdk_func_socket.cpp)
    static constexpr int kSocketTcp = 0;
    static constexpr int kSocketUdp = 1;
    static bool IsValidIPV6(const char* pszAddress);
    // The name's first IPv4 address. 0 or VELORAK_E_CONNECT_FAILED.
    static int getHostByDomain(const std::string& strDomain, std::string& strAddress);
    // A TCP socket comes connected. For an unknown type nothing is created, and the result is 0.
    static int createSocket(const char* pszAddress, uint16_t wPort, int dwType, int& fd);
    static void closeSocket(int fd);
    // One datagram, or over TCP one interleaved frame (RFC 2326) on channel 0, which holds up to 65535 bytes.
    static int sendDate(int fd, const char* pszAddress, uint16_t wPort, int dwType, int dwLength,
                        const char* pcData);
};

} // namespace ns_QrnSDK
