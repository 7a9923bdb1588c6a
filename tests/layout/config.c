#include "pin.h"

PIN_SIZE(tagVELORAKDeviceBaseInfo, 2532);
PIN_OFFSET(tagVELORAKDeviceBaseInfo, dwDeviceType, 4);
PIN_OFFSET(tagVELORAKDeviceBaseInfo, dwBuildYear, 16);
PIN_OFFSET(tagVELORAKDeviceBaseInfo, szSerialNumber, 68);
PIN_OFFSET(tagVELORAKDeviceBaseInfo, szDeviceModel, 420);
PIN_OFFSET(tagVELORAKDeviceBaseInfo, szFirmwareVersion, 1188);
PIN_SIZE(tagVELORAKSystemTimesInfo, 28);

PIN_SIZE(tagVELORAKNetworkCfgInfo, 192);
PIN_SIZE(tagVELORAKIPv4Info, 1736);
PIN_SIZE(tagVELORAKIPv6Address, 132);
PIN_SIZE(tagVELORAKIPv6Info, 1064);
PIN_SIZE(tagVELORAKNetworkInterfaceInfo, 3636);
PIN_OFFSET(tagVELORAKNetworkInterfaceInfo, IPv4, 708);
PIN_SIZE(tagVELORAKDNSAddress, 260);
PIN_SIZE(tagVELORAKDNSInfo, 524);
PIN_SIZE(tagVELORAKCloudInfo, 528);

PIN_SIZE(tagVELORAKLampCtrlInfo, 12);
PIN_SIZE(tagVELORAKOSDContentStyle, 16);
PIN_SIZE(tagVELORAKOSDTextArea, 80);
PIN_SIZE(tagVELORAKOSDContent, 584);

PIN_SIZE(tagVELORAKSerialPort, 1052);
PIN_SIZE(tagVELORAKSerialPorts, 33668);
PIN_SIZE(tagVELORAKSerialPortCfgInfo, 28);
PIN_SIZE(tagVELORAKSerialDataTransInfo, 16);
PIN_SIZE(tagVELORAKSerialAddress, 584);
PIN_SIZE(tagVELORAKSerialTrans, 2208);
PIN_SIZE(tagVELORAKSerialTransList, 528);
PIN_SIZE(tagVELORAKSerialTransCfgInfo, 1180);
PIN_SIZE(tagVELORAKSerialStart, 8);

PIN_SIZE(tagVELORAKDiscoveryDevInfo, 652);
PIN_OFFSET(tagVELORAKDiscoveryDevInfo, dwDevType, 384);
PIN_SIZE(tagVELORAKModifyDevAddrInfo, 352);
PIN_SIZE(tagDiscoveryDevAddrInfo, 960);
