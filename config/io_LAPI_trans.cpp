#include "config/io_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kTransPath[] = "/LAPI/V1.0/IO/SerialTrans";

constexpr auto kAddressMembers = [](auto& oMember, auto& stAddress) {
    // An address that comes without its text has none, whatever the record held.
    if constexpr (std::is_same_v<decltype(oMember), const CMemberReader&>)
        copyText(stAddress.IPAddress, "");
    oMember("AddressType", stAddress.AddressType);
    oMember("Port", stAddress.Port);
    oMember("IPAddress", stAddress.IPAddress);
};

constexpr auto kPortCfgMembers = [](auto& oMember, auto& stEntry) {
    oMember.flag("Enabled", stEntry.Enabled);
    oMember("SerialID", stEntry.SerialID);
    oMember("TransMode", stEntry.TransMode);
    oMember.object("LocalAddress", stEntry.LocalAddress, kAddressMembers);
    oMember.object("PeerAddress", stEntry.PeerAddress, kAddressMembers);
};

constexpr auto kEntryMembers = [](auto& oMember, auto& stEntry) {
    oMember("ChannelID", stEntry.ChannelID);
    oMember.object("TransPortCfg", stEntry, kPortCfgMembers);
};

size_t entryCount(const tagVELORAKSerialTransList& stList)
{
    return std::max(stList.Num, 0);
}

int readTable(const CLapiReply& oReply, tagVELORAKSerialTransList& stList)
{
    int32_t dwStated = 0;
    CJsonFunc::GetINT32(oReply.data(), "Num", dwStated);
    if (dwStated == 0) {
        LOG_ERROR("getSerialTrans Fail, url : %s, response : %s", oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return VELORAK_E_NO_CHANNEL;
    }
    stList.Num = std::min(dwStated, VELORAK_SERIAL_TRANS_MAX);

    const cJSON* pEntries = memberOf(oReply.data(), "SerialTransList");
    if (!pEntries) {
        LOG_ERROR("getSerialTrans  Data NULL, url : %s, response : %s", oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return VELORAK_E_FAILED;
    }
    if (readArray(pEntries, stList.SerialTransList, entryCount(stList), kEntryMembers) < entryCount(stList))
        LOG_ERROR("getSerialTrans Fail, retcode: %d, url : %s, response : %s", 0, oReply.url(),
                  CPeerText(oReply.text()).c_str());
    return 0;
}

} // namespace

int CIOLAPI::getSerialTrans(tagVELORAKSerialTransList* pstList)
{
    if (!pstList->SerialTransList)
        return VELORAK_E_INVALID_PARAM;
    return get(kTransPath)
        .sendFailText("Http get SerialTrans fail, retcode: %d, url: %s")
        .read([&](const CLapiReply& oReply) { return readTable(oReply, *pstList); });
}

int CIOLAPI::setSerialTrans(const tagVELORAKSerialTransList* pstList)
{
    if (pstList->Num > 0 && !pstList->SerialTransList)
        return VELORAK_E_INVALID_PARAM;
    const CJson oBody = CJson::object()
                            .add("Num", pstList->Num)
                            .add("SerialTransList",
                                 writeArray(pstList->SerialTransList, entryCount(*pstList), kEntryMembers));
    return put(kTransPath, oBody.compact())
        .sendFailText("HTTP PUT setSerialTrans fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
