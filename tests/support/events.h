// For tests of what devices push.
#pragma once

#include <mutex>

#include "tests/camera/pushing_camera.h"
#include "tests/camera/serial_port.h"
#include "tests/support/fixtures.h"

// What callbacks leave for the test's thread.
template <typename T>
class CInbox
{
public:
    void add(T item)
    {
        const std::lock_guard oLock(m_oMutex);
        m_lstItems.push_back(std::move(item));
    }
    std::vector<T> items() const
    {
        const std::lock_guard oLock(m_oMutex);
        return m_lstItems;
    }
    // Waits for that many, and takes all that there are.
    std::vector<T> take(size_t uCount)
    {
        EXPECT_TRUE(eventually([&] {
            const std::lock_guard oLock(m_oMutex);
            return m_lstItems.size() >= uCount;
        }));
        const std::lock_guard oLock(m_oMutex);
        return std::exchange(m_lstItems, {});
    }

private:
    mutable std::mutex m_oMutex; // guards m_lstItems
    std::vector<T> m_lstItems;
};

// A logged-in camera that pushes, and the plates that reach its vehicle callback.
class CLaneTest : public CSdkTest
{
protected:
    ~CLaneTest() override { VELORAK_Cleanup(); } // while the inbox is still there
    void SetUp() override;

    // A vehicle callback whose user pointer is a CInbox<std::string>.
    static void notePlate(void* lpUserID, tagVELORAKVehiclesInfo* pstVehicle, void* lpUserData);
    // Pushes one more vehicle, and returns the plates that arrived before it.
    std::vector<std::string> platesSoFar();

    sim::CPushingCamera m_oLane{"127.0.0.2"};
    void* m_lpUserID = nullptr;
    CInbox<std::string> m_oPlates;
};

// Has the camera's serial channel 1 send to the port, and starts it with the callback. Null when it fails.
void* startSerialChannel(sim::CCamera& oCamera, void* lpUserID, const sim::CSerialPort& oPort,
                         VELORAK_SerialDataCallBack_PF pfnOnData);
