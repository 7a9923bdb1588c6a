#include "base/handles.h"
#include "base/qrnsdk_func.h"
#include "park/park_LAPI.h"

namespace ns_QrnSDK {
namespace {

constexpr char kVolumePath[] = "/LAPI/V1.0/System/Publishing/QdLedAudio";

constexpr auto kVoiceMembers = [](auto& oMember, auto& stInfo) {
    oMember("voiceLevel", stInfo.voiceLevel);
    oMember("ContentText", stInfo.ContentText);
};

constexpr auto kEntryMembers = [](auto& oMember, auto& stEntry) {
    oMember("runType", stEntry.runType);
    oMember("isBroadcast", stEntry.isBroadcast);
    oMember("colorType", stEntry.colorType);
    oMember("customContext", stEntry.customContext);
};

// "scense" is the devices' spelling.
constexpr auto kContentMembers = [](auto& oMember, auto& stInfo) {
    oMember("msgType", stInfo.msgType);
    oMember("showTime", stInfo.showTime);
    oMember("scenseType", 0);
    oMember("voiceLevel", stInfo.voiceLevel);
    oMember("scenseNum", VELORAK_LED_ENTRY_NUM);
    oMember.array("scenseInfoList", stInfo.scenseInfoList, kEntryMembers);
};

int readAudioFile(const char* pszPath, std::string& strAudio)
{
    const CFile pFile = openFile(pszPath, "rbe");
    if (!pFile) {
        LOG_ERROR("Cannot open file %s", pszPath);
        return VELORAK_E_FAILED;
    }
    strAudio.resize(VELORAK_AUDIO_FILE_MAX_SIZE + 1); // the extra byte shows that there is more
    strAudio.resize(fread(strAudio.data(), 1, strAudio.size(), pFile.get()));
    if (ferror(pFile.get())) {
        LOG_ERROR("Cannot read file %s", pszPath);
        return VELORAK_E_FAILED;
    }
    if (strAudio.size() > VELORAK_AUDIO_FILE_MAX_SIZE) {
        LOG_ERROR("Audio file %s has more than %d bytes", pszPath, VELORAK_AUDIO_FILE_MAX_SIZE);
        return VELORAK_E_INVALID_PARAM;
    }
    return 0;
}

} // namespace

int CPARKLAPI::setLEDVoiceBroadcast(const tagVELORAKLedVoiceBroadcastInfo* pstInfo)
{
    LOG_INFO("setLEDVoiceBroadcast Put");
    return put("/LAPI/V1.0/Intelligent/LEDVoiceBroadcast", writeMembers(*pstInfo, kVoiceMembers).compact())
        .sendFailText("HTTP PUT SetLEDVoiceBroadcast fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::setLEDContentInfo(const tagVELORAKLedContentInfo* pstInfo)
{
    return put("/LAPI/V1.0/INTELLIGENT/ParkingLED", writeMembers(*pstInfo, kContentMembers).compact())
        .sendFailText("HTTP PUT setLEDContentInfo fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::GetLEDAudioLevel(uint32_t& udwLevel)
{
    return get(kVolumePath)
        .sendFailText("HTTP GET GetLEDAudioLevel fail, retcode: %d, url : %s",
                      "HTTP GET  GetLEDAudioLevel fail, retcode: %d, url : %s")
        .read(
            [&](const CLapiReply& oReply) { CJsonFunc::GetUINT32(oReply.data(), "VolumeLevel", udwLevel); });
}

int CPARKLAPI::SetLEDAudioLevel(uint32_t udwLevel)
{
    return put(kVolumePath, CJson::object().add("VolumeLevel", udwLevel).compact())
        .sendFailText("HTTP PUT SetLEDAudioLevel fail, retcode: %d, url : %s")
        .send();
}

int CPARKLAPI::setFishAudiobroadcast(const char* pcFilePath)
{
    std::string strAudio;
    if (const int dwRet = readAudioFile(pcFilePath, strAudio))
        return dwRet;

    const std::string strCoded = CCommonFunc::Base64Encode(strAudio);
    CJson oParams = CJson::object()
                        .add("broadcastNum", 3)
                        .add("Volume", 55)
                        .add("fileSize", strCoded.size()) // of the text, not of the file
                        .add("fileData", strCoded);
    return put("/api/vimel/audiobroadcast", CJson::object().add("params", std::move(oParams)).formatted())
        .sendFailText("HTTP PUT setFishAudiobroadcast fail, retcode: %d, url : %s")
        .send();
}

} // namespace ns_QrnSDK
