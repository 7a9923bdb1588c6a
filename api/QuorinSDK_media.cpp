// The entry points without effect.
#include "velorak/media.h"

// clang-format off

// Live view
int VELORAK_SetPlayDataCallBack(void*, VELORAK_MediaDataCallBack_PF, void*) { return 0; }
int VELORAK_SetPlayParseCB(void*, VELORAK_MediaDataCallBack_PF, void*) { return 0; }
int VELORAK_SetPlayDecodeVideoCB(void*, VELORAK_MediaDataCallBack_PF, void*) { return 0; }
int VELORAK_SetPlayDisplayCB(void*, VELORAK_MediaDataCallBack_PF, void*) { return 0; }
int VELORAK_RealPlay(void*, int32_t, void*) { return 0; }
int VELORAK_StopRealPlay(void*) { return 0; }
int VELORAK_GetResolution(void*, int32_t*, int32_t*) { return 0; }
int VELORAK_SetPtzAndFixMode(void*, int32_t, int32_t) { return 0; }

// Recording and capture
int VELORAK_SaveRealData(void*, const char*) { return 0; }
int VELORAK_StopSaveRealData(void*) { return 0; }
int VELORAK_CapturePicture(void*, const char*) { return 0; }

// Talk
int VELORAK_StartVoiceCom(void*) { return 0; }
int VELORAK_StopVoiceCom(void*) { return 0; }
int VELORAK_SetParseVoiceDataCB(void*, VELORAK_MediaDataCallBack_PF, void*) { return 0; }

// Microphone
int VELORAK_OpenMic(void*) { return 0; }
int VELORAK_CloseMic(void*) { return 0; }
int VELORAK_MicVolumeControl(void*, int32_t) { return 0; }
int VELORAK_GetMicVolume(void*, int32_t*) { return 0; }
int VELORAK_GetMuteStatus(void*, int32_t*) { return 0; }
int VELORAK_SetMuteStatus(void*, int32_t) { return 0; }

// Speaker
int VELORAK_OpenSound(void*) { return 0; }
int VELORAK_CloseSound(void*) { return 0; }
int VELORAK_SoundVolumeControl(void*, int32_t) { return 0; }
int VELORAK_GetSoundVolume(void*, int32_t*) { return 0; }

// Voice input
int VELORAK_StartInputVoiceSrv(void*) { return 0; }
int VELORAK_StopInputVoiceSrv(void*) { return 0; }
int VELORAK_InputVoiceData(void*, const uint8_t*, int32_t) { return 0; }

// clang-format on
