/*
 * Live view, recording and sound, none of which this library has. The functions are here so that an
 * application that names them links and runs. Each returns 0 (FALSE) at once, before VELORAK_Init and after
 * it, touches no argument and leaves the last error alone.
 */
#ifndef VELORAK_MEDIA_H
#define VELORAK_MEDIA_H

#include "common.h"

/* Never called. */
typedef void (*VELORAK_MediaDataCallBack_PF)(void* lpUserID, const uint8_t* pucData, int32_t dwSize,
                                             void* lpUserData);

/* Live view */
VELORAK_API int VELORAK_SetPlayDataCallBack(void* lpUserID, VELORAK_MediaDataCallBack_PF pfnCallBack,
                                            void* lpUserData);
VELORAK_API int VELORAK_SetPlayParseCB(void* lpUserID, VELORAK_MediaDataCallBack_PF pfnCallBack,
                                       void* lpUserData);
VELORAK_API int VELORAK_SetPlayDecodeVideoCB(void* lpUserID, VELORAK_MediaDataCallBack_PF pfnCallBack,
                                             void* lpUserData);
VELORAK_API int VELORAK_SetPlayDisplayCB(void* lpUserID, VELORAK_MediaDataCallBack_PF pfnCallBack,
                                         void* lpUserData);
VELORAK_API int VELORAK_RealPlay(void* lpUserID, int32_t dwStreamIndex, void* lpWindow);
VELORAK_API int VELORAK_StopRealPlay(void* lpUserID);
VELORAK_API int VELORAK_GetResolution(void* lpUserID, int32_t* pdwWidth, int32_t* pdwHeight);
VELORAK_API int VELORAK_SetPtzAndFixMode(void* lpUserID, int32_t dwPtzMode, int32_t dwFixMode);

/* Recording and capture */
VELORAK_API int VELORAK_SaveRealData(void* lpUserID, const char* pszFileName);
VELORAK_API int VELORAK_StopSaveRealData(void* lpUserID);
VELORAK_API int VELORAK_CapturePicture(void* lpUserID, const char* pszFileName);

/* Talk */
VELORAK_API int VELORAK_StartVoiceCom(void* lpUserID);
VELORAK_API int VELORAK_StopVoiceCom(void* lpUserID);
VELORAK_API int VELORAK_SetParseVoiceDataCB(void* lpUserID, VELORAK_MediaDataCallBack_PF pfnCallBack,
                                            void* lpUserData);

/* Microphone */
VELORAK_API int VELORAK_OpenMic(void* lpUserID);
VELORAK_API int VELORAK_CloseMic(void* lpUserID);
VELORAK_API int VELORAK_MicVolumeControl(void* lpUserID, int32_t dwVolume);
VELORAK_API int VELORAK_GetMicVolume(void* lpUserID, int32_t* pdwVolume);
VELORAK_API int VELORAK_GetMuteStatus(void* lpUserID, int32_t* pbMute);
VELORAK_API int VELORAK_SetMuteStatus(void* lpUserID, int32_t bMute);

/* Speaker */
VELORAK_API int VELORAK_OpenSound(void* lpUserID);
VELORAK_API int VELORAK_CloseSound(void* lpUserID);
VELORAK_API int VELORAK_SoundVolumeControl(void* lpUserID, int32_t dwVolume);
VELORAK_API int VELORAK_GetSoundVolume(void* lpUserID, int32_t* pdwVolume);

/* Voice input */
VELORAK_API int VELORAK_StartInputVoiceSrv(void* lpUserID);
VELORAK_API int VELORAK_StopInputVoiceSrv(void* lpUserID);
VELORAK_API int VELORAK_InputVoiceData(void* lpUserID, const uint8_t* pucData, int32_t dwSize);

#endif
