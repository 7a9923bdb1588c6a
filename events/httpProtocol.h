// HTTP over one lasting connection, on which the device also pushes. Only CWanAlarm uses it.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "events/TCPSocket.h"

namespace ns_QrnSDK {

// The socket's data callback, whose user pointer is a CHttpProtocol. It works without a connection too.
void recvCallBack(const char* pcData, int dwLength, int dwStatus, void* lpUserData);

// One thread at a time may open it and make requests.
class CHttpProtocol
{
public:
    // Runs on the receive thread, and holds up all else that arrives: it must neither make a request nor
    // destroy the protocol.
    using CPushCallBack = void (*)(std::string strMessage, void* lpUserData);

    explicit CHttpProtocol(std::string strAddress = "", int16_t wPort = 0);
    ~CHttpProtocol() { disConnect(0); }

    // Connects unless it is connected. -1 without an address or port; a failure to connect shows only at the
    // first request.
    int init();
    int init(const std::string& strAddress, int16_t wPort);
    int disConnect(int bFromRecvThread);
    // In seconds. The second has no effect.
    int setTimeout(int dwResponseWait, int);
    int setAlarmCallBack(CPushCallBack pfnCall, void* lpUserData);

    // strHeader is an Authorization line, or is left out. 0 with the whole response, headers included, or -1.
    // clang-format off
    int httpGet(const std::string& strUrl, const std::string& strHeader, std::string& strReply) { return request("GET", strUrl, strHeader, "", strReply); }
    int httpPost(const std::string& strUrl, const std::string& strHeader, const std::string& strBody, std::string& strReply) { return request("POST", strUrl, strHeader, strBody, strReply); }
    int httpPut(const std::string& strUrl, const std::string& strHeader, const std::string& strBody, std::string& strReply) { return request("PUT", strUrl, strHeader, strBody, strReply); }
    int httpDelete(const std::string& strUrl, const std::string& strHeader, const std::string& strBody, std::string& strReply) { return request("DELETE", strUrl, strHeader, strBody, strReply); }
    // clang-format on
    // The text of a request. -1 for a URL without "/LAPI".
    int httpDepacketize(const std::string& strMethod, const std::string& strUrl, const std::string& strHeader,
                        const std::string& strBody, std::string& strRequest) const;

    // The receive path
    void setErron(int dwStatus) { m_dwRecvStatus = dwStatus; }
    void addRecvData(const std::string& strRecvData);
    // Takes the next whole message, if there is one, and discards what cannot become one.
    void getHttpData(std::string& strMessage);
    void reportAlarmInfo(const std::string& strMessage);
    void reportResponse(std::string strResponse);

private:
    int request(const char* pszMethod, const std::string& strUrl, const std::string& strHeader,
                const std::string& strBody, std::string& strReply);
    int awaitResponse(std::string& strReply);

    std::string m_strAddress;
    int16_t m_wPort;
    std::atomic<int> m_dwResponseWait = CTCPSocket::kDefaultTimeout;
    std::atomic<int> m_dwRecvStatus = kRecvData;
    CShared<tagCallBack<CPushCallBack>> m_oPushCallBack;

    JMutex m_oResponseLock; // guards m_response; taken before the socket's lock
    JCond m_oAnsweredOrClosed;
    std::optional<std::string> m_response;

    CRWLock m_oBufferLock; // guards m_strHttpBuf
    std::string m_strHttpBuf;

    CTCPSocket m_oSocket;
};

} // namespace ns_QrnSDK
