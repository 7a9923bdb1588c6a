#pragma once

#include <atomic>
#include <string>

#include "base/single_thread.h"
#include "base/socket_thread.h"
#include "events/push_lanes.h"

namespace ns_QrnSDK {

// They run on the listener's thread. The port is 0; the text is the whole request, and lives for the call.
using VELORAK_VehiclePushMsgCallBack_PF = void (*)(int dwDataType, const std::string& strSender, int dwPort,
                                                   char* pszBuf);
using VELORAK_PushMsgCallBack_PF = void (*)(const std::string& strSender, int dwPort, char* pszBuf);

// The push listener: reads the logged-in devices' requests side by side (see CPushLanes), and hands each to
// the dispatch function of its kind, on its one thread. It holds at most a quarter of the descriptors that
// the process may open, its own included, so that the rest of the process keeps the others.
class CAlarmServerThreadLAPI_Old : public CSocketThread, public CSingleThread<CAlarmServerThreadLAPI_Old>
{
public:
    static constexpr char kNotStarted[] = "LapiAlarmServerThread not start";
    static constexpr char kNotClosed[] = "Alarm Server thread not close";
    static constexpr size_t kBufferSize = CPushReception::kBufferSize;

    // A connection holds a descriptor, so a request may be silent, and take in all, only so long.
    explicit CAlarmServerThreadLAPI_Old(CClock::duration tSilenceLimit = std::chrono::seconds(5),
                                        CClock::duration tRequestLimit = std::chrono::seconds(30));
    ~CAlarmServerThreadLAPI_Old() override;

    // Listens before it returns, so that the port is known by the first subscription.
    int Start();
    // Also forgets the dispatch functions.
    static int ReleaseInstance();
    // Moves the listener to the given port. 0 or -1.
    static int setPort(int dwPort);
    // For a logout: closes at once, unanswered, the connections from the address, unless another logged-in
    // device has it.
    static void forgetSender(const std::string& strAddress);

    static int setVehicleInfoCallBack(VELORAK_VehiclePushMsgCallBack_PF pfnDispatch);
    static int setGateAlarmCallBack(VELORAK_PushMsgCallBack_PF pfnDispatch);
    static int setLapiAlarmMsgCallBack_V30(VELORAK_PushMsgCallBack_PF pfnDispatch);
    // No request is routed to it: input alarms come as device alarms.
    static int setIOInputAlarmCallBack(VELORAK_PushMsgCallBack_PF pfnDispatch);

    // What devices are told to push to; 0 without a listener.
    static inline std::atomic<int> m_iLapiAlarmReportPort = 0;

private:
    void* Thread() override;
    uint16_t bindPort(int fd) const;
    // Returns when to try again after a failure, or nothing.
    std::optional<CClock::time_point> acceptAll(CPushLanes& oLanes, CClock::time_point tNow);
    void dropForgotten(CPushLanes& oLanes);
    void dispatch(CPushReception& oPush);

    struct tagForgotten
    {
        std::string strAddress;
        CClock::time_point tWhen;
    };

    // The one whose thread started last, which a logout reaches.
    static inline std::atomic<CAlarmServerThreadLAPI_Old*> sm_pServing = nullptr;

    static inline std::atomic<VELORAK_VehiclePushMsgCallBack_PF> m_pfVehicleInfoMsgCB = nullptr;
    static inline std::atomic<VELORAK_PushMsgCallBack_PF> m_pfGateAlarmMsgCB = nullptr;
    static inline std::atomic<VELORAK_PushMsgCallBack_PF> m_pfLapiAlarmMsgCB_V3 = nullptr;
    static inline std::atomic<VELORAK_PushMsgCallBack_PF> m_pfIOInputAlarmMsgCB = nullptr;

    const tagPushLimits m_stLimits;
    bool m_bSetPort = false;
    CDescriptor m_oSocket;
    CDescriptor m_oForgetEvent; // wakes the thread for m_lstForgotten

    CRWLock m_oForgetLock; // guards m_lstForgotten; taken alone
    std::vector<tagForgotten> m_lstForgotten;
};

} // namespace ns_QrnSDK
