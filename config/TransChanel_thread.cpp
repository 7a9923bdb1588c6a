#include "config/TransChanel_thread.h"

#include "base/bp_log.h"
#include "base/sockets.h"
#include "core/local_ports.h"

namespace ns_QrnSDK {

int CNetTransChanelRevThread::BindAndStart()
{
    m_dwTransChanelLocalPort = 0;
    CDescriptor oSocket(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!oSocket)
        return kErrCannotStart;
    const uint16_t wPort = bindFirstFreePort(oSocket.get(), gdwTransPortBegin, gdwTransPortEnd);
    if (wPort == 0) {
        LOG_ERROR("Bind port in TransChanelRevThread fail, port invalid : %d", gdwTransPortEnd.load());
        return kErrNoFreePort;
    }

    m_oSocket = std::move(oSocket);
    if (const int dwRet = Start())
        return dwRet;
    m_dwTransChanelLocalPort = wPort;
    return 0;
}

void* CNetTransChanelRevThread::Thread()
{
    SetName("TransChanel");
    while (WaitReadable(m_oSocket.get())) {
        char acBytes[VELORAK_SERIAL_DATA_MAX];
        sockaddr_in stSender = {};
        socklen_t uSize = sizeof stSender;
        const ssize_t llSize = recvfrom(m_oSocket.get(), acBytes, sizeof acBytes, 0,
                                        reinterpret_cast<sockaddr*>(&stSender), &uSize);
        if (llSize > 0)
            m_oChanels.deliver(dottedText(stSender.sin_addr), ntohs(stSender.sin_port),
                               {acBytes, static_cast<size_t>(llSize)});
    }
    return nullptr;
}

} // namespace ns_QrnSDK
