// From the listener to the report threads: whose push it is, whether it is wanted, and what it says.
#pragma once

#include <string>

#include "core/device_in_use.h"

namespace ns_QrnSDK {

// The device of the push that this thread dispatches, in use for as long as this lives: a logout that begins
// meanwhile waits until the push's record is queued, with the delivery that it owes. Empty when the sender is
// no logged-in device or its logout has begun; the push is then left unanswered, for the device to send
// again. The dispatch functions find the device here, as a logout takes it out of the map first.
class CPushSender
{
public:
    explicit CPushSender(const std::string& strAddress);
    ~CPushSender();
    CPushSender(const CPushSender&) = delete;
    CPushSender& operator=(const CPushSender&) = delete;

    explicit operator bool() const { return static_cast<bool>(m_oDevice); }
    CVELORAKice& operator*() const { return *m_oDevice; }
    // Whether a logout of the device has begun since, as from a log callback of this thread.
    bool loggingOut() const;

    // The device of the push that this thread dispatches, if it is at that address and, unless it is 0, that
    // port; else as the map has it.
    static CDeviceRef find(const std::string& strAddress, int dwPort = 0);
    // For a record whose callback nothing may follow after a logout; empty on any other thread.
    static CDeliveryOwed oweDelivery();

private:
    const std::string& m_strAddress;
    const CDeviceInUse m_oDevice;
    CPushSender* const m_pOuter;
};

// The vehicle callback of a device whose application asked for the flattened record; it delivers while the
// device is logged in, or its record owes the delivery.
void JsVehicleAlarmMessCallBack(void* lpUserID, tagVELORAKVehiclesInfo* pstVehicleInfo, void* lpUserData);

// The listener's dispatch functions.
void VehicleInfo_MsgCallBack_PF(int dwDataType, const std::string& strSender, int dwPort, char* pszBuf);
void Gate_AlarmMsgCallBack_PF(const std::string& strSender, int dwPort, char* pszBuf);
void AlarmMsgCallBack_PF_LAPI_V30(const std::string& strSender, int dwPort, char* pszBuf);

// The device at that address and, unless it is 0, that port; or null.
CDeviceRef CheckDeviceHandle(const std::string& strAddress, int dwPort);
void HandleLAPIEvent(CVELORAKice* pDevice, char* pszBuf);

// Each routes its kind of push and starts the threads that it passes through. 0 or
// VELORAK_E_THREAD_NOT_STARTED, after a log line that begins with pszCaller where there is one.
int openVehicleRoad(const char* pszCaller);
int openGateRoad();
int openAlarmRoad();

} // namespace ns_QrnSDK
