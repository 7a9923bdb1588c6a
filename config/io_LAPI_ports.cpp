#include "config/io_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kPortsPath[] = "/LAPI/V1.0/IO/SerialPort";

constexpr auto kParamMembers = [](auto& oMember, auto& stPort) {
    oMember("BaudRate", stPort.BaudRate);
    oMember("DataBit", stPort.DataBit);
    oMember("FlowCtrl", stPort.FlowCtrl);
    oMember("Parity", stPort.Parity);
    oMember("StopBit", stPort.StopBit);
};

constexpr auto kPortMembers = [](auto& oMember, auto& stPort) {
    oMember("ChannelID", stPort.ChannelID);
    oMember("Mode", stPort.Mode);
    oMember.object("SerialParam", stPort, kParamMembers);
};

int readPorts(const CLapiReply& oReply, tagVELORAKSerialPorts& stPorts)
{
    CJsonFunc::GetINT32(oReply.data(), "Num", stPorts.Num);
    const cJSON* pList = memberOf(oReply.data(), "SerialPortList");
    if (!pList) {
        LOG_ERROR("getSerialPort. Infos Data NULL, url : %s, response : %s", oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return VELORAK_E_FAILED;
    }
    const size_t uCount = readArray(pList, stPorts.SerialPortList, VELORAK_SERIAL_PORT_MAX, kPortMembers);
    if (uCount == 0) {
        LOG_ERROR("getSerialPort. pJsSerialPortList is empty, url : %s, response : %s", oReply.url(),
                  CPeerText(oReply.text()).c_str());
        return VELORAK_E_NO_CHANNEL;
    }
    stPorts.Num = static_cast<int32_t>(uCount);
    return 0;
}

} // namespace

int CIOLAPI::getSerialPort(tagVELORAKSerialPorts* pstPorts)
{
    return get(kPortsPath)
        .sendFailText("Http get SerialPort fail, retcode: %d, url: %s")
        .read([&](const CLapiReply& oReply) { return readPorts(oReply, *pstPorts); });
}

int CIOLAPI::setSerialPort(const tagVELORAKSerialPorts* pstPorts)
{
    if (pstPorts->Num > VELORAK_SERIAL_PORT_MAX)
        return VELORAK_E_INVALID_PARAM;
    const CJson oBody = CJson::object()
                            .add("Num", pstPorts->Num)
                            .add("SerialPortList", writeArray(pstPorts->SerialPortList,
                                                              std::max(pstPorts->Num, 0), kPortMembers));
    return put(kPortsPath, oBody.compact())
        .sendFailText("HTTP PUT setSerialPort fail, retcode: %d, url : %s")
        .send();
}

int CIOLAPI::setSerialDataTrans(const tagVELORAKSerialDataTransInfo* pstInfo)
{
    if (!pstInfo->Data)
        return VELORAK_E_INVALID_PARAM;
    const CJson oBody = CJson::object()
                            .add("ChannelID", pstInfo->ChannelID)
                            .add("DataLen", pstInfo->DataLen)
                            .add("Data", std::string(pstInfo->Data));
    return put("/LAPI/V1.0/IO/SerialDataTrans", oBody.formatted())
        .sendFailText("HTTP PUT setSerialDataTrans fail, retcode: %d, url : %s")
        .parseFailText("setSerialDataTrans Parse Response fail, retcode : %d, url : %s, response : %s")
        .send();
}

} // namespace ns_QrnSDK
