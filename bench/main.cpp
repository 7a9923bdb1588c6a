// Prints one line per row, "name figure". It fails when the library does, and never for a figure.
// The library logs as it does by default, to a file in the current directory.
#include <malloc.h>

#include <cstdio>
#include <deque>

#include "VELORAKSDK.h"
#include "bench/baselines.h"
#include "bench/site.h"
#include "tests/camera/pushing_camera.h"

namespace bench {
namespace {

constexpr size_t kFleet = 256;

// VELORAK_GateControl over the same request on a bare libcurl handle.
double gate()
{
    CSite oSite;
    oSite.setDeviceCount(1);
    const auto command = [&] { require(VELORAK_GateControl(oSite.userID(0), 1), "VELORAK_GateControl"); };
    command();

    const std::string strRequest = oSite.lastRequest();
    const size_t uAt = strRequest.find("Authorization:");
    const std::string strAuthorization = strRequest.substr(uAt, strRequest.find('\r', uAt) - uAt);
    const std::string strUrl = "http://" + CSite::addressOf(0) + ":" + std::to_string(oSite.port()) +
                               "/LAPI/V1.0/ParkingLots/Entrances/Lanes/0/GateControl";
    const auto bare = [&] {
        require(barePost(strUrl, strAuthorization, R"({"Command":1})"), "the bare request");
    };
    bare();
    require(oSite.lastRequest() == strRequest, "comparing the two requests");

    return ratioInTurns(
        __func__, 3000, [&] { return microsecondsOf(command); }, [&] { return microsecondsOf(bare); });
}

// A vehicle with a 300 kB picture, over receiving, parsing and decoding the same bytes.
double push()
{
    CPushTimer oTimer(300'000);
    CSite oSite;
    oSite.setDeviceCount(1);
    std::vector<char> lstPicture(oTimer.requestSize());
    const CBareServer oBare(oTimer.requestSize(), [&](int, std::string_view svRequest) {
        oTimer.arrive(barePicture(svRequest.data(), lstPicture));
    });
    return ratioInTurns(
        __func__, 500, [&] { return oSite.push(0, oTimer); },
        [&] { return oTimer.push(CSite::addressOf(0), oBare.port()); });
}

// The time per byte of a 1.5 MB picture over that of a 150 kB one.
double growth()
{
    constexpr size_t kSmall = 150'000;
    constexpr size_t kFactor = 10;
    CPushTimer oLarge(kSmall * kFactor);
    CPushTimer oSmall(kSmall);
    CSite oSite;
    oSite.setDeviceCount(1);
    const double dRatio = ratioInTurns(
        __func__, 200, [&] { return oSite.push(0, oLarge); }, [&] { return oSite.push(0, oSmall); });
    return dRatio / kFactor;
}

// A small push from each of 256 devices, over as many from a lone one.
double fleet()
{
    CPushTimer oTimer(100);
    CSite oSite;
    const auto among = [&](size_t uDevices) {
        oSite.setDeviceCount(uDevices);
        std::vector<double> lstTimes(kFleet);
        for (size_t i = 0; i < lstTimes.size(); ++i)
            lstTimes[i] = oSite.push(i % uDevices, oTimer);
        return median(lstTimes);
    };
    return ratioInTurns(
        __func__, 21, [&] { return among(kFleet); }, [&] { return among(1); });
}

// The median delay, in milliseconds, of a small push from the given device while the first device trickles
// another push over a connection of its own.
double stalledMs(size_t uPusher)
{
    CPushTimer oTimer(100);
    CSite oSite;
    oSite.setDeviceCount(2);
    CTrickle oTrickle(CSite::addressOf(0), oSite.subscriberPort());
    std::vector<double> lstTimes(21);
    for (double& dTime : lstTimes) {
        oTrickle.awaitStall();
        dTime = oSite.push(uPusher, oTimer);
    }
    return median(lstTimes) / 1000;
}

struct tagFleetCost
{
    double dResidentKib;     // per login, with its share of all that the first one sets up
    double dAddressSpaceMib; // that all of them and VELORAK_Init add
};

// What 256 logins add.
tagFleetCost fleetCost()
{
    CSite oSite;
    const double dBefore = residentKib();
    oSite.setDeviceCount(kFleet);
    return {(residentKib() - dBefore) / kFleet,
            (addressSpaceKib() - oSite.addressSpaceKibBeforeInit()) / 1024};
}

// The memory, in KiB, that a connection holds once it has sent 100 bytes of a push. Counted as the allocator
// hands it out, since the address space grows only once the free memory that the process holds is used up.
double connectionKib()
{
    constexpr size_t kConnections = 64;
    CPushTimer oTimer(100);
    CSite oSite;
    oSite.setDeviceCount(2);
    oSite.push(1, oTimer); // for what the first push sets up
    const double dBefore = allocatedKib();

    const std::string strPush = sim::notification("Structure", sim::vehicleJson("STALLED", "picture"));
    std::deque<sim::CPushConnection> lstStalled;
    for (size_t i = 0; i < kConnections; ++i)
        require(lstStalled.emplace_back(CSite::addressOf(0), "127.0.0.1", oSite.subscriberPort())
                    .send(std::string_view(strPush).substr(0, 100)),
                "stalling a push");
    // Accepted after those, and read once they have been.
    oSite.push(1, oTimer);
    return (allocatedKib() - dBefore) / kConnections;
}

// VELORAK_Cleanup with 256 idle devices and every thread started.
double cleanupMs()
{
    std::vector<double> lstTimes(5);
    for (double& dTime : lstTimes) {
        CSite oSite;
        oSite.setDeviceCount(kFleet);
        oSite.startEveryThread();
        dTime = microsecondsOf([] { require(VELORAK_Cleanup(), "VELORAK_Cleanup"); });
    }
    return median(lstTimes) / 1000;
}

} // namespace
} // namespace bench

int main()
{
    // The process keeps a single allocation arena, so that none that a thread opens blurs the address space.
    mallopt(M_ARENA_MAX, 1);
    // First, while there is no freed memory for the devices to move into.
    const bench::tagFleetCost stFleet = bench::fleetCost();
    const std::pair<const char*, double> astRows[] = {
        {"gate", bench::gate()},
        {"push", bench::push()},
        {"growth", bench::growth()},
        {"fleet", bench::fleet()},
        {"stalled_lane_ms", bench::stalledMs(1)},
        {"own_stalled_ms", bench::stalledMs(0)},
        {"device_kib", stFleet.dResidentKib},
        {"vm_mib_256", stFleet.dAddressSpaceMib},
        {"vm_kib_conn", bench::connectionKib()},
        {"cleanup_ms", bench::cleanupMs()},
    };
    for (const auto& [pszName, dFigure] : astRows)
        printf("%s %.2f\n", pszName, dFigure);
}
