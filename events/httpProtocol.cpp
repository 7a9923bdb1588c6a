#include "events/httpProtocol.h"

#include "base/bp_log.h"
#include "base/guarded.h"
#include "base/text.h"
#include "events/httpProtocol_framing.h"

namespace ns_QrnSDK {

void recvCallBack(const char* pcData, int dwLength, int dwStatus, void* lpUserData)
{
    CHttpProtocol& oProtocol = *static_cast<CHttpProtocol*>(lpUserData);
    if (dwStatus == kRecvClosed)
        oProtocol.disConnect(1);
    else if (dwStatus != kRecvIdle)
        oProtocol.setErron(dwStatus);
    if (dwStatus != kRecvData || !pcData || dwLength <= 0)
        return;

    oProtocol.addRecvData({pcData, strnlen(pcData, dwLength)});
    for (;;) {
        std::string strMessage;
        oProtocol.getHttpData(strMessage);
        if (strMessage.empty())
            return;
        if (strMessage.rfind(kResponseMarker, 0) == 0)
            oProtocol.reportResponse(std::move(strMessage));
        else
            oProtocol.reportAlarmInfo(strMessage);
    }
}

CHttpProtocol::CHttpProtocol(std::string strAddress, int16_t wPort)
    : m_strAddress(std::move(strAddress)), m_wPort(wPort)
{
    m_oResponseLock.Init();
    m_oAnsweredOrClosed.Init(&m_oResponseLock);
}

int CHttpProtocol::init(const std::string& strAddress, int16_t wPort)
{
    m_strAddress = strAddress;
    m_wPort = wPort;
    return init();
}

int CHttpProtocol::init()
{
    if (m_strAddress.empty() || m_wPort == 0)
        return -1;
    if (m_oSocket.isConnected())
        return 0;
    disConnect(0);
    if (m_oSocket.init() == 0 && m_oSocket.connectTo(m_strAddress, m_wPort) == 0)
        m_oSocket.setRecvDataCB(recvCallBack, this);
    return 0;
}

int CHttpProtocol::disConnect(int bFromRecvThread)
{
    m_oSocket.disConnect(bFromRecvThread);
    {
        const CWriteGuard oGuard(m_oBufferLock);
        m_strHttpBuf.clear();
    }
    const CMutexGuard oGuard(m_oResponseLock);
    m_oAnsweredOrClosed.broadcast();
    return 0;
}

int CHttpProtocol::setTimeout(int dwResponseWait, int)
{
    m_dwResponseWait = dwResponseWait;
    return 0;
}

int CHttpProtocol::setAlarmCallBack(CPushCallBack pfnCall, void* lpUserData)
{
    m_oPushCallBack.store({pfnCall, lpUserData});
    return 0;
}

int CHttpProtocol::httpDepacketize(const std::string& strMethod, const std::string& strUrl,
                                   const std::string& strHeader, const std::string& strBody,
                                   std::string& strRequest) const
{
    const size_t uPath = strUrl.find("/LAPI");
    if (uPath == std::string::npos)
        return -1;
    strRequest = strMethod + " " + strUrl.substr(uPath) + " HTTP/1.1\r\n";
    strRequest += "Host: " + m_strAddress + "\r\n";
    strRequest += "Accept: */*\r\n";
    strRequest += "Content-Type: application/json\r\n";
    if (contains(strHeader, "Authorization"))
        strRequest += strHeader + "\r\n";
    strRequest += "Connection: keep-alive\r\n";
    strRequest += "Content-Length: " + std::to_string(strBody.size()) + "\r\n\r\n" + strBody;
    return 0;
}

int CHttpProtocol::request(const char* pszMethod, const std::string& strUrl, const std::string& strHeader,
                           const std::string& strBody, std::string& strReply)
{
    std::string strRequest;
    if (httpDepacketize(pszMethod, strUrl, strHeader, strBody, strRequest) != 0 || !m_oSocket.isConnected())
        return -1;
    {
        // What lies there came too late for an earlier request.
        const CMutexGuard oGuard(m_oResponseLock);
        m_response.reset();
    }
    if (m_oSocket.sendData(static_cast<int>(strRequest.size()), strRequest.data()) != 0)
        return -1;
    return awaitResponse(strReply);
}

int CHttpProtocol::awaitResponse(std::string& strReply)
{
    const CClock::time_point tDeadline = CClock::now() + std::chrono::seconds(m_dwResponseWait.load());
    const CMutexGuard oGuard(m_oResponseLock);
    while (!m_response && m_oSocket.isConnected() && m_oAnsweredOrClosed.waitUntil(tDeadline) == 0) {
    }
    if (!m_response)
        return -1;
    strReply = std::move(*m_response);
    m_response.reset();
    return m_dwRecvStatus.exchange(kRecvData);
}

void CHttpProtocol::addRecvData(const std::string& strRecvData)
{
    constexpr size_t kMaxUnframed = 10000;
    const CWriteGuard oGuard(m_oBufferLock);
    LOG_ERROR("this:%p, CHttpProtocol::addRecvData, m_strHttpBuf length : %d, strRecvData length : %d",
              static_cast<void*>(this), static_cast<int>(m_strHttpBuf.size()),
              static_cast<int>(strRecvData.size()));
    if (m_strHttpBuf.size() > kMaxUnframed)
        m_strHttpBuf.clear();
    m_strHttpBuf += strRecvData;
}

void CHttpProtocol::getHttpData(std::string& strMessage)
{
    const CWriteGuard oGuard(m_oBufferLock);
    LOG_ERROR("CHttpProtocol::getHttpData, m_strHttpBuf length : %d ,m_strHttpBuf : %s",
              static_cast<int>(m_strHttpBuf.size()), CPeerText(m_strHttpBuf).c_str());
    strMessage = takeHttpMessage(m_strHttpBuf);
}

void CHttpProtocol::reportAlarmInfo(const std::string& strMessage)
{
    const tagCallBack<CPushCallBack> stCallBack = m_oPushCallBack.load();
    if (stCallBack.pfnCall)
        runGuarded("Push callback", [&] { stCallBack.pfnCall(strMessage, stCallBack.lpUserData); });
}

void CHttpProtocol::reportResponse(std::string strResponse)
{
    LOG_ERROR("CHttpProtocol recvCallBack, strResponse : %s", CPeerText(strResponse).c_str());
    const CMutexGuard oGuard(m_oResponseLock);
    m_response = std::move(strResponse);
    m_oAnsweredOrClosed.broadcast();
}

} // namespace ns_QrnSDK
