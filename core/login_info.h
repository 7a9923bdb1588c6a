#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "velorak/login.h"

// What the library knows of its login to one device.
class CLoginInfo
{
public:
    CLoginInfo() = default;
    // A record as it stands before the device has been asked anything.
    CLoginInfo(std::string strDevIP, int32_t dwPort, std::string strUserName, std::string strPassword,
               int32_t dwLoginProto)
        : m_strDevIP(std::move(strDevIP)), m_strUserName(std::move(strUserName)),
          m_strPassword(std::move(strPassword)), m_dwLoginProto(dwLoginProto), m_dwPort(dwPort)
    {}

    bool isSameLogin(const CLoginInfo& oOther) const
    {
        return m_strDevIP == oOther.m_strDevIP && m_dwPort == oOther.m_dwPort &&
               m_strUserName == oOther.m_strUserName && m_strPassword == oOther.m_strPassword;
    }

    std::string m_strDevIP;
    std::string m_strUserName;
    std::string m_strPassword;
    std::string m_strReserved;
    std::string m_strRealm;   // of the login challenge; later challenges do not change it
    std::string m_strLocalIP; // our own address towards the device
    std::string m_strAuthHeader;
    std::string m_strRSAPublicKeyE;
    std::string m_strRSAPublicKeyN;
    int32_t m_dwRSAKeySource = 0; // 2 from the V1.1 request, 0 from V1.0
    int32_t m_dwDevType = 0;
    int32_t m_dwLoginProto = 0;
    int32_t m_dwVersionType = 0;
    int32_t m_dwPort = 82;
    int32_t m_dwRtspPort = 554;
    int32_t m_dwReserved = 0;
    int32_t m_dwReserved2 = 0;
};

// What a device that refuses an account tells of it, each where its answer holds it.
struct tagLockoutFacts
{
    std::optional<int32_t> dwRemainLockTimes;
    std::optional<int32_t> dwRemainUnlockTime;

    // What the device left out keeps what the record held.
    void writeTo(tagstVELORAKSELogInfo& stInfo) const
    {
        stInfo.dwRemainLockTimes = dwRemainLockTimes.value_or(stInfo.dwRemainLockTimes);
        stInfo.dwRemainUnlockTime = dwRemainUnlockTime.value_or(stInfo.dwRemainUnlockTime);
    }
};
