#include "tests/discovery/network.h"

#include <sched.h>

#include <thread>

#include "base/sockets.h"
#include "base/text.h"

using namespace ns_QrnSDK;

namespace {

// In the namespace of the calling thread.
void shell(const std::string& strCommand)
{
    if (system(strCommand.c_str()) != 0)
        throw std::runtime_error(strCommand);
}

template <typename T>
std::vector<T> takeAtLeast(size_t uCount, std::mutex& oMutex, std::vector<T>& lstItems)
{
    EXPECT_TRUE(eventually([&] {
        const std::lock_guard oLock(oMutex);
        return lstItems.size() >= uCount;
    }));
    const std::lock_guard oLock(oMutex);
    return std::exchange(lstItems, {});
}

} // namespace

CLane::CLane(int dwNumber) : m_strName("lane" + std::to_string(dwNumber))
{
    // The socket keeps the namespace alive after the thread that made it has gone.
    std::thread([&] {
        if (unshare(CLONE_NEWNET) != 0)
            throw std::system_error(errno, std::generic_category(), "unshare");
        shell(formatText("ip link add device type veth peer name lane%d netns %d && ip link set lo up && "
                         "ip address add 10.%d.0.2/16 dev device && ip link set device up && "
                         "ip route add local 10.%d.0.64/26 dev lo && ip route add default dev device",
                         dwNumber, getpid(), dwNumber, dwNumber));
        m_oSocket.reset(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    }).join();
    // A link drops what it is given until the kernel has seen its carrier.
    shell(formatText("ip address add 10.%d.0.1/16 dev lane%d && ip link set lane%d up && "
                     "until ip link show lane%d | grep -q 'state UP'; do sleep 0.01; done",
                     dwNumber, dwNumber, dwNumber, dwNumber));

    setSocketOption(m_oSocket.get(), SOL_SOCKET, SO_BROADCAST, 1);
    setSocketOption(m_oSocket.get(), IPPROTO_IP, IP_PKTINFO, 1);
    EXPECT_EQ(bindFirstFreePort(m_oSocket.get(), 3702, 3703), 3702);
    Start();
}

CLane::~CLane()
{
    Stop();
    EXPECT_EQ(system(("ip link delete " + m_strName).c_str()), 0);
}

void* CLane::Thread()
{
    while (WaitReadable(m_oSocket.get())) {
        std::string strDatagram(65536, '\0');
        tagHeard stHeard = {};
        iovec stData = {strDatagram.data(), strDatagram.size()};
        alignas(cmsghdr) char abyControl[CMSG_SPACE(sizeof(in_pktinfo))] = {};
        msghdr stMessage = {&stHeard.stSender, sizeof stHeard.stSender, &stData, 1,
                            abyControl,        sizeof abyControl};
        strDatagram.resize(recvmsg(m_oSocket.get(), &stMessage, 0));
        if (ntohs(stHeard.stSender.sin_port) == 3702)
            continue; // its own broadcast

        in_pktinfo stInfo;
        memcpy(&stInfo, abyControl + CMSG_LEN(0), sizeof stInfo);
        stHeard.strRoute = formatText("%s:%d > %s", dottedText(stHeard.stSender.sin_addr).c_str(),
                                      ntohs(stHeard.stSender.sin_port), dottedText(stInfo.ipi_addr).c_str());
        stHeard.strOutline = outline(strDatagram);
        stHeard.tWhen = CClock::now();
        {
            const std::lock_guard oLock(m_oMutex);
            m_lstHeard.push_back(stHeard);
        }
        if (const auto fnAnswer = m_fnAnswer.load())
            fnAnswer(stHeard);
    }
    return nullptr;
}

void CLane::answerProbes()
{
    onHeard([this](const tagHeard& stHeard) {
        reply(stHeard, probeMatches(stHeard.messageID(), probeMatch(kOnvif + "/name/" + m_strName)));
    });
}

void CLane::reply(const tagHeard& stTo, const std::string& strDatagram) const
{
    EXPECT_GE(sendto(m_oSocket.get(), strDatagram.data(), strDatagram.size(), 0,
                     reinterpret_cast<const sockaddr*>(&stTo.stSender), sizeof stTo.stSender),
              0);
}

void CLane::replyByBroadcast(const tagHeard& stTo, const std::string& strDatagram) const
{
    tagHeard stEveryone = stTo;
    stEveryone.stSender.sin_addr.s_addr = INADDR_BROADCAST;
    reply(stEveryone, strDatagram);
}

std::vector<tagHeard> CLane::take(size_t uCount)
{
    return takeAtLeast(uCount, m_oMutex, m_lstHeard);
}

std::vector<std::string> routesOf(const std::vector<tagHeard>& lstHeard)
{
    std::vector<std::string> lstRoutes;
    for (const tagHeard& stHeard : lstHeard)
        lstRoutes.push_back(stHeard.strRoute);
    return lstRoutes;
}

std::string request(const std::string& strMessageID, const std::string& strAction, const std::string& strBody)
{
    return "s:Envelope(s:Header(a:MessageID(" + strMessageID +
           ")a:To[s:mustUnderstand=true](urn:schemas-xmlsoap-org:ws:2005:04:discovery)"
           "a:Action[s:mustUnderstand=true](" +
           kDiscovery + "/" + strAction + "))s:Body(" + strBody + "))";
}

void CLanesTest::SetUp()
{
    REQUIRE_OWN_NETWORK();
    m_oLane1.emplace(1);
    m_oLane2.emplace(2);
    ASSERT_TRUE(VELORAK_Init());
    const auto pfnKeep = [](tagVELORAKDiscoveryDevInfo* pstInfo, void* pThis) {
        auto& oTest = *static_cast<CLanesTest*>(pThis);
        const std::lock_guard oLock(oTest.m_oMutex);
        oTest.m_lstFound.push_back(textOf(pstInfo->szDevName) + " at " + pstInfo->szIPv4Address);
    };
    ASSERT_TRUE(VELORAK_SetDiscoveryCallBack(pfnKeep, this));
}

void CLanesTest::TearDown()
{
    Discovery_SendProbe(2, 1); // An empty range, which lifts the interface filter.
    Discovery_SetListenAddr(nullptr);
    Discovery_SetListenPort(3705);
    VELORAK_Cleanup();
}

std::vector<std::string> CLanesTest::takeFound(size_t uCount)
{
    return takeAtLeast(uCount, m_oMutex, m_lstFound);
}
