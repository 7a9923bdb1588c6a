#pragma once

#include "VELORAKSDK.h"
#include "core/device.h"
#include "tests/camera/camera.h"
#include "tests/support/helpers.h"

// What an exported call came to: 0 for TRUE or a handle, else the last error (and never 0).
int outcome(int bSucceeded);
int outcome(const void* lpHandle);

// With the camera's own account.
void* login(const sim::CCamera& oCamera);

// Each as "METHOD /target", followed by a blank and the body if there is one.
std::vector<std::string> takeWire(sim::CCamera& oCamera);
// The same without the bodies.
std::vector<std::string> takeLines(sim::CCamera& oCamera);

// An initialised library and a camera.
class CSdkTest : public testing::Test
{
protected:
    CSdkTest() { EXPECT_TRUE(VELORAK_Init()); }
    ~CSdkTest() override;

    // For a test that waits for a time-out.
    static void shortenTimeout();

    CLogCapture m_oLog;
    sim::CCamera m_oCamera;
};

// One row of a wire test: a call, the requests it must make, and the "Data" that each is answered with.
struct tagWireCase
{
    std::function<int()> fnCall;           // returns 0 or a code
    std::vector<std::string> lstRequests;  // as takeWire gives them
    std::vector<std::string> lstData = {}; // null where it ends early
};

// The same, logged in, and with the login's requests forgotten.
class CDeviceTest : public CSdkTest
{
protected:
    void SetUp() override;

    // For operations that no exported function calls.
    ns_QrnSDK::CVELORAKice& device() const { return *static_cast<ns_QrnSDK::CVELORAKice*>(m_lpUserID); }

    // Each call must succeed, and fail with the device's code when its first request is refused.
    void expectWire(const std::vector<tagWireCase>& lstCases);

    void* m_lpUserID = nullptr;
};
