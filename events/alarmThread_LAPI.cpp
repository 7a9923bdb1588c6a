#include "events/alarmThread_LAPI.h"

#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "base/guarded.h"
#include "base/sockets.h"
#include "core/local_ports.h"
#include "core/sigleObject.h"
#include "events/push_dispatch.h"
#include "events/push_framer.h"

namespace ns_QrnSDK {
namespace {

constexpr char kStructurePath[] = "/LAPI/V1.0/System/Event/Notification/Structure";
constexpr char kParkVehAlarmPath[] = "/LAPI/V1.0/System/Event/Notification/ParkVehAlarm";
constexpr char kGateEventPath[] = "/LAPI/V1.0/System/Event/Notification/GateEventInfo";

// Devices expect these very bytes, bare line feeds and all.
constexpr std::string_view kReply = "\nHTTP/1.1 200 OK\nContent-Length: 16\n"
                                    "Content-Type: application/json;charset=UTF-8\n\n"
                                    "{\n\t\"Result\":\t1\n}\n\n";
static_assert(kReply.size() == 100);

constexpr int kBacklog = 100;
constexpr std::chrono::milliseconds kPauseAfterFailedAccept(20);
// The listening socket, the forget event and the thread's close event.
constexpr size_t kOwnDescriptors = 3;
// The first two, which the wait watches ahead of the connections.
constexpr size_t kWatchedAhead = 2;

// The connections that may be held: a quarter of the process's soft open-file limit, as it stands, less the
// listener's own descriptors; one at the least.
size_t mostConnections()
{
    rlimit stLimit = {};
    if (getrlimit(RLIMIT_NOFILE, &stLimit) != 0 || stLimit.rlim_cur == RLIM_INFINITY)
        return SIZE_MAX;
    const rlim_t uShare = stLimit.rlim_cur / 4;
    return uShare > kOwnDescriptors ? static_cast<size_t>(uShare - kOwnDescriptors) : 1;
}

// Once fnDispatch has queued its record or found that none is due: a device sends again what was not
// answered, and so a push whose record could not be made for want of memory is left unanswered.
void dispatchAndReply(CPushReception& oPush, const char* pszKind, CFunctionRef<void()> fnDispatch)
{
    if (runGuarded(pszKind, fnDispatch) == VELORAK_E_ALLOC_FAILED)
        return;
    if (send(oPush.fd(), kReply.data(), kReply.size(), MSG_NOSIGNAL) < 0)
        LOG_ERROR("%s. send data fail : %d", pszKind, -1);
}

} // namespace

CAlarmServerThreadLAPI_Old::CAlarmServerThreadLAPI_Old(CClock::duration tSilenceLimit,
                                                       CClock::duration tRequestLimit)
    : m_stLimits{tSilenceLimit, tRequestLimit}, m_oForgetEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{}

CAlarmServerThreadLAPI_Old::~CAlarmServerThreadLAPI_Old()
{
    Stop();
    CAlarmServerThreadLAPI_Old* pThis = this;
    sm_pServing.compare_exchange_strong(pThis, nullptr);
    m_iLapiAlarmReportPort = 0;
}

int CAlarmServerThreadLAPI_Old::Start()
{
    m_oSocket.reset();
    CDescriptor oSocket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!oSocket) {
        printf("socket() failed: %d\n", errno);
        return kErrCannotStart;
    }
    if (!setSocketOption(oSocket.get(), SOL_SOCKET, SO_REUSEADDR, 1))
        return kErrCannotStart;

    const uint16_t wPort = bindPort(oSocket.get());
    if (wPort == 0) {
        LOG_ERROR("%s", m_bSetPort ? "Bind set port failed" : "Bind port failed.");
        return kErrNoFreePort;
    }
    LOG_INFO("LapiAlarmServerThread bind to port %d", wPort);
    if (listen(oSocket.get(), kBacklog) != 0) {
        LOG_ERROR("Listen port failed.");
        return kErrCannotStart;
    }
    m_oSocket = std::move(oSocket);
    m_iLapiAlarmReportPort = wPort;
    sm_pServing = this;
    return JThread::Start();
}

