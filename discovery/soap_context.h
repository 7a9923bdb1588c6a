#pragma once

#include <discoveryH.h>

#include <sstream>
#include <string>
#include <string_view>

#include "base/handles.h"

namespace ns_QrnSDK {

extern const Namespace WSDISCOVEY_NAMESPACES[];

// A context of the SOAP runtime that reads from memory and writes to memory. It never has a socket, so
// nothing that the runtime would say of its own accord, such as a fault, can reach the network.
class CSoapContext
{
public:
    CSoapContext();
    CSoapContext(const CSoapContext&) = delete;
    CSoapContext& operator=(const CSoapContext&) = delete;

    // False, after a log line, when the runtime had no memory for it.
    explicit operator bool() const { return m_pstSoap != nullptr; }
    soap* get() const { return m_pstSoap.get(); }
    soap* operator->() const { return get(); }

    // The message that the runtime reads next. The sender becomes the context's peer.
    void setInput(std::string_view svDatagram, const sockaddr_in& stSender);
    // What a send function has written. Its endpoint has become the context's peer. Throws std::bad_alloc
    // where the stream had no memory for all of it.
    std::string takeOutput();
    const sockaddr_in& peer() const { return m_pstSoap->peer.in; }

private:
    static void release(soap* pstSoap);

    std::istringstream m_oInput;
    std::ostringstream m_oOutput;
    COwned<soap, release> m_pstSoap;
};

} // namespace ns_QrnSDK
