// The exported Discovery_ functions, and the two engines that they own.
#include <algorithm>
#include <charconv>
#include <memory>

#include "base/bp_log.h"
#include "base/guarded.h"
#include "discovery/DiscoveryO.h"
#include "discovery/discovery_settings.h"

using namespace ns_QrnSDK;

namespace {

// A call holds a reference while it sends, and no lock, so that neither it nor the callback can hold up
// Discovery_Uninit.
using CEngineRef = std::shared_ptr<CDiscovery>;

struct tagEngines
{
    CRWLock oLock; // guards all below; never held while waiting for a listener
    CEngineRef s_pDiscovery;
    CEngineRef s_ModDevDiscovery;
    // Closed, but their listeners may not have ended. A callback cannot wait for its own, so they are kept
    // here for whoever can.
    std::vector<CEngineRef> lstClosed;
};

tagEngines& engines()
{
    static CImmortal<tagEngines> s_stEngines;
    return *s_stEngines;
}

CEngineRef engine(CEngineRef tagEngines::*ppEngine)
{
    const CReadGuard oGuard(engines().oLock);
    return engines().*ppEngine;
}

// Under the lock.
void startEngine(CEngineRef& pEngine)
{
    if (pEngine)
        return;
    // Room for closing both, since Discovery_Uninit has no way to fail.
    engines().lstClosed.reserve(engines().lstClosed.size() + 2);
    if (auto pStarted = std::make_shared<CDiscovery>(); pStarted->Listen() == 0)
        pEngine = std::move(pStarted);
}

// Under the lock.
void closeEngine(CEngineRef& pEngine)
{
    if (!pEngine)
        return;
    pEngine->SetCallBack(nullptr, nullptr);
    pEngine->Close();
    engines().lstClosed.push_back(std::move(pEngine));
}

// Forgets an engine whose listener has ended, and gives another that is still to be awaited.
CEngineRef nextClosedEngine(const CEngineRef& pEnded)
{
    const CWriteGuard oGuard(engines().oLock);
    std::vector<CEngineRef>& lstClosed = engines().lstClosed;
    lstClosed.erase(std::remove(lstClosed.begin(), lstClosed.end(), pEnded), lstClosed.end());
    return lstClosed.empty() ? nullptr : lstClosed.front();
}

void awaitClosedEngines()
{
    if (dynamic_cast<CDiscovery*>(JThread::Current()))
        return;
    for (CEngineRef pEngine; (pEngine = nextClosedEngine(pEngine));)
        pEngine->Stop();
}

void readOpenFileLimit(CDiscovery& oEngine)
{
    const COwned<FILE, pclose> pPipe(popen("ulimit -n", "re"));
    char szLine[100] = "";
    if (!pPipe) {
        LOG_ERROR("popen ulimit -n failed.");
    } else if (!fgets(szLine, sizeof szLine, pPipe.get())) {
        LOG_ERROR("fgets ulimit -n failed.");
    } else {
        int32_t dwLimit = INT32_MAX; // stays for "unlimited"
        std::from_chars(szLine, szLine + strlen(szLine), dwLimit);
        oEngine.SetFdSize(dwLimit);
    }
}

int sendProbe(CFunctionRef<void()> fnSetFilter, uint32_t udwBeginIP, uint32_t udwEndIP)
{
    const CEngineRef pEngine = engine(&tagEngines::s_pDiscovery);
    if (!pEngine)
        return -1;
    fnSetFilter();
    return udwBeginIP == udwEndIP ? pEngine->SendProbeAuto(udwBeginIP)
                                  : pEngine->SendProbeSegment(udwBeginIP, udwEndIP);
}

} // namespace

void Discovery_SetListenPort(int32_t dwPort)
{
    discoverySettings().g_dwDiscoveryPort = dwPort;
}

void Discovery_SetListenAddr(const char* pszAddress)
{
    runGuarded(__func__, [&] { discoverySettings().g_strDiscoveryAddr.store(pszAddress ? pszAddress : ""); });
}

int32_t Discovery_SetWriteLogCB(VELORAK_WriteLogCallBack_PF pfnWriteLog)
{
    Set_WriteLogCallBack(pfnWriteLog);
    return 0;
}

int32_t Discovery_Init()
{
    return guardedResult(__func__, [] {
        awaitClosedEngines(); // They still hold their ports.
        tagEngines& stEngines = engines();
        const CWriteGuard oGuard(stEngines.oLock);
        startEngine(stEngines.s_pDiscovery);
        startEngine(stEngines.s_ModDevDiscovery);
        if (stEngines.s_pDiscovery)
            readOpenFileLimit(*stEngines.s_pDiscovery);
        return stEngines.s_pDiscovery && stEngines.s_ModDevDiscovery ? 0 : -1;
    });
}

void Discovery_Uninit()
{
    {
        const CWriteGuard oGuard(engines().oLock);
        closeEngine(engines().s_pDiscovery);
        closeEngine(engines().s_ModDevDiscovery);
    }
    awaitClosedEngines();
}

int32_t Discovery_SetCallBack(VELORAK_DiscoveryCallBack_PF pfnCallBack, void* lpUserData)
{
    // Under the lock, so that an engine that is being closed cannot get a callback again.
    const CReadGuard oGuard(engines().oLock);
    if (!engines().s_pDiscovery)
        return -1;
    engines().s_pDiscovery->SetCallBack(pfnCallBack, lpUserData);
    return 0;
}

int32_t Discovery_SendProbe(uint32_t udwBeginIP, uint32_t udwEndIP)
{
    const auto fnSetFilter = [] { discoverySettings().g_strNicName.store(""); };
    return guardedResult(__func__, [&] { return sendProbe(fnSetFilter, udwBeginIP, udwEndIP); });
}

int32_t Discovery_SendProbeByNIC(const char* pszNicName, uint32_t udwBeginIP, uint32_t udwEndIP)
{
    const auto fnSetFilter = [pszName = pszNicName ? pszNicName : ""] {
        discoverySettings().g_strNicName.store(pszName);
        LOG_INFO("g_strNicName:%s pszNicName:%s", pszName, pszName);
    };
    return guardedResult(__func__, [&] { return sendProbe(fnSetFilter, udwBeginIP, udwEndIP); });
}

int32_t Discovery_ModifyDeviceAddr(const tagDiscoveryDevAddrInfo* pstDevAddrInfo)
{
    return guardedResult(__func__, [&] {
        const CEngineRef pEngine = engine(&tagEngines::s_ModDevDiscovery);
        return pEngine && pstDevAddrInfo ? pEngine->SetDeviceIPAddr(*pstDevAddrInfo) : -1;
    });
}

int32_t Discovery_GetFdSize()
{
    const CEngineRef pEngine = engine(&tagEngines::s_pDiscovery);
    return pEngine ? pEngine->GetFdSize() : CDiscovery::kDefaultFdSize;
}
