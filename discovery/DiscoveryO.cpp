// The engine's listener, and what ties an answer to its request.
#include "discovery/DiscoveryO.h"

#include <ctime>
#include <random>

#include "base/bp_log.h"
#include "base/sockets.h"
#include "base/text.h"
#include "discovery/discovery_settings.h"

namespace ns_QrnSDK {

std::string GenUuid(unsigned udwMode)
{
    // Not rand: its sequence belongs to the host.
    std::minstd_rand oGenerator(time(nullptr));
    const unsigned udwNumber = oGenerator() % 9000 + 8888;
    return formatText("urn:uuid:%u-%u-d68a-1dd2-11b2-a105-%02X%02X%02X%02X%02X%02X", udwNumber, udwMode, 1, 2,
                      3, 4, 5, 6);
}

std::string ToStrIp(in_addr_t udwAddress)
{
    return dottedText({udwAddress});
}

int CDiscovery::Listen()
{
    return m_oPort.GetFreePort(discoverySettings().g_dwDiscoveryPort) && Start() == 0 ? 0 : -1;
}

void CDiscovery::SetCallBack(VELORAK_DiscoveryCallBack_PF pfnCallBack, void* lpUserData)
{
    m_stCallBack.store({pfnCallBack, lpUserData});
}

void* CDiscovery::Thread()
{
    SetName("Discovery");
    while (WaitReadable(m_oPort.descriptor())) {
        sockaddr_in stSender = {};
        if (const std::optional<std::string_view> datagram = m_oPort.receive(stSender))
            ServeDatagram(*datagram, stSender);
    }
    LOG_DEBUG("Discovery thread quit normally");
    return nullptr;
}

// Each datagram has a context of its own, so that a broken one leaves nothing behind for the next.
int CDiscovery::ServeDatagram(std::string_view svDatagram, const sockaddr_in& stSender)
{
    CSoapContext oSoap;
    if (!oSoap)
        return SOAP_FAULT;
    oSoap->user = this;
    oSoap.setInput(svDatagram, stSender);
    return discovery_serve(oSoap.get());
}

bool CDiscovery::CheckSoapSrc(const soap* pstSoap) const
{
    if (!pstSoap) {
        LOG_ERROR("invalid param");
        return false;
    }
    const SOAP_ENV__Header* pstHeader = pstSoap->header;
    if (!pstHeader) {
        LOG_ERROR("CheckSoapSrc failed, header is null");
        return false;
    }

    const char* pszRelatesTo = nullptr;
    if (pstHeader->wsa__RelatesTo)
        pszRelatesTo = pstHeader->wsa__RelatesTo->__item;
    else if (pstHeader->wsa5__RelatesTo)
        pszRelatesTo = pstHeader->wsa5__RelatesTo->__item;
    // Before the first sweep the ID is empty too.
    return pszRelatesTo && *pszRelatesTo && pszRelatesTo == m_strMessageID.load();
}

} // namespace ns_QrnSDK