uint16_t CAlarmServerThreadLAPI_Old::bindPort(int fd) const
{
    const uint32_t udwFixed = m_iLapiAlarmReportPort;
    return m_bSetPort ? bindFirstFreePort(fd, udwFixed, udwFixed + 1)
                      : bindFirstFreePort(fd, gdwAlarmPortBegin, gdwAlarmPortEnd);
}

int CAlarmServerThreadLAPI_Old::ReleaseInstance()
{
    const int bReleased = CSingleThread::ReleaseInstance();
    m_pfVehicleInfoMsgCB = nullptr;
    m_pfGateAlarmMsgCB = m_pfLapiAlarmMsgCB_V3 = m_pfIOInputAlarmMsgCB = nullptr;
    return bReleased;
}

int CAlarmServerThreadLAPI_Old::setPort(int dwPort)
{
    CAlarmServerThreadLAPI_Old* pListener = PeekInstance();
    if (!pListener) {
        LOG_CRITICAL("%s", kNotStarted);
        return VELORAK_E_FAILED;
    }
    pListener->Stop();
    pListener->m_bSetPort = true;
    m_iLapiAlarmReportPort = dwPort;
    return pListener->Start() == 0 ? 0 : VELORAK_E_FAILED;
}

void CAlarmServerThreadLAPI_Old::forgetSender(const std::string& strAddress)
{
    CAlarmServerThreadLAPI_Old* pListener = sm_pServing;
    if (!pListener || sdkContext().findDeviceAt(strAddress))
        return;
    {
        const CWriteGuard oGuard(pListener->m_oForgetLock);
        pListener->m_lstForgotten.push_back({strAddress, CClock::now()});
    }
    eventfd_write(pListener->m_oForgetEvent.get(), 1);
}

int CAlarmServerThreadLAPI_Old::setVehicleInfoCallBack(VELORAK_VehiclePushMsgCallBack_PF pfnDispatch)
{
    m_pfVehicleInfoMsgCB = pfnDispatch;
    return 0;
}

int CAlarmServerThreadLAPI_Old::setGateAlarmCallBack(VELORAK_PushMsgCallBack_PF pfnDispatch)
{
    m_pfGateAlarmMsgCB = pfnDispatch;
    return 0;
}

int CAlarmServerThreadLAPI_Old::setLapiAlarmMsgCallBack_V30(VELORAK_PushMsgCallBack_PF pfnDispatch)
{
    m_pfLapiAlarmMsgCB_V3 = pfnDispatch;
    return 0;
}

int CAlarmServerThreadLAPI_Old::setIOInputAlarmCallBack(VELORAK_PushMsgCallBack_PF pfnDispatch)
{
    m_pfIOInputAlarmMsgCB = pfnDispatch;
    return 0;
}

void* CAlarmServerThreadLAPI_Old::Thread()
{
    SetName("AlarmserverLAPI");
    CPushLanes oLanes(m_stLimits);
    std::optional<CClock::time_point> tAcceptAgain;
    std::vector<pollfd> lstWatched;
    while (IsRunning()) {
        dropForgotten(oLanes);
        const bool bAccepting = !tAcceptAgain || CClock::now() >= *tAcceptAgain;
        const int fdListening = bAccepting ? m_oSocket.get() : -1;
        lstWatched.assign({{fdListening, POLLIN, 0}, {m_oForgetEvent.get(), POLLIN, 0}});
        oLanes.watch(lstWatched);
        std::optional<CClock::time_point> tDeadline = oLanes.nextDeadline();
        if (!bAccepting)
            tDeadline = std::min(tDeadline.value_or(*tAcceptAgain), *tAcceptAgain);
        if (!WaitEvents(lstWatched, tDeadline))
            break;

        const CClock::time_point tNow = CClock::now();
        oLanes.serve(lstWatched.data() + kWatchedAhead, tNow, [&](CPushReception& oPush) {
            if (oPush.size() > 0 && !oPush.isWhole())
                LOG_ERROR("Push of %s not whole after %zu bytes, left unanswered", oPush.sender().c_str(),
                          oPush.size());
            if (IsRunning() && oPush.isWhole())
                dispatch(oPush);
        });
        // Read before the list is, or a logout could be missed.
        if (eventfd_t uCount = 0; lstWatched[1].revents != 0)
            eventfd_read(m_oForgetEvent.get(), &uCount);
        if (lstWatched[0].revents != 0)
            tAcceptAgain = acceptAll(oLanes, tNow);
    }
    return nullptr;
}

