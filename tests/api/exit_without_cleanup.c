/* Leaves with a device logged in and every thread of the library running. */
#include <stdlib.h>

#include <VELORAKSDK.h>

int main(int argc, char** argv)
{
    tagVELORAKDeviceInfo stDevice;
    if (argc != 5 || !VELORAK_Init())
        return EXIT_FAILURE;
    void* lpUserID = VELORAK_Login(argv[1], (int16_t)atoi(argv[2]), argv[3], argv[4], &stDevice);
    return VELORAK_GateControl(lpUserID, 1) ? EXIT_SUCCESS : EXIT_FAILURE;
}
