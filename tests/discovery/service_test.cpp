#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <future>
#include <thread>

#include "base/sockets.h"
#include "tests/discovery/network.h"

using namespace ns_QrnSDK;
using namespace std::chrono_literals;
using namespace testing;

namespace {

using DiscoveryService = CLanesTest;

constexpr uint32_t kDevice = 0x0A010002;

// Empty when the port is taken. It would share the port with a socket that lets it.
CDescriptor occupy(uint16_t wPort)
{
    CDescriptor oSocket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    setSocketOption(oSocket.get(), SOL_SOCKET, SO_REUSEADDR, 1);
    return bindFirstFreePort(oSocket.get(), wPort, wPort + 1) ? std::move(oSocket) : CDescriptor();
}

TEST_F(DiscoveryService, EachEngineHoldsAFreePortOfItsOwn)
{
    Discovery_Uninit();
    const CDescriptor oTaken = occupy(4000);
    Discovery_SetListenPort(4000);
    ASSERT_EQ(Discovery_Init(), 0);
    Discovery_SetListenPort(5000);
    ASSERT_EQ(Discovery_Init(), 0);

    ASSERT_EQ(Discovery_SendProbe(kDevice, kDevice), 0);
    EXPECT_THAT(routesOf(m_oLane1->take(1)), ElementsAre("10.1.0.1:4001 > 10.1.0.2"));
    EXPECT_FALSE(occupy(4001));
    EXPECT_FALSE(occupy(4002));
    EXPECT_TRUE(occupy(5000));
}

TEST_F(DiscoveryService, WorksWhenAllItsPortsAreTaken)
{
    Discovery_Uninit();
    std::vector<CDescriptor> lstTaken;
    for (uint16_t wPort = 3705; wPort < 3805; ++wPort)
        lstTaken.push_back(occupy(wPort));
    ASSERT_EQ(Discovery_Init(), 0);

    m_oLane1->onHeard([&](const tagHeard& stHeard) { m_oLane1->reply(stHeard, addressAnswer("", "256")); });
    const tagDiscoveryDevAddrInfo stRecord = {};
    EXPECT_EQ(Discovery_ModifyDeviceAddr(&stRecord), 0);
}

TEST_F(DiscoveryService, RunsWithoutTheLibraryAndLeavesNothingBehind)
{
    ASSERT_TRUE(VELORAK_Cleanup());
    const size_t uThreads = threadCount();
    const size_t uDescriptors = descriptorCount();
    const tagDiscoveryDevAddrInfo stRecord = {};
    EXPECT_EQ(Discovery_SendProbe(0, 0), -1);
    EXPECT_EQ(Discovery_SendProbeByNIC(nullptr, 0, 0), -1);
    EXPECT_EQ(Discovery_SetCallBack(nullptr, nullptr), -1);
    EXPECT_EQ(Discovery_ModifyDeviceAddr(&stRecord), -1);
    EXPECT_EQ(Discovery_GetFdSize(), 1024);

    // Listeners that waited out a three-second receive would run into the test's time limit.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(Discovery_Init(), 0);
        ASSERT_EQ(Discovery_SendProbe(kDevice, kDevice), 0);
        ASSERT_THAT(routesOf(m_oLane1->take(1)), ElementsAre("10.1.0.1:3705 > 10.1.0.2"));
        Discovery_Uninit();
    }
    EXPECT_EQ(descriptorCount(), uDescriptors);
    EXPECT_TRUE(eventually([&] { return threadCount() <= uThreads; }));
}

// Discovery_Init while the open-file limit is lowered to uLimit, which it is not afterwards.
void initWithFileLimit(rlim_t uLimit)
{
    rlimit stLimit = {};
    getrlimit(RLIMIT_NOFILE, &stLimit);
    const rlimit stLowered = {uLimit, stLimit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &stLowered), 0);
    EXPECT_EQ(Discovery_Init(), 0);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &stLimit), 0);
}

TEST_F(DiscoveryService, ReadsTheOpenFileLimit)
{
    initWithFileLimit(777);
    EXPECT_EQ(Discovery_GetFdSize(), 777);
}

TEST_F(DiscoveryService, DescriptorsBeyondTheLimitReadAtStartWork)
{
    ASSERT_NO_FATAL_FAILURE(initWithFileLimit(64));
    ASSERT_EQ(Discovery_GetFdSize(), 64);

    // The lowest free descriptor, which the next socket takes, is now above the limit that was read.
    std::vector<CDescriptor> lstHeld;
    while (lstHeld.empty() || lstHeld.back().get() < 100)
        lstHeld.emplace_back(open("/dev/null", O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(Discovery_SendProbe(kDevice, kDevice), 0);
    EXPECT_THAT(routesOf(m_oLane1->take(1)), ElementsAre("10.1.0.1:3705 > 10.1.0.2"));

    m_oLane1->onHeard([&](const tagHeard& stHeard) { m_oLane1->reply(stHeard, addressAnswer("", "256")); });
    const tagDiscoveryDevAddrInfo stRecord = {};
    EXPECT_EQ(Discovery_ModifyDeviceAddr(&stRecord), 0);
}

// Runs fnWork on a thread of its own on which no socket can be made, as in a process out of descriptors. The
// library's other threads, and the sanitizers' runtime on every thread, still open files: taking descriptors
// from the whole process would make them fail by chance.
void withoutSockets(const std::function<void()>& fnWork)
{
    std::thread([&] {
        // It looks at the number of the call alone: this thread makes no call of another architecture.
        sock_filter astFilter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EMFILE),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog stProgram = {std::size(astFilter), astFilter};
        ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
        ASSERT_EQ(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &stProgram), 0);
        fnWork();
    }).join();
}

