#pragma once

#include <atomic>

#include "base/socket_thread.h"
#include "config/TransChanel_map.h"

namespace ns_QrnSDK {

// Receives the serial data of all devices on one UDP port, and calls the channels' callbacks.
class CNetTransChanelRevThread : public CSocketThread
{
public:
    explicit CNetTransChanelRevThread(CTransChanelMap& oChanels)
        : CSocketThread(EStack::Application), m_oChanels(oChanels)
    {}
    ~CNetTransChanelRevThread() override { Stop(); }

    // Binds on the caller's thread, so that the port is known on return, and starts. 0 or kErrCannotStart.
    int BindAndStart();

    // 0 when the latest start failed.
    static uint32_t getTransChanelLocalPort() { return m_dwTransChanelLocalPort; }

private:
    void* Thread() override;

    static inline std::atomic<uint32_t> m_dwTransChanelLocalPort = 0;

    CTransChanelMap& m_oChanels;
    CDescriptor m_oSocket;
};

} // namespace ns_QrnSDK
