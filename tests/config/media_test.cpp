#include "base/qrnsdk_func.h"
#include "config/media_LAPI.h"
#include "tests/config/config_fixtures.h"

using namespace ns_QrnSDK;
using testing::FieldsAre;

namespace {

class Media : public CModuleTest<CMediaLAPI>
{
protected:
    int askWithKey(const std::string& strData)
    {
        m_oCamera.answerNext(sim::success(strData));
        return m_oModule.getLivingStreamUrlRSA(&m_stStream, m_strUrl, m_strName, m_strPIN);
    }
    auto results() const { return std::tie(m_strUrl, m_strName, m_strPIN); }

    tagVELORAKPriviewInfo m_stStream = {3, 2, 1, {}, 5};
    std::string m_strUrl = "old";
    std::string m_strName = "old";
    std::string m_strPIN = "old";
};

const std::string kStreamPath =
    "/LAPI/V1.0/Channels/3/Media/Video/Streams/2/LiveStreamURL?TransType=5&TransProtocol=";

TEST_F(Media, StreamUrlOnTheWire)
{
    const auto ask = [&] { return device().getLivingStreamUrl(&m_stStream, m_strUrl, m_strName, m_strPIN); };
    expectWire({{ask,
                 {"GET " + kStreamPath + "0"},
                 {R"({"URL":"rtsp://lane/1","LoginName":"viewer","PIN":"1234"})"}}});
    EXPECT_THAT(results(), FieldsAre("rtsp://lane/1", "viewer", "1234"));

    m_oCamera.answerNext(sim::success(R"({"URL":7})"));
    EXPECT_EQ(ask(), VELORAK_E_PARSE_FAILED);
}

TEST_F(Media, KeyExchangeDecodesTheCredentials)
{
    m_stStream.ProtocolMode = 2;
    expectWire({{[&] { return m_oModule.getLivingStreamUrlRSA(&m_stStream, m_strUrl, m_strName, m_strPIN); },
                 {"POST " + kStreamPath + "1 " + indented(R"({"RSAPublicKeyE":"","RSAPublicKeyN":""})")},
                 {R"({"URL":"without the device's key"})"}}});
    EXPECT_THAT(results(), FieldsAre("old", "old", "old"));
    EXPECT_EQ(askWithKey(R"({"RSAPublicKey":{}})"), VELORAK_E_PARSE_FAILED);

    std::string strName;
    CCommonFunc::StringDecode("dmlld2Vy", strName);
    for (const size_t uLength : {6, 128, 129}) {
        const std::string strPIN(uLength, '7');
        EXPECT_EQ(askWithKey(R"({"RSAPublicKey":{},"URL":"rtsp://lane/1","LoginName":"dmlld2Vy","PIN":")" +
                             sim::base64(strPIN) + "\"}"),
                  0);
        EXPECT_THAT(results(), FieldsAre("rtsp://lane/1", strName, uLength <= 128 ? strPIN : ""));
    }
}

TEST_F(Media, TalkUrlCountsChannelsAsTheCameraDoes)
{
    tagVELORAKDeviceBaseInfo stInfo = {};
    ASSERT_TRUE(VELORAK_GetDeviceBaseInfo(m_lpUserID, &stInfo)) << "this makes it known as a camera";
    m_oCamera.takeRequests();
    expectWire({{[&] { return device().getAudioComUrl(1, m_strUrl); },
                 {"GET /LAPI/V1.0/Channels/0/Media/Talk"},
                 {R"({"URL":"rtsp://lane/talk"})"}}});
    EXPECT_EQ(m_strUrl, "rtsp://lane/talk");

    m_oCamera.answerNext(sim::success());
    EXPECT_EQ(device().getAudioComUrl(1, m_strUrl), VELORAK_E_PARSE_FAILED);
}

TEST_F(Media, SnapshotIsACompletePictureOrAFailure)
{
    const std::string strPicture = std::string("\xFF\xD8\0", 3) + std::string(497, 'p');
    const std::string strHost = "http://127.0.0.1:" + std::to_string(m_oCamera.port());
    m_oCamera.on("GET /snap?id=1", sim::tagAnswer::http(200, strPicture));
    const CTempDir oDirectory;

    EXPECT_EQ(m_oModule.saveSnapShotFileByURL(strHost + "/snap?id=1", (oDirectory / "a.jpg").c_str()), 0);
    EXPECT_EQ(m_oModule.saveSnapShotFileByURL(strHost + "/gone", (oDirectory / "b.jpg").c_str()),
              VELORAK_E_FAILED);
    EXPECT_THAT(oDirectory.names(), testing::ElementsAre("a.jpg"));
    EXPECT_EQ(readFile(oDirectory / "a.jpg"), strPicture);

    std::string strBuffer(500, '#');
    int dwSize = 0;
    m_oCamera.changeNonce();
    EXPECT_EQ(m_oModule.getSnapShotFileData(strHost + "/snap?id=1", 500, strBuffer.data(), &dwSize), 0);
    EXPECT_EQ(strBuffer, strPicture);
    strBuffer.assign(500, '#');
    EXPECT_EQ(m_oModule.getSnapShotFileData(strHost + "/snap?id=1", 499, strBuffer.data(), &dwSize),
              VELORAK_E_FAILED);
    EXPECT_EQ(dwSize, 500);
    EXPECT_EQ(strBuffer, strPicture.substr(0, 499) + "#");
    EXPECT_EQ(m_oModule.getSnapShotFileData(strHost + "/gone", 500, strBuffer.data(), &dwSize),
              VELORAK_E_FAILED);
}

template <typename... Arguments>
int callWithNulls(int (*pfnEntry)(Arguments...))
{
    return pfnEntry(Arguments{}...);
}

template <typename... Entries>
bool anySucceeds(Entries... pfnEntries)
{
    return (callWithNulls(pfnEntries) || ...);
}

TEST_F(Media, EntryPointsWithoutEffectFailQuietly)
{
    ASSERT_EQ(outcome(VELORAK_Reboot(this)), VELORAK_E_DEVICE_NOT_FOUND);
    EXPECT_FALSE(
        anySucceeds(VELORAK_SetPlayDataCallBack, VELORAK_SetPlayParseCB, VELORAK_SetPlayDecodeVideoCB,
                    VELORAK_SetPlayDisplayCB, VELORAK_RealPlay, VELORAK_StopRealPlay, VELORAK_GetResolution,
                    VELORAK_SetPtzAndFixMode, VELORAK_SaveRealData, VELORAK_StopSaveRealData,
                    VELORAK_CapturePicture, VELORAK_StartVoiceCom, VELORAK_StopVoiceCom,
                    VELORAK_SetParseVoiceDataCB, VELORAK_OpenMic, VELORAK_CloseMic, VELORAK_MicVolumeControl,
                    VELORAK_GetMicVolume, VELORAK_GetMuteStatus, VELORAK_SetMuteStatus, VELORAK_OpenSound,
                    VELORAK_CloseSound, VELORAK_SoundVolumeControl, VELORAK_GetSoundVolume,
                    VELORAK_StartInputVoiceSrv, VELORAK_StopInputVoiceSrv, VELORAK_InputVoiceData));
    EXPECT_EQ(VELORAK_GetLastError(), VELORAK_E_DEVICE_NOT_FOUND);
}

} // namespace
