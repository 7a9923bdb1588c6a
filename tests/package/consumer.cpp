// Logs in through a function that has C++ linkage.
#include <cstdio>
#include <cstdlib>

#include <VELORAKSDK.h>

int main(int argc, char** argv)
{
    if (argc != 5 || !VELORAK_Init())
        return EXIT_FAILURE;

    tagstVELORAKDeviceLoginInfo stLogin = {};
    snprintf(stLogin.szIPAddr, sizeof stLogin.szIPAddr, "%s", argv[1]);
    stLogin.dwPort = atoi(argv[2]);
    snprintf(stLogin.szUserName, sizeof stLogin.szUserName, "%s", argv[3]);
    snprintf(stLogin.szPassword, sizeof stLogin.szPassword, "%s", argv[4]);
    stLogin.dwLoginProto = VELORAK_LOGIN_PROTO_LAPI;
    tagstVELORAKSELogInfo stLockout = {};

    void* lpUserID = VELORAK_Login_V30(&stLogin, &stLockout);
    return VELORAK_GateControl(lpUserID, 1) && VELORAK_Logout(lpUserID) && VELORAK_Cleanup() ? EXIT_SUCCESS
                                                                                             : EXIT_FAILURE;
}
