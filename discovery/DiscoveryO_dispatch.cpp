// What the listener does with each kind of message. The generated code calls these by name, with the engine
// in the context's user pointer. None is ever answered.
#include "base/bp_log.h"
#include "discovery/DiscoveryO.h"

using namespace ns_QrnSDK;

int discovery_serve(soap* pstSoap)
{
    soap_begin(pstSoap);
    const bool bDropped = soap_begin_recv(pstSoap) || soap_envelope_begin_in(pstSoap) ||
                          soap_recv_header(pstSoap) || soap_body_begin_in(pstSoap) ||
                          discovery_serve_request(pstSoap);
    return bDropped ? SOAP_FAULT : SOAP_OK;
}

// Answers to our probes. The answer to an address change is in DiscoveryO_address.cpp.

int __tns__ProbeMatchOp(soap* pstSoap, tns__ProbeMatchesType* tns__ProbeMatches)
{
    const auto* pEngine = static_cast<const CDiscovery*>(pstSoap->user);
    if (!pEngine) {
        LOG_ERROR("invalid param");
        return SOAP_STOP;
    }
    if (!pEngine->CheckSoapSrc(pstSoap))
        return SOAP_TAG_MISMATCH;
    pEngine->OnRecvProbeMatch(tns__ProbeMatches, pstSoap);
    return SOAP_OK;
}

int __tns__TarvexoProbeMatchOp(soap* pstSoap, tns__ProbeMatchesType* tns__TarvexoProbeMatches)
{
    return __tns__ProbeMatchOp(pstSoap, tns__TarvexoProbeMatches);
}

// clang-format off

// Refused.
int __tns__HelloOp(soap*, tns__HelloType*) { return SOAP_NO_METHOD; }
int __tns__ByeOp(soap*, tns__ByeType*) { return SOAP_NO_METHOD; }
int __tns__ResolveOp(soap*, tns__ResolveType*) { return SOAP_NO_METHOD; }
int __tns__ResolveMatchOp(soap*, tns__ResolveMatchesType*) { return SOAP_NO_METHOD; }

// Ignored: what other hosts ask of devices, and answers to what we never ask.
int __tns__ProbeOp(soap*, tns__ProbeType*) { return SOAP_OK; }
int __tns__TarvexoProbeOp(soap*, tns__ProbeType*) { return SOAP_OK; }
int __tns__SetDeviceAddrReqOp(soap*, tns__SetDeviceAddrReqType*) { return SOAP_OK; }
int __tns__SetDefaultCfgReqOp(soap*, tns__SetDefaultCfgReqType*) { return SOAP_OK; }
int __tns__SetDefaultCfgRspOp(soap*, tns__SetDefaultCfgRspType*) { return SOAP_OK; }
int __tns__SetDefaultPasswdReqOp(soap*, tns__SetDefaultPasswdReqType*) { return SOAP_OK; }
int __tns__SetDefaultPasswdRspOp(soap*, tns__SetDefaultPasswdRspType*) { return SOAP_OK; }

// clang-format on
