// The probe sweeps. An address or interface that refuses its datagram does not fail one, but a sweep from
// which nothing left does.
#include "base/bp_log.h"
#include "base/sockets.h"
#include "discovery/DiscoveryO.h"
#include "discovery/discovery_settings.h"

namespace ns_QrnSDK {
namespace {

constexpr char kProbeAction[] = "Probe"; // for the maker's probe too
constexpr uint32_t kBatchSize = 15;
constexpr std::chrono::milliseconds kBatchPause(110);

tns__ProbeType probeBody()
{
    tns__ProbeType stProbe;
    stProbe.Types = const_cast<char*>("dn:NetworkVideoTransmitter");
    return stProbe;
}

in_addr unicastSource(const CDiscovery& oEngine)
{
    if (discoverySettings().g_strDiscoveryAddr.load().empty())
        return {INADDR_ANY};
    const std::vector<in_addr> lstLocal = oEngine.GetLocalIpAddr();
    LOG_ERROR("SendUcastSoap Local IP :%s\n", lstLocal.empty() ? "" : dottedText(lstLocal.front()).c_str());
    return lstLocal.empty() ? in_addr{INADDR_ANY} : lstLocal.front();
}

int sweepResult(int dwRet, const tagSendingContext& stContext)
{
    return dwRet == 0 && stContext.uSent > 0 ? 0 : -1;
}

} // namespace

int CDiscovery::SendProbeAuto(uint32_t udwAddress)
{
    tagSendingContext stContext;
    SetMessageID(GenUuid(udwAddress != 0 ? kModeUnicast : kModeStandardProbe | kModeMakersProbe));

    tns__ProbeType stProbe = probeBody();
    if (udwAddress != 0)
        return sweepResult(SendUcastSoap(stContext, kProbe, &stProbe, udwAddress, udwAddress), stContext);
    if (SendMcastSoap(stContext, kProbe, &stProbe) != 0)
        return -1;
    return sweepResult(SendBcastSoap(stContext, kTarvexoProbe, &stProbe), stContext);
}

int CDiscovery::SendProbeSegment(uint32_t udwFirst, uint32_t udwLast)
{
    tagSendingContext stContext;
    SetMessageID(GenUuid(kModeUnicast));

    if (udwFirst > udwLast)
        return 0;
    tns__ProbeType stProbe = probeBody();
    // In 64 bits, since a range may end with the highest address.
    for (uint64_t uBatch = udwFirst; uBatch <= udwLast; uBatch += kBatchSize) {
        const uint64_t uBatchLast = std::min<uint64_t>(uBatch + kBatchSize - 1, udwLast);
        if (SendUcastSoap(stContext, kProbe, &stProbe, uBatch, uBatchLast) != 0 || !Sleep(kBatchPause))
            return -1;
    }
    return sweepResult(0, stContext);
}

int CDiscovery::SendUcastSoap(tagSendingContext& stContext, EPacketType eType, void* pBody, uint32_t udwFirst,
                              uint32_t udwLast)
{
    if (InitUcastSoap(unicastSource(*this), stContext) != 0)
        return -1;
    PrepareSoapHeader(kProbeAction, stContext.oSoap);
    for (uint64_t uAddress = udwFirst; uAddress <= udwLast && IsRunning(); ++uAddress)
        SendSoapPacket(stContext, uAddress, eType, pBody);
    return IsRunning() ? 0 : -1;
}

int CDiscovery::SendBcastSoap(tagSendingContext& stContext, EPacketType eType, void* pBody)
{
    for (const in_addr stLocal : GetLocalIpAddr()) {
        if (InitBcastSoap(stLocal, stContext) != 0)
            return -1;
        PrepareSoapHeader(kProbeAction, stContext.oSoap);
        SendSoapPacket(stContext, INADDR_BROADCAST, eType, pBody);
    }
    return IsRunning() ? 0 : -1;
}

// The standard probe is broadcast as well, and not sent to the WS-Discovery group.
int CDiscovery::SendMcastSoap(tagSendingContext& stContext, EPacketType eType, void* pBody)
{
    return SendBcastSoap(stContext, eType, pBody);
}

} // namespace ns_QrnSDK
