// A TCP client with a thread that reads it. Only CHttpProtocol uses it.
#pragma once

#include <string>

#include "base/socket_thread.h"
#include "core/callback.h"

namespace ns_QrnSDK {

inline constexpr int kRecvData = 0;
inline constexpr int kRecvIdle = 1;   // the receive time-out has passed, or a signal came
inline constexpr int kRecvClosed = 2; // the last call for this connection

// Runs on the receive thread. pcData is null unless the status is kRecvData.
using CRecvDataCallBack = void (*)(const char* pcData, int dwLength, int dwStatus, void* lpUserData);

class CRecvThread final : public CSocketThread
{
public:
    ~CRecvThread() override { Stop(); }

    // The descriptor must stay open until closeThread. 0 or -1.
    int startThread(int fd);
    // Waits for the thread to end, unless it is the caller.
    int closeThread(int bFromOwnThread);
    int setRecvDataCB(CRecvDataCallBack pfnCall, void* lpUserData);

private:
    void* Thread() override;
    void notify(int dwStatus, const char* pcData = nullptr, int dwLength = 0);

    CShared<tagCallBack<CRecvDataCallBack>> m_oCallBack;
    int m_fd = -1; // written only while the thread is stopped
};

// For one thread at a time, and the data callback, which may disconnect. Each result is 0 or -1.
class CTCPSocket
{
public:
    static constexpr int kDefaultTimeout = 15;

    CTCPSocket() = default;
    CTCPSocket(std::string strAddress, int16_t wPort) : m_strAddress(std::move(strAddress)), m_wPort(wPort) {}
    ~CTCPSocket() { disConnect(0); }

    // In seconds, from the next init on. The send time-out also bounds connectTo.
    int setTimeout(int dwRecvTimeout, int dwSendTimeout);
    // Replaces the socket with a new one.
    int init();
    // To a dotted IPv4 address. A failure closes the socket.
    int connectTo();
    int connectTo(const std::string& strAddress, int16_t wPort);
    int isConnected() const;
    // Succeeds only when all of it has been sent.
    int sendData(int dwLength, const char* pcData);
    // Also starts the receive thread.
    int setRecvDataCB(CRecvDataCallBack pfnCall, void* lpUserData);
    // No data callback is under way afterwards, other than the one that called it.
    int disConnect(int bFromRecvThread);

private:
    bool connectSocket() const;

    std::string m_strAddress;
    int16_t m_wPort = 0;
    int m_dwRecvTimeout = kDefaultTimeout;
    int m_dwSendTimeout = kDefaultTimeout;

    mutable CRWLock
        m_oSocketLock; // held for reading while m_oSocket is in use, so that it is not closed then
    CDescriptor m_oSocket;
    CRecvThread m_oRecvThread;
};

} // namespace ns_QrnSDK
