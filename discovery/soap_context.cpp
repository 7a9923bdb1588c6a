#include "discovery/soap_context.h"

#include <arpa/inet.h>

#include "base/bp_log.h"
#include "base/sockets.h"

namespace ns_QrnSDK {

const Namespace WSDISCOVEY_NAMESPACES[] = {
    {"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope", nullptr, nullptr},
    {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding", nullptr, nullptr},
    {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
    {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
    {"xop", "http://www.w3.org/2004/08/xop/include", nullptr, nullptr},
    {"wsa", "http://schemas.xmlsoap.org/ws/2004/08/addressing", nullptr, nullptr},
    {"tns", "http://schemas.xmlsoap.org/ws/2005/04/discovery", nullptr, nullptr},
    {"dn", "http://www.onvif.org/ver10/network/wsdl", nullptr, nullptr},
    {"wsa5", "http://www.w3.org/2005/08/addressing", nullptr, nullptr},
    {},
};

namespace {

// In place of opening a connection.
int addressPeer(soap* pstSoap, const char*, const char* pszHost, int dwPort)
{
    pstSoap->peer.in = ipv4Endpoint(ntohl(inet_addr(pszHost)), dwPort);
    pstSoap->peerlen = sizeof(sockaddr_in);
    return SOAP_OK;
}

// A datagram has no HTTP header. The runtime would read one, and allocate whatever length it states.
int refuseHttp(soap*)
{
    return SOAP_HTTP_ERROR;
}

} // namespace

CSoapContext::CSoapContext() : m_pstSoap(soap_new1(SOAP_IO_UDP | SOAP_C_UTFSTRING))
{
    if (!m_pstSoap) {
        LOG_ERROR("soap_new1 failed");
        return;
    }
    soap_set_namespaces(get(), WSDISCOVEY_NAMESPACES);
    m_pstSoap->is = &m_oInput;
    m_pstSoap->os = &m_oOutput;
    m_pstSoap->fconnect = addressPeer;
    m_pstSoap->fparse = refuseHttp;
}

void CSoapContext::release(soap* pstSoap)
{
    soap_destroy(pstSoap);
    soap_end(pstSoap);
    soap_free(pstSoap);
}

void CSoapContext::setInput(std::string_view svDatagram, const sockaddr_in& stSender)
{
    m_oInput = std::istringstream(std::string(svDatagram));
    m_pstSoap->peer.in = stSender;
    m_pstSoap->peerlen = sizeof stSender;
}

std::string CSoapContext::takeOutput()
{
    std::ostringstream oOutput = std::exchange(m_oOutput, std::ostringstream());
    // Nothing but memory can fail a stream that writes to memory.
    if (oOutput.bad())
        throw std::bad_alloc();
    return std::move(oOutput).str();
}

} // namespace ns_QrnSDK
