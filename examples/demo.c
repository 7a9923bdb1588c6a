/* One lane: logs in to a camera, waits for a vehicle, prints its plate, saves its picture and opens the gate.
 */
#define _POSIX_C_SOURCE 200809L

#include <semaphore.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <VELORAKSDK.h>

enum
{
    OPEN_GATE = 1,
    WAIT_SECONDS = 60
};

static const char PICTURE_FILE[] = "vehicle.jpg";

/* Shared with the callback's thread. Static, since a callback can come until VELORAK_Cleanup has returned. */
static struct tagLane
{
    sem_t stServed;
    int bSeenVehicle;
    int dwResult;
} s_stLane;

static int fail(const char* pszStep)
{
    fprintf(stderr, "%s failed with error %d\n", pszStep, VELORAK_GetLastError());
    return EXIT_FAILURE;
}

static int savePicture(const tagVELORAKStructImageInfo* pstPicture)
{
    FILE* pFile = fopen(PICTURE_FILE, "wb");
    const int bWritten = pFile && fwrite(pstPicture->pcData, pstPicture->udwSize, 1, pFile) == 1;
    if (!pFile || fclose(pFile) != 0 || !bWritten) {
        perror(PICTURE_FILE);
        return EXIT_FAILURE;
    }
    printf("Picture saved as %s (%u bytes)\n", PICTURE_FILE, pstPicture->udwSize);
    return EXIT_SUCCESS;
}

static void onVehicle(void* lpUserID, tagVELORAKVehiclesInfo* pstVehicle, void* lpUserData)
{
    struct tagLane* pstLane = lpUserData;
    if (pstLane->bSeenVehicle)
        return;
    pstLane->bSeenVehicle = 1;

    printf("Vehicle %s\n", pstVehicle->stPlateAttr.szPlateNo);
    if (pstVehicle->udwImageNum > 0 && pstVehicle->pstImageInfo[0].udwSize > 0)
        pstLane->dwResult = savePicture(&pstVehicle->pstImageInfo[0]);
    if (VELORAK_GateControl(lpUserID, OPEN_GATE))
        puts("Gate opened");
    else
        pstLane->dwResult = fail("Opening the gate");
    sem_post(&pstLane->stServed);
}

static int runLane(void* lpUserID)
{
    sem_init(&s_stLane.stServed, 0, 0);
    if (!VELORAK_SetVehicleInfoCallBack(lpUserID, onVehicle, &s_stLane))
        return fail("Asking for vehicles");

    const struct timespec stDeadline = {time(NULL) + WAIT_SECONDS, 0};
    if (sem_timedwait(&s_stLane.stServed, &stDeadline) != 0) {
        fputs("No vehicle came\n", stderr);
        return EXIT_FAILURE;
    }
    return s_stLane.dwResult;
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
