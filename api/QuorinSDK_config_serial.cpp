// The settings of the serial ports.
#include "api/api_call.h"

using namespace ns_QrnSDK;

namespace {

constexpr int32_t kPortsSearched = 2;

template <typename To, typename From>
void copyPort(To& stTo, const From& stFrom)
{
    stTo.ChannelID = stFrom.ChannelID;
    stTo.Mode = stFrom.Mode;
    stTo.BaudRate = stFrom.BaudRate;
    stTo.DataBit = stFrom.DataBit;
    stTo.FlowCtrl = stFrom.FlowCtrl;
    stTo.Parity = stFrom.Parity;
    stTo.StopBit = stFrom.StopBit;
}

// Reads the device's table and hands it to fnUse, with the port that was asked for.
CApiResult withPort(const char* pszName, void* lpUserID, int32_t dwSerialID,
                    CFunctionRef<CApiResult(const tagVELORAKSerialPorts&, tagVELORAKSerialPort&)> fnUse)
{
    LOG_INFO("%s start lpUserID:%p", pszName, lpUserID);
    const auto pstPorts = std::make_unique<tagVELORAKSerialPorts>();
    if (!VELORAK_GetSerialPort(lpUserID, pstPorts.get()))
        return CApiResult::withoutCode();

    for (int32_t i = 0; i < std::min(pstPorts->Num, kPortsSearched); ++i)
        if (pstPorts->SerialPortList[i].ChannelID == dwSerialID)
            return fnUse(*pstPorts, pstPorts->SerialPortList[i]);
    if (pstPorts->Num != 1)
        return CApiResult::withoutCode();
    LOG_ERROR("%s get fail, retcode : %d, dwSerialID: %d, userID : %p", pszName, VELORAK_E_SERIAL_NOT_FOUND,
              dwSerialID, lpUserID);
    return VELORAK_E_SERIAL_NOT_FOUND;
}

} // namespace

int VELORAK_GetSerialPort(void* lpUserID, tagVELORAKSerialPorts* pstSerialPortsInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstSerialPortsInfo", pstSerialPortsInfo)
        .run([&](CVELORAKice& oDevice) { return oDevice.getSerialPort(pstSerialPortsInfo); });
}

int VELORAK_SetSerialPort(void* lpUserID, const tagVELORAKSerialPorts* pstSerialPortsInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstSerialPortsInfo", pstSerialPortsInfo)
        .run([&](CVELORAKice& oDevice) { return oDevice.setSerialPort(pstSerialPortsInfo); });
}

int VELORAK_GetSerialPortCfgInfo(void* lpUserID, int32_t dwSerialID,
                                 tagVELORAKSerialPortCfgInfo* pstSerialPortCfgInfo)
{
    const auto fnRead = [&](const tagVELORAKSerialPorts&, const tagVELORAKSerialPort& stPort) {
        copyPort(*pstSerialPortCfgInfo, stPort);
        return 0;
    };
    return CApiCall(__func__)
        .require("pstSerialPortCfgInfo", pstSerialPortCfgInfo)
        .runInContext([&](CSingleObject&) {
            return withPort("VELORAK_GetSerialPortCfgInfo", lpUserID, dwSerialID, fnRead);
        });
}

int VELORAK_SetSerialPortCfgInfo(void* lpUserID, const tagVELORAKSerialPortCfgInfo* pstSerialPortCfgInfo)
{
    const auto fnChange = [&](const tagVELORAKSerialPorts& stPorts, tagVELORAKSerialPort& stPort) {
        copyPort(stPort, *pstSerialPortCfgInfo);
        return CApiResult::of(VELORAK_SetSerialPort(lpUserID, &stPorts));
    };
    return CApiCall(__func__)
        .require("pstSerialPortCfgInfo", pstSerialPortCfgInfo)
        .runInContext([&](CSingleObject&) {
            return withPort("VELORAK_SetSerialPortCfgInfo", lpUserID, pstSerialPortCfgInfo->ChannelID,
                            fnChange);
        });
}
