/* Logs in to a camera and opens its gate. */
#include <stdio.h>
#include <stdlib.h>

#include <VELORAKSDK.h>

enum
{
    OPEN_GATE = 1
};

static int fail(const char* pszStep)
{
    fprintf(stderr, "%s failed with error %d\n", pszStep, VELORAK_GetLastError());
    return EXIT_FAILURE;
}

static int runLane(void* lpUserID)
{
    if (!VELORAK_GateControl(lpUserID, OPEN_GATE))
        return fail("Opening the gate");
    puts("Gate opened");
    return EXIT_SUCCESS;
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s address port user password\n", argv[0]);
        return EXIT_FAILURE;
    }
    if (!VELORAK_Init())
        return fail("Initialisation");

    int dwResult;
    tagVELORAKDeviceInfo stDevice;
    void* lpUserID = VELORAK_Login(argv[1], (int16_t)atoi(argv[2]), argv[3], argv[4], &stDevice);
    if (lpUserID) {
        printf("Logged in to %s:%s\n", argv[1], argv[2]);
        dwResult = runLane(lpUserID);
        VELORAK_Logout(lpUserID);
    } else {
        dwResult = fail("Login");
    }
    VELORAK_Cleanup();
    return dwResult;
}
