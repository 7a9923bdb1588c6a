/* Leaves with a device logged in and every thread of the library running, one of them inside a callback. */
#define _POSIX_C_SOURCE 200809L

#include <glob.h>
#include <semaphore.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <VELORAKSDK.h>

/* Posted by onVehicle and waited for at the end of main, so the process does not begin to exit
   before a library thread is inside the callback. */
static sem_t s_oInCallBack;

static void rest(void)
{
    const struct timespec stMillisecond = {0, 1000000};
    nanosleep(&stMillisecond, NULL);
}

/* Goes on using the library, and its log, while the process runs its exit handlers. */
static void onVehicle(void* lpUserID, tagVELORAKVehiclesInfo* pstVehicle, void* lpUserData)
{
    (void)pstVehicle, (void)lpUserData;
    sem_post(&s_oInCallBack);
    /* Never returns, so the thread that delivered the vehicle stays in library calls while main
       returns. Each turn registers the same callback again. */
    for (;;)
        VELORAK_SetVehicleInfoCallBack(lpUserID, onVehicle, NULL);
}

static void onGate(void* lpUserID, tagVELORAKGateAlarmInfo* pstAlarm, void* lpUserData)
{
    (void)lpUserID, (void)pstAlarm, (void)lpUserData;
}

static void onInput(void* lpUserID, tagVELORAKIOInPutAlarmInfo* pstAlarm, void* lpUserData)
{
    (void)lpUserID, (void)pstAlarm, (void)lpUserData;
}

/* Looks through the names of this process's threads as /proc gives them. Linux keeps at most 15
   characters of a name, so the comparison stops there too: "CVehicleInfoReportThread" is found as
   "CVehicleInfoRep". */
static int hasThread(const char* pszName)
{
    glob_t stFiles;
    int bFound = 0;
    if (glob("/proc/self/task/*/comm", 0, NULL, &stFiles) != 0)
        return 0;
    for (size_t i = 0; i < stFiles.gl_pathc && !bFound; ++i) {
        char szName[16];
        FILE* pFile = fopen(stFiles.gl_pathv[i], "r");
        /* A thread may end between the listing and the open, and its file is gone then, so this
           one is passed over. */
        if (!pFile)
            continue;
        bFound = fscanf(pFile, "%15s", szName) == 1 && strncmp(szName, pszName, sizeof szName - 1) == 0;
        fclose(pFile);
    }
    globfree(&stFiles);
    return bFound;
}

/* A thread names itself once it runs. */
static int awaitThread(const char* pszName)
{
    /* Each name has 30 seconds of its own, and the list of threads is read again about every
       millisecond. */
    for (const time_t tLimit = time(NULL) + 30; time(NULL) < tLimit; rest())
        if (hasThread(pszName))
            return 1;
    fprintf(stderr, "no thread %s\n", pszName);
    return 0;
}

int main(int argc, char** argv)
{
    static const char* const apszThreads[] = {"CKeepAliveThread",
                                              "CParkApiThread",
                                              "TransChanel",
                                              "Discovery",
                                              "AlarmserverLAPI",
                                              "CVehicleInfoReportThread",
                                              "CConflagrationAlarmReportThread",
                                              "AlarmrepLAPI",
                                              "ReSubScribe",
                                              "ExceptionReport",
                                              "DeviceReconnect"};

    tagVELORAKDeviceInfo stDevice;
    if (argc != 5 || sem_init(&s_oInCallBack, 0, 0) != 0 || !VELORAK_Init())
        return EXIT_FAILURE;
    /* A port above 32767 turns negative in the cast: 50080 is passed as -15456. */
    void* lpUserID = VELORAK_Login(argv[1], (int16_t)atoi(argv[2]), argv[3], argv[4], &stDevice);
    if (!VELORAK_SetGateAlarmCallBack(lpUserID, onGate, NULL) ||
        !VELORAK_SetIOInputAlarmCallBack(lpUserID, onInput, NULL) || !VELORAK_SetReconnect(1, 0) ||
        !VELORAK_SetVehicleInfoCallBack(lpUserID, onVehicle, NULL))
        return EXIT_FAILURE;

    for (size_t i = 0; i < sizeof apszThreads / sizeof *apszThreads; ++i)
        if (!awaitThread(apszThreads[i]))
            return EXIT_FAILURE;
    /* Returns with neither a logout nor a cleanup, which is the state under test. Success needs a
       vehicle to have reached onVehicle, since nothing else posts the semaphore. */
    return sem_wait(&s_oInCallBack) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