void CAlarmServerThreadLAPI_Old::dropForgotten(CPushLanes& oLanes)
{
    std::vector<tagForgotten> lstForgotten;
    {
        const CWriteGuard oGuard(m_oForgetLock);
        lstForgotten.swap(m_lstForgotten);
    }
    // Only those that came before the logout, since a new login may have come since.
    for (const auto& [strAddress, tWhen] : lstForgotten)
        oLanes.drop(strAddress, tWhen);
}

std::optional<CClock::time_point> CAlarmServerThreadLAPI_Old::acceptAll(CPushLanes& oLanes,
                                                                        CClock::time_point tNow)
{
    const size_t uMostInAll = mostConnections();
    for (;;) {
        sockaddr_in stPeer = {};
        socklen_t uLength = sizeof stPeer;
        CDescriptor oConnection(accept4(m_oSocket.get(), reinterpret_cast<sockaddr*>(&stPeer), &uLength,
                                        SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!oConnection) {
            if (errno == EAGAIN || errno == ECONNABORTED || errno == EINTR)
                return std::nullopt;
            return tNow + kPauseAfterFailedAccept; // Out of descriptors, the socket stays readable.
        }
        // Nothing from a stranger could be delivered.
        std::string strSender = dottedText(stPeer.sin_addr);
        if (sdkContext().findDeviceAt(strSender))
            oLanes.add(std::move(oConnection), strSender, tNow, uMostInAll);
    }
}

// A path counts wherever it stands in the request. Devices expect no reply to an alarm.
void CAlarmServerThreadLAPI_Old::dispatch(CPushReception& oPush)
{
    char* pszText = oPush.text();
    const std::string& strSender = oPush.sender();
    // Of a device logged out while its push waited, or since: unanswered, it sends the push again. One whose
    // logout begins from now on waits for the record to be queued, and then for its delivery where that is
    // owed.
    const CPushSender oSender(strSender);
    if (!oSender)
        return;
    LOG_DEBUG("Push of %s whole, %zu bytes, userID : %p", strSender.c_str(), oPush.size(),
              static_cast<void*>(&*oSender));
    if (oSender.loggingOut())
        return;
    const VELORAK_VehiclePushMsgCallBack_PF pfnVehicle = m_pfVehicleInfoMsgCB;
    const VELORAK_PushMsgCallBack_PF pfnGate = m_pfGateAlarmMsgCB;
    const VELORAK_PushMsgCallBack_PF pfnAlarm = m_pfLapiAlarmMsgCB_V3;

    if (pfnVehicle && strstr(pszText, kStructurePath)) {
        dispatchAndReply(oPush, "Structure",
                         [&] { pfnVehicle(VELORAK_DATA_TYPE_STRUCTURE, strSender, 0, pszText); });
    } else if (pfnVehicle && strstr(pszText, kParkVehAlarmPath)) {
        LOG_INFO("%s", kParkVehAlarmPath);
        dispatchAndReply(oPush, "ParkVehAlarm",
                         [&] { pfnVehicle(VELORAK_DATA_TYPE_PARK_VEH_ALARM, strSender, 0, pszText); });
    } else if (pfnGate && strstr(pszText, kGateEventPath)) {
        dispatchAndReply(oPush, "CAlarmServerThreadLAPI_Old", [&] { pfnGate(strSender, 0, pszText); });
    } else if (pfnAlarm) {
        runGuarded("Alarm", [&] { pfnAlarm(strSender, 0, pszText); });
    }
}

} // namespace ns_QrnSDK
