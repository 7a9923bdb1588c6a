/* Looking after a device: storage, self-tests, factory reset and the diagnosis file. */
#ifndef VELORAK_MAINTENANCE_H
#define VELORAK_MAINTENANCE_H

#include "common.h"

/* One storage card. Units and codes are the device's. */
typedef struct tagQzLocalStorContainer
{
    uint32_t ID;
    uint32_t RemainCapacity;
    uint32_t TotalCapacity;
    char Manufacturer[64];
    uint32_t Status;
    uint32_t Property;
    uint32_t FormatProgress;
    uint32_t GroupID;
    uint8_t byReserved[128];
} tagQzLocalStorContainer;

#define VELORAK_SD_LIST_NUM 2

typedef struct tagQzLocalStorContainersList
{
    uint32_t SDNum; /* the device's count, which may exceed VELORAK_SD_LIST_NUM */
    tagQzLocalStorContainer SDList[VELORAK_SD_LIST_NUM];
} tagQzLocalStorContainersList;

/* The storage cards. VELORAK_E_FAILED when the reply has no list of them; an empty list is no failure. */
VELORAK_API int VELORAK_GetStorContainerInfo(void* lpUserID, tagQzLocalStorContainersList* pstList);

/* Has the device format its SD card; VELORAK_GetStorContainerInfo tells the progress. */
VELORAK_API int VELORAK_SetSDFormat(void* lpUserID);

/* Start the device's test of its lamp and of its audio output. */
VELORAK_API int VELORAK_SetTestLamp(void* lpUserID);
VELORAK_API int VELORAK_SetTestAudio(void* lpUserID);

/* Returns the device to its factory settings, in one of its own modes. */
VELORAK_API int VELORAK_SetFactoryReset(void* lpUserID, uint32_t udwMode);

#define VELORAK_DIAGNOSIS_URL_SIZE 128

#ifdef __cplusplus
/*
 * Where on the device its diagnosis file lies. pcFileURL takes VELORAK_DIAGNOSIS_URL_SIZE bytes.
 * VELORAK_E_FAILED when the device names no place.
 */
VELORAK_CXX_API int VELORAK_GetDiagnosisFileURL(void* lpUserID, char* pcFileURL);

/*
 * Downloads that file to pcFilePath, whose directories are created. The request goes to the device's port 80,
 * whatever the login's port. VELORAK_E_INVALID_PARAM unless pcFileURL begins with "/". Anything but a
 * complete file is VELORAK_E_FAILED, and leaves an existing file as it was; so does a refusal in the place
 * of the file, which gives the device's code.
 */
VELORAK_CXX_API int VELORAK_ExportDiagnosisFile(void* lpUserID, char* pcFileURL, char* pcFilePath);
#endif

#endif
