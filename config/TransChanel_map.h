#pragma once

#include <map>
#include <vector>

#include "base/function_ref.h"
#include "base/jthread.h"
#include "config/NetTransChanel.h"
#include "core/wait_registry.h"

namespace ns_QrnSDK {

// The open serial channels. A handle is only ever compared, so the application may pass anything.
class CTransChanelMap
{
public:
    using CChanels = std::map<void*, CChanelRef>;

    CTransChanelMap();

    void add(CNetTransChanel& oChanel);
    // Null when the handle is not open.
    CChanelRef find(void* lpHandle) const;

    // A removed channel gets no further datagram, but its callback may be running or about to: see below.
    bool remove(void* lpHandle);
    CChanels removeAllOf(const CVELORAKice& oDevice);

    // Each waits for a callback of the channel, or of any of the device's, unless that is the caller. The
    // callback may call the library, so the caller must hold no lock.
    void awaitCallbackOf(void* lpHandle);
    void awaitCallbacksOf(const CVELORAKice& oDevice);
    // The thread whose callback each would wait for, as CRecordedWait asks.
    void callbackHolders(void* lpHandle, std::thread::id idWaiter, CHolders& lstHolders) const;
    void callbackHolders(const CVELORAKice& oDevice, std::thread::id idWaiter, CHolders& lstHolders) const;

    // Hands a datagram to every channel whose peer sent it. For the receive thread alone.
    void deliver(const std::string& strAddress, uint16_t wPort, std::string_view svBytes);

private:
    std::vector<CChanelRef> findByPeer(const std::string& strAddress, uint16_t wPort) const;
    bool beginCallback(CNetTransChanel& oChanel);
    void endCallback();
    void awaitCallback(CFunctionRef<bool(const CNetTransChanel&)> fnConcerns);
    void callbackHolder(CFunctionRef<bool(const CNetTransChanel&)> fnConcerns, std::thread::id idWaiter,
                        CHolders& lstHolders) const;
    // Whether idWaiter would wait for the callback under way, which it does not make itself: what the wait
    // ends on and the holder that the registry is given. The caller holds the mutex.
    bool awaitsCallback(CFunctionRef<bool(const CNetTransChanel&)> fnConcerns,
                        std::thread::id idWaiter) const;

    mutable JMutex m_oMutex; // guards all below; never held during a callback or a request
    JCond m_oCallbackEnded;
    CChanels m_mapChanels;
    const CNetTransChanel* m_pInCallback = nullptr;
    std::thread::id m_idCallbackThread;
};

} // namespace ns_QrnSDK
