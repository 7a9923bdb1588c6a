// Runs a program against a simulated camera, giving it the camera's address, port, user and password.
// A vehicle stands at the gate, and is reported again and again until either gate request opens it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/camera/pushing_camera.h"

namespace {

constexpr char kUsage[] =
    "usage: %s PROGRAM\n"
    "\n"
    "Runs PROGRAM against a simulated licence-plate camera on 127.0.0.1, and gives it four arguments: the\n"
    "camera's address (127.0.0.1), its port (a free one, taken at start), its user (admin) and its password\n"
    "(open-sesame). The camera asks for HTTP Digest with qop \"auth\".\n"
    "\n"
    "It answers the login, keep-alive and logout of a session, the public key, its basic information\n"
    "(firmware QMTR-G3301.1.0), event subscriptions with their renewal and cancellation, capture triggers,\n"
    "and both gate requests (POST /LAPI/V1.0/ParkingLots/Entrances/Lanes/0/GateControl and\n"
    "PUT /LAPI/V1.0/Intelligent/GateContrl?Open); anything else gets 404.\n"
    "\n"
    "A vehicle stands at its gate: every 100 ms it pushes plate AB123CD with a grey JPEG to every live\n"
    "subscription, until a gate request opens the gate (it then prints \"The camera opens its gate.\"). A\n"
    "capture trigger has it push a vehicle without a plate at once.\n"
    "\n"
    "When PROGRAM has ended, it lists the requests that it was asked, and exits with PROGRAM's status.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        printf(kUsage, argv[0]);
        return EXIT_SUCCESS;
    }
    if (argc != 2) {
        fprintf(stderr, kUsage, argv[0]);
        return EXIT_FAILURE;
    }

    std::atomic<bool> bGateOpen = false;
    sim::CPushingCamera oCamera("127.0.0.1");
    const auto openGate = [&](const sim::tagRequest&) {
        if (!bGateOpen.exchange(true)) {
            puts("The camera opens its gate.");
            fflush(stdout);
        }
        return sim::success();
    };
    oCamera.on("POST /LAPI/V1.0/ParkingLots/Entrances/Lanes/0/GateControl", openGate);
    oCamera.on("PUT /LAPI/V1.0/Intelligent/GateContrl?Open", openGate);
    sim::tagAuthenticator stAccount = oCamera.authenticator();
    std::string strAddress = oCamera.address();
    std::string strPort = std::to_string(oCamera.port());
    char* apszArguments[] = {
        argv[1], strAddress.data(), strPort.data(), stAccount.strUser.data(), stAccount.strPassword.data(),
        nullptr};

    pid_t hProgram = 0;
    if (posix_spawnp(&hProgram, argv[1], nullptr, nullptr, apszArguments, environ) != 0) {
        fprintf(stderr, "cannot run %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    int dwStatus = -1;
    while (waitpid(hProgram, &dwStatus, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!bGateOpen)
            oCamera.pushVehicle("AB123CD", sim::greyJpeg());
    }

    puts("The camera was asked:");
    for (const sim::tagRequest& stRequest : oCamera.takeRequests())
        printf("  %s\n", stRequest.line().c_str());
    return WIFEXITED(dwStatus) ? WEXITSTATUS(dwStatus) : EXIT_FAILURE;
}
