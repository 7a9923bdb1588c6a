/* Leaves with a device logged in and every thread of the library running. */
#include <stdlib.h>

#include <VELORAKSDK.h>

int main(int argc, char** argv)
{
    tagVELORAKDeviceInfo stDevice;
    if (argc != 5 || !VELORAK_Init())
        return EXIT_FAILURE;
    void* lpUserID = VELORAK_Login(argv[1], (int16_t)atoi(argv[2]), argv[3], argv[4], &stDevice);
    if (!VELORAK_SetVehicleInfoCallBack(lpUserID, NULL, NULL) ||
        !VELORAK_SetGateAlarmCallBack(lpUserID, NULL, NULL) ||
        !VELORAK_SetIOInputAlarmCallBack(lpUserID, NULL, NULL) || !VELORAK_SetReconnect(1, 0))
        return EXIT_FAILURE;
    return VELORAK_GateControl(lpUserID, 1) ? EXIT_SUCCESS : EXIT_FAILURE;
}
