// An application that uses gSOAP itself. It plays a device on loopback, and reads the library's probe with
// its own runtime and serializers.
#include <hostH.h>

#include <future>
#include <sstream>

#include "VELORAKSDK.h"

Namespace namespaces[] = {
    {"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope", nullptr, nullptr},
    {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding", nullptr, nullptr},
    {"xsi", "http://www.w3.org/2001/XMLSchema-instance", nullptr, nullptr},
    {"xsd", "http://www.w3.org/2001/XMLSchema", nullptr, nullptr},
    {"wsa", "http://schemas.xmlsoap.org/ws/2004/08/addressing", nullptr, nullptr},
    {},
};

namespace {

std::string messageIdOf(const std::string& strDatagram)
{
    std::istringstream oInput(strDatagram);
    soap stSoap;
    stSoap.is = &oInput;
    const bool bRead = !soap_begin_recv(&stSoap) && !soap_envelope_begin_in(&stSoap) &&
                       !soap_recv_header(&stSoap) && stSoap.header && stSoap.header->wsa__MessageID;
    const std::string strID = bRead ? stSoap.header->wsa__MessageID : "";
    stSoap.destroy();
    return strID;
}

void onFound(tagVELORAKDiscoveryDevInfo* pstInfo, void* pPromise)
{
    static_cast<std::promise<std::string>*>(pPromise)->set_value(pstInfo->szDevName);
}

} // namespace

int main()
{
    if (!getenv("VELORAK_OWN_NETWORK"))
        return 77;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in stAddress = {AF_INET, htons(3702), {htonl(INADDR_LOOPBACK)}, {}};
    auto* pstAddress = reinterpret_cast<sockaddr*>(&stAddress);
    socklen_t uSize = sizeof stAddress;
    std::promise<std::string> oName;
    VELORAK_SetWriteLogFlag(0);
    if (bind(fd, pstAddress, uSize) != 0 || !VELORAK_Init() ||
        !VELORAK_SetDiscoveryCallBack(onFound, &oName) || !VELORAK_Discovery("127.0.0.1", "127.0.0.1"))
        return 1;

    std::string strProbe(4096, '\0');
    strProbe.resize(recvfrom(fd, strProbe.data(), strProbe.size(), 0, pstAddress, &uSize));
    const std::string strAnswer =
        "<e:Envelope xmlns:e='http://www.w3.org/2003/05/soap-envelope'><e:Header>"
        "<RelatesTo xmlns='http://schemas.xmlsoap.org/ws/2004/08/addressing'>" +
        messageIdOf(strProbe) +
        "</RelatesTo></e:Header><e:Body><ProbeMatches xmlns='http://schemas.xmlsoap.org/ws/2005/04/discovery'>"
        "<ProbeMatch><Scopes>onvif://www.onvif.org/name/Host</Scopes><XAddrs>x</XAddrs></ProbeMatch>"
        "</ProbeMatches></e:Body></e:Envelope>";
    sendto(fd, strAnswer.data(), strAnswer.size(), 0, pstAddress, uSize);
    return oName.get_future().get() == "Host" && VELORAK_Cleanup() ? 0 : 1;
}
