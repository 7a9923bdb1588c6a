// Runs a program against a simulated camera, giving it the camera's address, port, user and password.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/camera/camera.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s program\n", argv[0]);
        return EXIT_FAILURE;
    }

    sim::CCamera oCamera;
    sim::tagAuthenticator stAccount = oCamera.authenticator();
    std::string strAddress = oCamera.address();
    std::string strPort = std::to_string(oCamera.port());
    char* apszArguments[] = {
        argv[1], strAddress.data(), strPort.data(), stAccount.strUser.data(), stAccount.strPassword.data(),
        nullptr};

    pid_t hProgram = 0;
    int dwStatus = 0;
    if (posix_spawnp(&hProgram, argv[1], nullptr, nullptr, apszArguments, environ) != 0 ||
        waitpid(hProgram, &dwStatus, 0) < 0) {
        fprintf(stderr, "cannot run %s\n", argv[1]);
        return EXIT_FAILURE;
    }

    puts("The camera was asked:");
    for (const sim::tagRequest& stRequest : oCamera.takeRequests())
        printf("  %s\n", stRequest.line().c_str());
    return WIFEXITED(dwStatus) ? WEXITSTATUS(dwStatus) : EXIT_FAILURE;
}
