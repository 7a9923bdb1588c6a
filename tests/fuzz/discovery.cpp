// An input is a datagram that arrives while a probe and an address change await their answers.
#include "base/sockets.h"
#include "base/text.h"
#include "discovery/DiscoveryO.h"
#include "tests/fuzz/fuzz.h"

using namespace ns_QrnSDK;

// gSOAP's runtime copies an element's ID onto itself with strncpy.
extern "C" const char* __asan_default_suppressions()
{
    return "interceptor_via_fun:soap_id_enter";
}

namespace {

void onDevice(tagVELORAKDiscoveryDevInfo* pstInfo, void*)
{
    expectTerminated(pstInfo->szDevName);
    expect(textOf(pstInfo->szIPv4Address) == "127.0.0.1", "a device's address is its datagram's sender");
    expect(pstInfo->dwPort > 0, "a device has a port");
}

} // namespace

void fuzzOne(std::string_view svInput)
{
    // It runs, but has no port. So it finds no interface to send from, and a change returns still awaited.
    static CDiscovery s_oEngine;
    if (!s_oEngine.IsRunning())
        s_oEngine.Start();
    tagDiscoveryDevAddrInfo stChange = {};
    copyText(stChange.szDevSerailNum, "serial");
    s_oEngine.SetDeviceIPAddr(stChange);

    s_oEngine.SetMessageID("id");
    s_oEngine.SetCallBack(onDevice, nullptr);
    s_oEngine.ServeDatagram(svInput, ipv4Endpoint(INADDR_LOOPBACK, 3702));
}
