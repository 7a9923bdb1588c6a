// Opening, using and closing a serial channel.
//
// A channel's entry on the device and its place in the map change together, under the device's
// serialChanelLock. A callback may want that lock too, so callbacks are awaited only after it is released.
#include "api/QuorinSDK_serial_channel.h"

#include <new>
#include <optional>

#include "api/api_call.h"
#include "api/serial_table.h"
#include "base/guarded.h"
#include "core/device_in_use.h"

using namespace ns_QrnSDK;

namespace {

constexpr int32_t kAddressTypeIPv4 = 0;
constexpr int32_t kTransModeChannel = 1;

// What the log lines of changeEntry begin with.
struct tagWording
{
    const char* pszFunction;
    const char* pszRequest;
};

// Reads the device's table, changes one entry and writes the table back. A failure is logged.
int changeEntry(CVELORAKice& oDevice, int32_t dwChannelID, const tagWording& stWording,
                CFunctionRef<void(tagVELORAKSerialTrans&)> fnChange)
{
    CSerialTable oTable;
    if (const int dwRet = oDevice.getSerialTrans(oTable.list())) {
        LOG_ERROR("%s getSerialTrans. Fail ", stWording.pszRequest);
        return dwRet;
    }
    tagVELORAKSerialTrans* pstEntry = oTable.find(&tagVELORAKSerialTrans::ChannelID, dwChannelID);
    if (!pstEntry) {
        LOG_ERROR(" %s TransChanel not exist ", stWording.pszFunction);
        return VELORAK_E_SERIAL_NOT_FOUND;
    }
    fnChange(*pstEntry);
    const int dwRet = oDevice.setSerialTrans(oTable.list());
    if (dwRet != 0)
        LOG_ERROR("%s setSerialTrans. Fail ", stWording.pszRequest);
    return dwRet;
}

// stFound is the entry as it was before the change, once the change is on its way.
int switchOn(CNetTransChanel& oChanel, int32_t dwSerialNum, std::optional<tagVELORAKSerialTrans>& stFound)
{
    CVELORAKice& oDevice = oChanel.device();
    return changeEntry(oDevice, dwSerialNum, {"VELORAK_SerialStart", ""},
                       [&](tagVELORAKSerialTrans& stEntry) {
                           stFound = stEntry;
                           stEntry.Enabled = 1;
                           stEntry.TransMode = kTransModeChannel;
                           stEntry.LocalAddress.AddressType = kAddressTypeIPv4;
                           copyText(stEntry.LocalAddress.IPAddress, oDevice.getLoginInfo().m_strLocalIP);
                           stEntry.LocalAddress.Port =
                               static_cast<int32_t>(CNetTransChanelRevThread::getTransChanelLocalPort());
                           oChanel.setChanelInfo(&stEntry);
                       });
}

// Does not throw: its callers have still to wait for the callback, and to finish a logout.
int switchOff(const CNetTransChanel& oChanel, const tagWording& stWording)
{
    return guardedResult(stWording.pszFunction, [&] {
        return changeEntry(oChanel.device(), oChanel.getChanelInfo()->ChannelID, stWording,
                           [](tagVELORAKSerialTrans& stEntry) { stEntry.Enabled = 0; });
    });
}

int unknownHandle(const char* pszFunction, void* lpSerialHandle)
{
    LOG_ERROR("%s. Not find the Serial handle : %p", pszFunction, lpSerialHandle);
    return VELORAK_E_FAILED;
}

// Runs fnWork on an open channel as a use of its device, so that a logout waits for its end. Once the logout
// has begun, the handle is as good as closed: the logout will switch the entry off itself.
CApiResult withChanel(CTransChanelMap& oChanels, void* lpSerialHandle, const char* pszFunction,
                      CFunctionRef<CApiResult(CNetTransChanel&)> fnWork)
{
    if (const CChanelRef pChanel = oChanels.find(lpSerialHandle))
        if (const CDeviceInUse oDevice(shareRef(pChanel->device())); oDevice)
            return fnWork(*pChanel);
    return unknownHandle(pszFunction, lpSerialHandle);
}

CApiResult stop(CTransChanelMap& oChanels, void* lpSerialHandle)
{
    return withChanel(oChanels, lpSerialHandle, "VELORAK_SerialStop", [&](CNetTransChanel& oChanel) {
        const CWriteGuard oGuard(oChanel.device().serialChanelLock());
        if (!oChanels.remove(lpSerialHandle))
            return unknownHandle("VELORAK_SerialStop", lpSerialHandle);
        LOG_INFO("VELORAK_SerialStop start, lpSerialHandle:%p.", lpSerialHandle);
        return switchOff(oChanel, {"VELORAK_SerialStop", ""});
    });
}

// The caller holds the device's lock.
int stopInner(const CNetTransChanel& oChanel)
{
    LOG_INFO(" VELORAK_SerialStopInner start, lpSerialHandle:%p.", static_cast<const void*>(&oChanel));
    const int dwRet = switchOff(oChanel, {"VELORAK_SerialStopInner", " SerialStopInner"});
    if (dwRet == 0)
        LOG_INFO(" VELORAK_SerialStopInner succeed");
    return dwRet;
}

} // namespace

