#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "base/socket_thread.h"
#include "discovery/discovery_port.h"
#include "discovery/soap_context.h"
#include "velorak/discovery_service.h"

namespace ns_QrnSDK {

// The mode in a message ID. For probes it is a sum of flags.
inline constexpr unsigned kModeUnicast = 1;
inline constexpr unsigned kModeMakersProbe = 2;
inline constexpr unsigned kModeStandardProbe = 4;
inline constexpr unsigned kModeAddressChange = 2;

// Equal for equal modes within one second.
std::string GenUuid(unsigned udwMode);

// The address is in network byte order.
std::string ToStrIp(in_addr_t udwAddress);

void TrimString(std::string& strText);

// A context for sending, with the socket that an Init...Soap has given it.
struct tagSendingContext
{
    // Throws std::bad_alloc when the runtime has no memory for the context.
    tagSendingContext();

    CSoapContext oSoap;
    CDescriptor oSocket;
    in_addr stSource = {};
    int dwRetries = 0;
    size_t uSent = 0; // datagrams that left, through whichever socket
};

// A discovery engine: one local port, the messages sent from it on the callers' threads, and the thread that
// listens on it for the answers. Results are 0 or -1 unless stated; Close cuts sending short, with -1, and
// so does a sweep or address change from which not one datagram left. Sending throws std::bad_alloc when
// memory runs short.
class CDiscovery : public CSocketThread
{
public:
    static constexpr int32_t kDefaultFdSize = 1024;

    CDiscovery() : CSocketThread(EStack::Application) {}
    ~CDiscovery() override { Stop(); }

    // Takes a port and starts the listener. No answer is missed from here on.
    int Listen();

    int32_t GetFdSize() const { return m_dwFdSize; }
    void SetFdSize(int32_t dwFdSize) { m_dwFdSize = dwFdSize; }
    void SetCallBack(VELORAK_DiscoveryCallBack_PF pfnCallBack, void* lpUserData);
    // From now on only probe matches that relate to this ID count.
    void SetMessageID(const std::string& strMessageID) { m_strMessageID.store(strMessageID); }

    // Probing. Addresses in host byte order; the single address 0 broadcasts.
    int SendProbeAuto(uint32_t udwAddress);
    int SendProbeSegment(uint32_t udwFirst, uint32_t udwLast);

    // The address change. Also returns VELORAK_E_TIMEOUT, or the code with which the device refused.
    int SetDeviceIPAddr(const tagDiscoveryDevAddrInfo& stInfo);
    // The authentication code of a password. For an empty one it writes a fixed text, and yet returns -1.
    static int Text2Cipher(const char* pszPlain, size_t uLength, size_t uCapacity, char* pszCipher);

    // Receiving. ServeDatagram is all that the listener does with a datagram, and works without Listen. It
    // returns the runtime's code: SOAP_OK, or SOAP_FAULT for a message that was dropped.
    int ServeDatagram(std::string_view svDatagram, const sockaddr_in& stSender);
    bool CheckSoapSrc(const soap* pstSoap) const;
    void OnRecvProbeMatch(const tns__ProbeMatchesType* pstProbeMatches, const soap* pstSoap) const;
    // From each key to the whole scope that has it.
    static void ParseScopeMap(const char* pszScopes, std::map<std::string, std::string>& mapScopes);

    // The parts of sending.
    enum EPacketType
    {
        kProbe,
        kSetDeviceAddrReq,
        kSetDefaultPasswdReq,
        kSetDefaultCfgReq,
        kTarvexoProbe
    };

    // In the kernel's order, without 127.0.0.1, and of the chosen interface only if there is one.
    std::vector<in_addr> GetLocalIpAddr() const;
    int InitUcastSoap(in_addr stLocal, tagSendingContext& stContext);
    int InitBcastSoap(in_addr stLocal, tagSendingContext& stContext);
    int InitMcastSoap(in_addr stLocal, tagSendingContext* pstContext);
    // With the latest message ID. The action is the end of its URI: "Probe".
    void PrepareSoapHeader(const char* pszAction, CSoapContext& oSoap) const;
    // pBody is the record that the type calls for. Returns the runtime's code, or -1 for an unknown type;
    // throws std::bad_alloc when the runtime runs short.
    int SendSoapPacket(tagSendingContext& stContext, uint32_t udwTarget, EPacketType eType, void* pBody);

private:
    struct tagCallBack
    {
        VELORAK_DiscoveryCallBack_PF pfnCallBack;
        void* lpUserData;
    };

    void* Thread() override;

    int SendUcastSoap(tagSendingContext& stContext, EPacketType eType, void* pBody, uint32_t udwFirst,
                      uint32_t udwLast);
    int SendBcastSoap(tagSendingContext& stContext, EPacketType eType, void* pBody);
    int SendMcastSoap(tagSendingContext& stContext, EPacketType eType, void* pBody);
    int transmit(tagSendingContext& stContext, std::string_view svDatagram);

    std::atomic<int32_t> m_dwFdSize = kDefaultFdSize;
    CDiscoveryPort m_oPort;
    CShared<std::string> m_strMessageID;
    CShared<tagCallBack> m_stCallBack;
};

} // namespace ns_QrnSDK
