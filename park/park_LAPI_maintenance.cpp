#include "base/qrnsdk_func.h"
#include "park/park_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr auto kCardMembers = [](auto& oMember, auto& stCard) {
    oMember("ID", stCard.ID);
    oMember("RemainCapacity", stCard.RemainCapacity);
    oMember("TotalCapacity", stCard.TotalCapacity);
    oMember("Manufacturer", stCard.Manufacturer);
    oMember("Status", stCard.Status);
    oMember("Property", stCard.Property);
    oMember("FormatProgress", stCard.FormatProgress);
    oMember("GroupID", stCard.GroupID);
};

constexpr auto kStorageMembers = [](auto& oMember, auto& stList) {
    oMember("SDNum", stList.SDNum);
    oMember.array("SDList", stList.SDList, kCardMembers);
};

} // namespace

int CPARKLAPI::getDiagnosisFileURLInner(char* pcFileURL)
{
    return get("/LAPI/V1.0/System/Diagnosis/FileURL")
        .sendFailText("HTTP GET getDiagnosisFileURLInner fail, retcode: %d, url : %s",
                      "HTTP GET  getDiagnosisFileURLInner fail, retcode: %d, url : %s")
        .parseFailText("getDiagnosisFileURLInner Parse responce fail, retcode : %d, url : %s, response : %s")
        .read([&](const CLapiReply& oReply) {
            return CJsonFunc::GetString(oReply.data(), "URL", VELORAK_DIAGNOSIS_URL_SIZE, pcFileURL);
        });
}

int CPARKLAPI::exportDiagnosisFile(const char* pcFileURL, const char* pcFilePath)
{
    if (!pcFilePath) {
        LOG_ERROR("exportDiagnosisFile input param invalid,  pcFile[%p]",
                  static_cast<const void*>(pcFilePath));
        return VELORAK_E_INVALID_PARAM;
    }
    // The location is appended to the host, which ".example.org/" or "@10.0.0.1/" would turn into another.
    if (pcFileURL[0] != '/') {
        LOG_ERROR("exportDiagnosisFile input param invalid,  pcFileURL[%s]", pcFileURL);
        return VELORAK_E_INVALID_PARAM;
    }

    constexpr size_t kMaxLocation = 1023;
    CCommonFunc::CreateDirectory(pcFilePath);
    return get(std::string(pcFileURL, strnlen(pcFileURL, kMaxLocation)))
        .onDefaultPort("http")
        .sendFailText("Http exportDiagnosisFile fail, retcode: %d, url: %s")
        .download(pcFilePath);
}

int CPARKLAPI::setFactoryReset(uint32_t udwMode)
{
    return put("/LAPI/V1.0/System/FactoryReset", CJson::object().add("Mode", udwMode).compact())
        .sendFailText("HTTP PUT setFactoryReset fail, retcode: %d, url : %s")
        .parseFailText("setFactoryReset Parse responce fail, retcode : %d, url : %s, response : %s")
        .send();
}

int CPARKLAPI::getStorContainerInfo(tagQzLocalStorContainersList* pstList)
{
    return get("/LAPI/V1.0/Storage/Containers/DetailInfos")
        .sendFailText("HTTP GET getStorContainerInfo fail, retcode: %d, url : %s",
                      "HTTP GET  getStorContainerInfo fail, retcode: %d, url : %s")
        .parseFailText("getStorContainerInfo Parse responce fail, retcode : %d, url : %s, response : %s")
        .read([&](const CLapiReply& oReply) {
            readMembers(oReply.data(), *pstList, kStorageMembers);
            return memberOf(oReply.data(), "SDList") ? 0 : oReply.missingList("SDList");
        });
}

int CPARKLAPI::setSDFormat()
{
    return put("/LAPI/V1.0/Channel/0/Media/SDFormat", "")
        .sendFailText("HTTP PUT setSDFormat fail, retcode: %d, url : %s")
        .parseFailText("setSDFormat Parse responce fail, retcode : %d, url : %s, response : %s")
        .send();
}

int CPARKLAPI::setTestLamp()
{
    return put("/LAPI/V1.0/Channels/0/Image/TestLampCtrl", "")
        .sendFailText("HTTP PUT setTestLamp fail, retcode: %d, url : %s")
        .parseFailText("setTestLamp Parse responce fail, retcode : %d, url : %s, response : %s")
        .send();
}

int CPARKLAPI::setTestAudio()
{
    return put("/LAPI/V1.0/Media/Audio/TestAudio", "")
        .sendFailText("HTTP PUT setTestAudio fail, retcode: %d, url : %s")
        .parseFailText("setTestAudio Parse responce fail, retcode : %d, url : %s, response : %s")
        .send();
}

} // namespace ns_QrnSDK