void ns_QrnSDK::stopSerialChannels(CSingleObject& oContext, CVELORAKice& oDevice)
{
    {
        const CWriteGuard oGuard(oDevice.serialChanelLock());
        for (const auto& [lpHandle, pChanel] : oContext.serialChanels().removeAllOf(oDevice))
            if (const int dwRet = stopInner(*pChanel))
                oContext.setLastError(dwRet);
    }
}

void* VELORAK_SerialStart(void* lpUserID, const tagVELORAKSerialStart* pstuSerialStart,
                          VELORAK_SerialDataCallBack_PF cbSerialData, void* lpUserData)
{
    void* lpSerialHandle = nullptr;
    CApiCall(__func__, lpUserID)
        .require("pstuSerialStart", pstuSerialStart)
        .onStart([&] {
            LOG_INFO("VELORAK_SerialStart start, serialNum:%d, serialPort:%d, lpUserID:%p.",
                     pstuSerialStart->dwSerialNum, pstuSerialStart->dwSerialPort, lpUserID);
        })
        .onSuccess([&] { LOG_INFO("VELORAK_SerialStart succeed, lpSerialHandle:%p.", lpSerialHandle); })
        .run([&](CVELORAKice& oDevice) -> CApiResult {
            const int32_t dwSerialNum = pstuSerialStart->dwSerialNum;
            const CChanelRef pChanel(new CNetTransChanel(oDevice, dwSerialNum, cbSerialData, lpUserData));

            // A logout has either taken the device out of the map by now, or will wait and find the channel.
            const CWriteGuard oGuard(oDevice.serialChanelLock());
            if (!sdkContext().getDeviceRef(lpUserID))
                return VELORAK_E_DEVICE_NOT_FOUND;
            std::optional<tagVELORAKSerialTrans> stFound;
            try {
                if (const int dwRet = switchOn(*pChanel, dwSerialNum, stFound))
                    return CApiResult::unlogged(dwRet);
                sdkContext().serialChanels().add(*pChanel);
            } catch (const std::bad_alloc&) {
                // The device may have switched the entry on for a channel that the library cannot keep.
                if (stFound)
                    guardedResult("VELORAK_SerialStart", [&] {
                        return changeEntry(oDevice, dwSerialNum, {"VELORAK_SerialStart", " restore"},
                                           [&](tagVELORAKSerialTrans& stEntry) { stEntry = *stFound; });
                    });
                throw;
            }
            lpSerialHandle = pChanel.get();
            return 0;
        });
    return lpSerialHandle;
}

int VELORAK_SerialSend(void* lpSerialHandle, int32_t, const char* pSendBuf, uint64_t ullBufSize)
{
    return CApiCall(__func__)
        .require("lpSerialHandle", lpSerialHandle)
        .require("pSendBuf", pSendBuf)
        .runInContext([&](CSingleObject& oContext) {
            return withChanel(oContext.serialChanels(), lpSerialHandle, "VELORAK_SerialSend",
                              [&](CNetTransChanel& oChanel) -> CApiResult {
                                  return oChanel.send({pSendBuf, ullBufSize}) ? 0 : CApiResult::withoutCode();
                              });
        });
}

int VELORAK_SerialStop(void* lpSerialHandle)
{
    return CApiCall(__func__)
        .require("lpSerialHandle", lpSerialHandle)
        .onSuccess([] { LOG_INFO("VELORAK_SerialStop succeed"); })
        .runInContext([&](CSingleObject& oContext) -> CApiResult {
            CTransChanelMap& oChanels = oContext.serialChanels();
            const CRecordedWait oWait([&](std::thread::id idWaiter, CHolders& lstHolders) {
                oChanels.callbackHolders(lpSerialHandle, idWaiter, lstHolders);
            });
            if (!oWait) {
                LOG_ERROR(
                    "VELORAK_SerialStop. It would wait for a callback that waits for it, lpSerialHandle:%p.",
                    lpSerialHandle);
                return CApiResult::unlogged(VELORAK_E_WAITS_FOR_ITSELF);
            }
            const CApiResult oResult = stop(oChanels, lpSerialHandle);
            // Also when another thread got there first: our caller is as likely to free the callback's data.
            // Not as a use of the device, since a logout from inside the callback waits for those.
            oChanels.awaitCallbackOf(lpSerialHandle);
            return oResult;
        });
}

int VELORAK_SerialStopInner(void* lpSerialHandle)
{
    return CApiCall(__func__).runInContext([&](CSingleObject& oContext) -> CApiResult {
        if (!lpSerialHandle)
            return CApiResult::withoutCode();
        return withChanel(oContext.serialChanels(), lpSerialHandle, "VELORAK_SerialStopInner",
                          [](CNetTransChanel& oChanel) -> CApiResult {
                              const CWriteGuard oGuard(oChanel.device().serialChanelLock());
                              return stopInner(oChanel);
                          });
    });
}
