// Runs a program against a simulated camera, giving it the camera's address, port, user and password.
// A vehicle stands at the gate, and is reported again and again until either gate request opens it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/camera/pushing_camera.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s program\n", argv[0]);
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
