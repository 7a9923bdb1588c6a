#pragma once

#include "base/single_thread.h"
#include "core/device_set.h"

namespace ns_QrnSDK {

// On request, has its devices subscribe afresh. The library starts it, but gives it no device and no request.
class CReSubScribeThread final : public JThread, public CSingleThread<CReSubScribeThread>, public CDeviceSet
{
public:
    static constexpr char kNotStarted[] = "ReSubScribe thread not start";
    static constexpr char kNotClosed[] = "ReSubScribe thread not close";

    CReSubScribeThread() : CDeviceSet("The SubScribe device is exit", "The SubScribe device is not exit") {}
    ~CReSubScribeThread() override { Stop(); }

    // For the devices whose getNetWorkModeClient is dwKind, which is 0 or 1.
    void setReSubScribePort(int dwKind);

private:
    void* Thread() override;
    void resubscribe(int dwKind);

    std::atomic<bool> m_abRequested[2] = {};
};

} // namespace ns_QrnSDK
