// What follows the loss of a device: the application's notice, the new login, and the notice of that.
#pragma once

#include "velorak/reconnect.h"

namespace ns_QrnSDK {

// Where the notices go from now on, including those already on their way.
void setExceptionListener(VELORAK_ExceptionCallBack_PF pfnCall, void* lpUserData);

// The exception report thread's callback.
void cbParkExceptionCallBack(void* lpUserID, int32_t dwType, void* lpReserved, void* lpUserData,
                             tagstVELORAKExceptionOutputInfo* pstInfo);

// The reconnect thread's callback, and its login. 1 when the device is back or has been logged out, else 0.
int DeviceReconnectMsgCallBack(void* lpUserID, void* lpUserData);
int Reconnect_login(void* lpUserID);

} // namespace ns_QrnSDK
