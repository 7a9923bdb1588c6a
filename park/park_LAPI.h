#pragma once

#include "VELORAKSDK.h"
#include "core/LapiBase.h"

namespace ns_QrnSDK {

// The parking functions of a device. Each group of operations has a source file of its own.
class CPARKLAPI : public CLapiBase
{
public:
    // Gate and triggers
    int setGateControl(uint32_t udwCommand);
    int setLapiTrigger();
    int setLapiTriggerSubHttp();
    int setOPenSDKProgram(int32_t dwMode);

private:
    int trigger(const char* pszKind);
};

} // namespace ns_QrnSDK
