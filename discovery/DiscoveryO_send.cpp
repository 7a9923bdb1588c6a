// How one message leaves: from which address, with which header, and how often it is tried.
#include <net/if.h>
#include <sys/ioctl.h>

#include <random>

#include "base/bp_log.h"
#include "base/sockets.h"
#include "base/text.h"
#include "discovery/DiscoveryO.h"
#include "discovery/discovery_settings.h"

namespace ns_QrnSDK {
namespace {

using namespace std::chrono_literals;

constexpr int kDevicePort = 3702;
constexpr char kDiscoveryUrn[] = "urn:schemas-xmlsoap-org:ws:2005:04:discovery";
constexpr char kActionBase[] = "http://schemas.xmlsoap.org/ws/2005/04/discovery/";

struct tagInterface
{
    std::string strName;
    in_addr stAddress;
};

std::vector<tagInterface> listInterfaces(int fd)
{
    constexpr size_t kListBytes = 512;
    ifreq astEntries[kListBytes / sizeof(ifreq)] = {};
    ifconf stList = {};
    stList.ifc_len = sizeof astEntries;
    stList.ifc_req = astEntries;
    if (ioctl(fd, SIOCGIFCONF, &stList) != 0)
        return {};

    std::vector<tagInterface> lstInterfaces;
    for (size_t i = 0; i < stList.ifc_len / sizeof(ifreq); ++i) {
        sockaddr_in stAddress;
        memcpy(&stAddress, &astEntries[i].ifr_addr, sizeof stAddress);
        lstInterfaces.push_back({textOf(astEntries[i].ifr_name), stAddress.sin_addr});
    }
    return lstInterfaces;
}

int writePacket(soap* pstSoap, const char* pszEndpoint, CDiscovery::EPacketType eType, void* pBody)
{
    switch (eType) {
    case CDiscovery::kProbe:
        return soap2kvr_send___tns__ProbeOp(pstSoap, pszEndpoint, nullptr,
                                            static_cast<tns__ProbeType*>(pBody));
    case CDiscovery::kSetDeviceAddrReq:
        return soap2kvr_send___tns__SetDeviceAddrReqOp(pstSoap, pszEndpoint, nullptr,
                                                       static_cast<tns__SetDeviceAddrReqType*>(pBody));
    case CDiscovery::kSetDefaultPasswdReq:
        return soap2kvr_send___tns__SetDefaultPasswdReqOp(pstSoap, pszEndpoint, nullptr,
                                                          static_cast<tns__SetDefaultPasswdReqType*>(pBody));
    case CDiscovery::kSetDefaultCfgReq:
        return soap2kvr_send___tns__SetDefaultCfgReqOp(pstSoap, pszEndpoint, nullptr,
                                                       static_cast<tns__SetDefaultCfgReqType*>(pBody));
    case CDiscovery::kTarvexoProbe:
        return soap2kvr_send___tns__TarvexoProbeOp(pstSoap, pszEndpoint, nullptr,
                                                   static_cast<tns__ProbeType*>(pBody));
    }
    LOG_ERROR("unknown packet type(%d)", eType);
    return -1;
}

// A lack of room may pass. Anything else, such as a missing route or a firewall's no, the system says at once
// and would say again.
bool isWorthRetrying(int dwError)
{
    return dwError == EAGAIN || dwError == EWOULDBLOCK || dwError == ENOBUFS || dwError == ENOMEM;
}

std::chrono::milliseconds firstRetryDelay()
{
    std::minstd_rand oGenerator(CClock::now().time_since_epoch().count());
    return std::chrono::milliseconds(std::uniform_int_distribution(50, 250)(oGenerator));
}

} // namespace

tagSendingContext::tagSendingContext()
{
    if (!oSoap)
        throw std::bad_alloc();
}

std::vector<in_addr> CDiscovery::GetLocalIpAddr() const
{
    const std::vector<tagInterface> lstInterfaces = listInterfaces(m_oPort.descriptor());
    for (const auto& [strName, stAddress] : lstInterfaces)
        LOG_ERROR("local addr = [%s] NicName = [%s]\n", dottedText(stAddress).c_str(), strName.c_str());

    const std::string strFilter = discoverySettings().g_strNicName.load();
    std::vector<in_addr> lstAddresses;
    for (const auto& [strName, stAddress] : lstInterfaces) {
        LOG_ERROR("%s", dottedText(stAddress).c_str());
        if (ntohl(stAddress.s_addr) == INADDR_LOOPBACK)
            LOG_ERROR("delete loopback IP");
        else if (strFilter.empty() || strFilter == strName)
            lstAddresses.push_back(stAddress);
        else
            LOG_ERROR("delete net:%s NicName:%s", strName.c_str(), strFilter.c_str());
    }
    return lstAddresses;
}

// Its socket may not broadcast, so a range that covers a network's broadcast address does not reach the rest.
int CDiscovery::InitUcastSoap(in_addr stLocal, tagSendingContext& stContext)
{
    stContext.oSocket = m_oPort.openSender();
    stContext.stSource = stLocal;
    stContext.dwRetries = 1;
    if (stContext.oSocket)
        return 0;
    LOG_ERROR("soap2kvr_bind(ip:%s port:%d) failed", dottedText(stLocal).c_str(), m_oPort.number());
    return -1;
}

int CDiscovery::InitBcastSoap(in_addr stLocal, tagSendingContext& stContext)
{
    if (InitUcastSoap(stLocal, stContext) != 0)
        return -1;
    setSocketOption(stContext.oSocket.get(), SOL_SOCKET, SO_BROADCAST, 1);
    stContext.dwRetries = 3;
    return 0;
}

void CDiscovery::PrepareSoapHeader(const char* pszAction, CSoapContext& oSoap) const
{
    soap* pstSoap = oSoap.get();
    soap_end(pstSoap); // the previous header
    auto* pstHeader = static_cast<SOAP_ENV__Header*>(soap_malloc(pstSoap, sizeof(SOAP_ENV__Header)));
    if (pstHeader) {
        soap2kvr_default_SOAP_ENV__Header(pstSoap, pstHeader);
        pstHeader->wsa__MessageID = soap_strdup(pstSoap, m_strMessageID.load().c_str());
        pstHeader->wsa__To = soap_strdup(pstSoap, kDiscoveryUrn);
        pstHeader->wsa__Action = soap_strdup(pstSoap, (std::string(kActionBase) + pszAction).c_str());
    }
    if (!pstHeader || !pstHeader->wsa__MessageID || !pstHeader->wsa__To || !pstHeader->wsa__Action) {
        LOG_ERROR("soap_malloc fail.");
        throw std::bad_alloc();
    }
    pstSoap->header = pstHeader;
}

int CDiscovery::SendSoapPacket(tagSendingContext& stContext, uint32_t udwTarget, EPacketType eType,
                               void* pBody)
{
    const std::string strEndpoint =
        formatText("soap.udp://%s:%d", ToStrIp(htonl(udwTarget)).c_str(), kDevicePort);
    const int dwRet = writePacket(stContext.oSoap.get(), strEndpoint.c_str(), eType, pBody);
    // No address or interface is to blame, and the next would run short as well.
    if (dwRet == SOAP_EOM)
        throw std::bad_alloc();
    const std::string strDatagram = stContext.oSoap.takeOutput();
    return dwRet != SOAP_OK ? dwRet : transmit(stContext, strDatagram);
}

int CDiscovery::transmit(tagSendingContext& stContext, std::string_view svDatagram)
{
    // Any descriptor will do, whatever the limit was when the service started: nothing here selects on it.
    const int fd = stContext.oSocket.get();
    std::chrono::milliseconds tDelay = firstRetryDelay();
    for (int dwRetries = stContext.dwRetries;; --dwRetries) {
        const int dwError = sendDatagram(fd, stContext.stSource, stContext.oSoap.peer(), svDatagram);
        if (dwError == 0) {
            ++stContext.uSent;
            return SOAP_OK;
        }
        if (dwRetries == 0 || !isWorthRetrying(dwError) || !Sleep(tDelay))
            return SOAP_UDP_ERROR;
        tDelay = std::min(2 * tDelay, 500ms);
    }
}

} // namespace ns_QrnSDK
