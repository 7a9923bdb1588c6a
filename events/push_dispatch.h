// From the listener to the report threads: whose push it is, whether it is wanted, and what it says.
#pragma once

#include <string>

#include "core/device.h"

namespace ns_QrnSDK {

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
