// A search and an address change that run short of memory at each of their allocations in turn: each failure
// is told as such, and with memory back the same call works.
#include "tests/discovery/network.h"
#include "tests/support/failing_allocation.h"

using namespace testing;

namespace {

using DiscoveryShortOfMemory = CLanesTest;

const tagVELORAKModifyDevAddrInfo kChange = {"user",          "pw",   "10.1.0.50", "10.1.0.254",
                                             "255.255.255.0", "SN-1", "ID-1"};

// A call, and what it finds with memory back.
struct tagDiscoveryCase
{
    const char* pszName;
    std::function<int()> fnCall; // returns 0 or a code
};

TEST_F(DiscoveryShortOfMemory, FailureIsToldAsSuch)
{
    m_oLane1->onHeard([&](const tagHeard& stHeard) {
        if (stHeard.strOutline.find("SetDeviceAddrReq") == std::string::npos)
            m_oLane1->reply(stHeard, envelope(relatesTo(stHeard.messageID()),
                                              "<d:ProbeMatches>" + probeMatch(kOnvif + "/name/lane1") +
                                                  "</d:ProbeMatches>"));
        else
            m_oLane1->reply(stHeard, addressAnswer("SN-1", "256"));
    });
    const tagDiscoveryCase astCases[] = {
        {"search", [] { return outcome(VELORAK_Discovery("10.1.0.2", "10.1.0.2")); }},
        {"broadcast", [] { return outcome(VELORAK_Discovery("0.0.0.0", "0.0.0.0")); }},
        {"address change", [] { return outcome(VELORAK_ModifyDeviceAddr(&kChange)); }},
    };
    for (const tagDiscoveryCase& stCase : astCases) {
        SCOPED_TRACE(stCase.pszName);
        int dwOutcome = 0;
        const size_t uPoints = sweepAllocations([&] { dwOutcome = stCase.fnCall(); },
                                                [&](bool) {
                                                    if (dwOutcome != 0) {
                                                        EXPECT_EQ(dwOutcome, VELORAK_E_ALLOC_FAILED);
                                                    }
                                                    ASSERT_EQ(stCase.fnCall(), 0);
                                                    m_oLane1->take(1);
                                                });
        EXPECT_GT(uPoints, 1U);
        std::cout << stCase.pszName << ": " << uPoints << " allocations\n";
    }
    EXPECT_THAT(takeFound(1), Contains("lane1 at 10.1.0.2"));
}

} // namespace
