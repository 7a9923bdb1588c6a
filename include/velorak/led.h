/* The lane's LED display and its loudspeaker. Codes and volumes are the device's; the library checks none. */
#ifndef VELORAK_LED_H
#define VELORAK_LED_H

#include "common.h"

typedef struct tagVELORAKLedVoiceBroadcastInfo
{
    uint32_t voiceLevel;
    char ContentText[512]; /* sent byte for byte; see VELORAK_SDK_Code_Convert */
} tagVELORAKLedVoiceBroadcastInfo;

/* Has the text spoken. */
VELORAK_API int VELORAK_SetLEDVoiceBroadcast(void* lpUserID, const tagVELORAKLedVoiceBroadcastInfo* pstInfo);

#define VELORAK_LED_ENTRY_NUM 4

typedef struct tagVELORAKLedContentEntry
{
    uint32_t runType;     /* how the text moves on the display */
    uint32_t isBroadcast; /* whether it is also spoken */
    uint32_t colorType;
    char customContext[512]; /* sent byte for byte */
} tagVELORAKLedContentEntry;

typedef struct tagVELORAKLedContentInfo
{
    uint32_t msgType;
    uint32_t showTime;
    uint32_t voiceLevel;
    tagVELORAKLedContentEntry scenseInfoList[VELORAK_LED_ENTRY_NUM];
} tagVELORAKLedContentInfo;

/* Shows a message. All four entries are sent, the empty ones too. */
VELORAK_API int VELORAK_SetLEDContentInfo(void* lpUserID, const tagVELORAKLedContentInfo* pstInfo);

/* The loudspeaker's volume. */
VELORAK_API int VELORAK_GetLEDAudioLevel(void* lpUserID, uint32_t* pudwLevel);
VELORAK_API int VELORAK_SetLEDAudioLevel(void* lpUserID, uint32_t udwLevel);

#define VELORAK_AUDIO_FILE_MAX_SIZE 76797

/*
 * Has a local audio file played, always with the device's "broadcastNum" 3 and "Volume" 55. VELORAK_E_FAILED
 * when the file cannot be read, VELORAK_E_INVALID_PARAM when it exceeds VELORAK_AUDIO_FILE_MAX_SIZE bytes,
 * and VELORAK_E_ALLOC_FAILED when memory runs short, also for opening it.
 */
VELORAK_API int VELORAK_SetFishAudiobroadcast(void* lpUserID, const char* pcFilePath);

#endif
