#include "events/TCPSocket.h"

#include <sys/socket.h>

#include <cerrno>

#include "base/bp_log.h"
#include "base/guarded.h"
#include "base/sockets.h"

namespace ns_QrnSDK {
namespace {

// When a receive that began now would time out.
std::optional<CClock::time_point> recvDeadlineOf(int fd)
{
    timeval stTimeout = {};
    socklen_t uSize = sizeof stTimeout;
    if (getsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &stTimeout, &uSize) != 0 || stTimeout.tv_sec == 0)
        return std::nullopt;
    return CClock::now() + std::chrono::seconds(stTimeout.tv_sec);
}

} // namespace

int CRecvThread::startThread(int fd)
{
    Stop();
    m_fd = fd;
    if (fd >= 0 && Start() == 0)
        return 0;
    LOG_CRITICAL("CRecvThread not start");
    return -1;
}

int CRecvThread::closeThread(int bFromOwnThread)
{
    if (bFromOwnThread)
        Close();
    else
        Stop();
    return 0;
}

int CRecvThread::setRecvDataCB(CRecvDataCallBack pfnCall, void* lpUserData)
{
    m_oCallBack.store({pfnCall, lpUserData});
    return 0;
}

void* CRecvThread::Thread()
{
    SetName("wanAlarmSer");
    while (IsRunning()) {
        if (!WaitReadable(m_fd, recvDeadlineOf(m_fd))) {
            if (IsRunning())
                notify(kRecvIdle);
            continue;
        }
        char acChunk[1024];
        const ssize_t lReceived = recv(m_fd, acChunk, sizeof acChunk, MSG_DONTWAIT);
        const int dwError = errno;
        if (lReceived > 0) {
            notify(kRecvData, acChunk, static_cast<int>(lReceived));
        } else if (lReceived < 0 && (dwError == EINTR || dwError == EAGAIN)) {
            notify(kRecvIdle);
        } else {
            if (lReceived < 0)
                LOG_CRITICAL("CRecvThread recv fail , errorno : %d", dwError);
            else
                LOG_CRITICAL("CRecvThread socket close");
            notify(kRecvClosed);
            break;
        }
    }
    return nullptr;
}

void CRecvThread::notify(int dwStatus, const char* pcData, int dwLength)
{
    const tagCallBack<CRecvDataCallBack> stCallBack = m_oCallBack.load();
    if (stCallBack.pfnCall)
        runGuarded("Data callback",
                   [&] { stCallBack.pfnCall(pcData, dwLength, dwStatus, stCallBack.lpUserData); });
}

int CTCPSocket::setTimeout(int dwRecvTimeout, int dwSendTimeout)
{
    m_dwRecvTimeout = dwRecvTimeout;
    m_dwSendTimeout = dwSendTimeout;
    return 0;
}

int CTCPSocket::init()
{
    // The last connection's thread may still be winding up, and must not take the new socket with it.
    disConnect(0);
    CDescriptor oSocket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!oSocket) {
        LOG_ERROR("Create socket fail.");
        return -1;
    }
    setSocketOption(oSocket.get(), SOL_SOCKET, SO_RCVTIMEO, timeval{m_dwRecvTimeout, 0});
    setSocketOption(oSocket.get(), SOL_SOCKET, SO_SNDTIMEO, timeval{m_dwSendTimeout, 0});
    const CWriteGuard oGuard(m_oSocketLock);
    m_oSocket = std::move(oSocket);
    return 0;
}

int CTCPSocket::connectTo(const std::string& strAddress, int16_t wPort)
{
    m_strAddress = strAddress;
    m_wPort = wPort;
    return connectTo();
}

int CTCPSocket::connectTo()
{
    if (connectSocket())
        return 0;
    LOG_ERROR("Connect fail");
    disConnect(0);
    return -1;
}

bool CTCPSocket::connectSocket() const
{
    const std::optional<sockaddr_in> peer = endpointOf(m_strAddress.c_str(), static_cast<uint16_t>(m_wPort));
    const CReadGuard oGuard(m_oSocketLock);
    return peer && connect(m_oSocket.get(), reinterpret_cast<const sockaddr*>(&*peer), sizeof *peer) == 0;
}

int CTCPSocket::isConnected() const
{
    const CReadGuard oGuard(m_oSocketLock);
    return m_oSocket ? 1 : 0;
}

int CTCPSocket::sendData(int dwLength, const char* pcData)
{
    const CReadGuard oGuard(m_oSocketLock);
    for (int dwSent = 0; dwSent < dwLength;) {
        const ssize_t lSent = send(m_oSocket.get(), pcData + dwSent, dwLength - dwSent, MSG_NOSIGNAL);
        if (lSent >= 0) {
            dwSent += static_cast<int>(lSent);
        } else if (errno != EINTR) {
            LOG_CRITICAL("socket send data fail");
            return -1;
        }
    }
    return 0;
}

int CTCPSocket::setRecvDataCB(CRecvDataCallBack pfnCall, void* lpUserData)
{
    m_oRecvThread.setRecvDataCB(pfnCall, lpUserData);
    if (m_oRecvThread.IsRunning())
        return 0;
    m_oRecvThread.closeThread(0); // It may be about to close the descriptor.
    if (m_oRecvThread.startThread(m_oSocket.get()) == 0)
        return 0;
    LOG_CRITICAL("recv Thread not start");
    return -1;
}

int CTCPSocket::disConnect(int bFromRecvThread)
{
    m_oRecvThread.closeThread(bFromRecvThread);
    {
        // Ends a send that is blocked, and so holds the lock.
        const CReadGuard oGuard(m_oSocketLock);
        if (m_oSocket)
            shutdown(m_oSocket.get(), SHUT_RDWR);
    }
    const CWriteGuard oGuard(m_oSocketLock);
    m_oSocket.reset();
    return 0;
}

} // namespace ns_QrnSDK
