/* The device's identity and configuration. */
#ifndef VELORAK_CONFIG_H
#define VELORAK_CONFIG_H

#include "common.h"

typedef struct tagVELORAKDeviceBaseInfo
{
    int32_t dwReserved1;
    int32_t dwDeviceType; /* 1 after every successful read */
    int32_t adwReserved2[2];
    int32_t dwBuildYear;
    int32_t dwBuildMonth;
    int32_t dwBuildDay;
    int32_t dwBuildHour;
    int32_t dwBuildMinute;
    uint8_t byReserved3[32];
    char szSerialNumber[32];
    char szMAC[64];
    uint8_t byReserved4[256];
    char szDeviceModel[256];
    uint8_t byReserved5[512];
    char szFirmwareVersion[256];
    char szHardwareID[256];
    char szUbootVersion[256];
    char szManufacturer[64];
    char szAddress[32];
    char szNetmask[32];
    char szGateway[32];
    uint8_t byReserved[416];
} tagVELORAKDeviceBaseInfo;

#endif