TEST_F(DiscoveryService, SearchWithoutASocketIsAFailure)
{
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.2", "10.1.0.2"));
    m_oLane1->take(1);
    withoutSockets([] {
        EXPECT_EQ(Discovery_SendProbe(kDevice, kDevice), -1);
        EXPECT_EQ(Discovery_SendProbe(0, 0), -1);
    });
}

TEST_F(DiscoveryService, CallbackMayUseTheServiceAndEndIt)
{
    m_oLane1->onHeard([&](const tagHeard& stHeard) {
        m_oLane1->reply(stHeard, addressAnswer("", "256"));
        m_oLane1->reply(stHeard,
                        probeMatches(stHeard.messageID(), probeMatch("first") + probeMatch("second")));
    });
    std::atomic<int> dwCalls = 0;
    const auto pfnEnd = [](tagVELORAKDiscoveryDevInfo*, void* pCalls) {
        const tagDiscoveryDevAddrInfo stRecord = {};
        EXPECT_EQ(Discovery_ModifyDeviceAddr(&stRecord), 0);
        EXPECT_FALSE(VELORAK_Cleanup());
        Discovery_Uninit();
        EXPECT_EQ(Discovery_SendProbe(0, 0), -1);
        EXPECT_EQ(Discovery_Init(), 0);
        Discovery_Uninit();
        ++*static_cast<std::atomic<int>*>(pCalls);
        throw std::runtime_error("from the application");
    };
    ASSERT_EQ(Discovery_SetCallBack(pfnEnd, &dwCalls), 0);
    Discovery_SendProbe(kDevice, kDevice);
    ASSERT_TRUE(eventually([&] { return dwCalls > 0; }));

    ASSERT_EQ(Discovery_Init(), 0);
    EXPECT_EQ(dwCalls, 1);
    m_oLane1->take(2);
    ASSERT_EQ(Discovery_SendProbe(kDevice, kDevice), 0);
    EXPECT_THAT(routesOf(m_oLane1->take(1)), ElementsAre("10.1.0.1:3705 > 10.1.0.2"));
}

TEST_F(DiscoveryService, CleanupWaitsForTheCallback)
{
    std::atomic<int> dwStage = 0;
    const auto pfnLinger = [](tagVELORAKDiscoveryDevInfo*, void* pStage) {
        ++*static_cast<std::atomic<int>*>(pStage);
        EXPECT_TRUE(eventually([] { return Discovery_SendProbe(2, 1) == -1; }));
        ++*static_cast<std::atomic<int>*>(pStage);
    };
    m_oLane1->answerProbes();
    ASSERT_TRUE(VELORAK_SetDiscoveryCallBack(pfnLinger, &dwStage));
    ASSERT_TRUE(VELORAK_Discovery("10.1.0.2", "10.1.0.2"));
    EXPECT_TRUE(eventually([&] { return dwStage == 1; }));
    ASSERT_TRUE(VELORAK_Cleanup());
    EXPECT_EQ(dwStage, 2);
}

TEST_F(DiscoveryService, AnyThreadMayCallAnything)
{
    m_oLane1->answerProbes();
    const auto fnWork = [] {
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(Discovery_Init(), 0);
            Discovery_SetCallBack([](tagVELORAKDiscoveryDevInfo*, void*) { Discovery_Uninit(); }, nullptr);
            Discovery_SetListenAddr(i % 2 ? "set" : "");
            Discovery_SendProbeByNIC("lane1", 0, 0);
            Discovery_SendProbe(kDevice, kDevice);
            Discovery_Uninit();
        }
    };
    std::future<void> aoThreads[4];
    for (std::future<void>& oThread : aoThreads)
        oThread = std::async(std::launch::async, fnWork);
}

TEST(DiscoveryLog, BridgeLogsTheTextAsItIs)
{
    const CLogCapture oLog;
    DISCOVERY_WRITE_LOG_CALLBACK(4, 1, 0, "theirs.c", 7, "100%s%n");
    DISCOVERY_WRITE_LOG_CALLBACK(2, 1, 0, nullptr, 7, nullptr);
    EXPECT_EQ(oLog.text(), "4 theirs.c: 100%s%n\n2 : \n");

    EXPECT_EQ(Discovery_SetWriteLogCB([](int, int, int, const char*, int, const char*) { return 0; }), 0);
    DISCOVERY_WRITE_LOG_CALLBACK(4, 1, 0, "theirs.c", 7, "elsewhere");
    EXPECT_FALSE(oLog.has("elsewhere"));
}

} // namespace
