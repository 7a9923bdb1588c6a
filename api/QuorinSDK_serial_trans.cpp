// The forwarding table of the serial ports, and serial data without a channel.

#include "api/api_call.h"
#include "api/serial_table.h"

using namespace ns_QrnSDK;

namespace {

// Field by field: the reserved bytes are the application's.
void copyAddress(tagVELORAKSerialAddress& stTo, const tagVELORAKSerialAddress& stFrom)
{
    stTo.AddressType = stFrom.AddressType;
    memcpy(stTo.IPAddress, stFrom.IPAddress, sizeof stTo.IPAddress);
    stTo.Port = stFrom.Port;
}

template <typename To, typename From>
void copyEntry(To& stTo, const From& stFrom)
{
    stTo.Enabled = stFrom.Enabled;
    stTo.ChannelID = stFrom.ChannelID;
    stTo.TransMode = stFrom.TransMode;
    copyAddress(stTo.LocalAddress, stFrom.LocalAddress);
    copyAddress(stTo.PeerAddress, stFrom.PeerAddress);
}

// Null when the table cannot be read, or has no entry for that port.
tagVELORAKSerialTrans* readEntry(void* lpUserID, int32_t dwSerialID, CSerialTable& oTable)
{
    if (!VELORAK_GetSerialTrans(lpUserID, oTable.list()))
        return nullptr;
    return oTable.find(&tagVELORAKSerialTrans::SerialID, dwSerialID);
}

} // namespace

int VELORAK_SetSerialDataTrans(void* lpUserID, const tagVELORAKSerialDataTransInfo* pstSerialDataTransInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstSerialDataTransInfo", pstSerialDataTransInfo)
        .quiet()
        .run([&](CVELORAKice& oDevice) { return oDevice.setSerialDataTrans(pstSerialDataTransInfo); });
}

int VELORAK_GetSerialTrans(void* lpUserID, tagVELORAKSerialTransList* pstDeviceSerialTransInfo)
{
    return CApiCall(__func__, lpUserID)
        .require("pstDeviceSerialTransInfo", pstDeviceSerialTransInfo)
        .quiet()
        .run([&](CVELORAKice& oDevice) { return oDevice.getSerialTrans(pstDeviceSerialTransInfo); });
}

int VELORAK_SetSerialTrans(void* lpUserID, const tagVELORAKSerialTransList* pstSerialTrans)
{
    return CApiCall(__func__, lpUserID)
        .require("pstSerialTrans", pstSerialTrans)
        .quiet()
        .run([&](CVELORAKice& oDevice) { return oDevice.setSerialTrans(pstSerialTrans); });
}

int VELORAK_GetSerialTransCfgInfo(void* lpUserID, int32_t dwSerialID,
                                  tagVELORAKSerialTransCfgInfo* pstSerialTransCfgInfo)
{
    return CApiCall(__func__)
        .require("pstSerialTransCfgInfo", pstSerialTransCfgInfo)
        .runInContext([&](CSingleObject&) -> CApiResult {
            CSerialTable oTable;
            const tagVELORAKSerialTrans* pstEntry = readEntry(lpUserID, dwSerialID, oTable);
            if (!pstEntry)
                return CApiResult::withoutCode();
            copyEntry(*pstSerialTransCfgInfo, *pstEntry);
            return 0;
        });
}

int VELORAK_SetSerialTransCfgInfo(void* lpUserID, const tagVELORAKSerialTransCfgInfo* pstSerialTransCfgInfo)
{
    return CApiCall(__func__)
        .require("pstSerialTransCfgInfo", pstSerialTransCfgInfo)
        .runInContext([&](CSingleObject& oContext) {
            const auto write = [&] {
                CSerialTable oTable;
                tagVELORAKSerialTrans* pstEntry =
                    readEntry(lpUserID, pstSerialTransCfgInfo->ChannelID, oTable);
                if (!pstEntry)
                    return CApiResult::withoutCode();
                copyEntry(*pstEntry, *pstSerialTransCfgInfo);
                return CApiResult::of(VELORAK_SetSerialTrans(lpUserID, oTable.list()));
            };
            // Or the write would undo a channel's start or stop. An unknown device fails the read.
            const CDeviceRef pDevice = oContext.getDeviceRef(lpUserID);
            if (!pDevice)
                return write();
            const CWriteGuard oGuard(pDevice->serialChanelLock());
            return write();
        });
}
