#include "config/media_LAPI.h"

#include "base/qrnsdk_func.h"

namespace ns_QrnSDK {
namespace {

constexpr char kStreamParseFail[] = "Parse response fail, retcode : %d, url : %s, response : %s";

std::string streamPath(const tagVELORAKPriviewInfo& stInfo)
{
    return formatText(
        "/LAPI/V1.0/Channels/%d/Media/Video/Streams/%d/LiveStreamURL?TransType=%d&TransProtocol=%d",
        stInfo.ChannelID, stInfo.StreamIndex, stInfo.TransType, stInfo.ProtocolMode == 1 ? 0 : 1);
}

int readStreamUrl(const CLapiReply& oReply, std::string& strUrl)
{
    if (const int dwRet = CJsonFunc::GetStdString(oReply.data(), "URL", strUrl)) {
        LOG_ERROR("Parse url faild. retcode: %d", dwRet);
        return VELORAK_E_PARSE_FAILED;
    }
    return 0;
}

// What is missing, or too long to be a PIN, comes out empty.
void readEncodedCredentials(const cJSON* pData, std::string& strLoginName, std::string& strPIN)
{
    std::string strCodedName;
    CJsonFunc::GetStdString(pData, "LoginName", strCodedName);
    CCommonFunc::StringDecode(strCodedName, strLoginName);

    char szCodedPIN[260] = "";
    char szPIN[128] = "";
    CJsonFunc::GetString(pData, "PIN", sizeof szCodedPIN, szCodedPIN);
    CCommonFunc::Base64Decode(reinterpret_cast<const unsigned char*>(szCodedPIN), sizeof szPIN,
                              reinterpret_cast<unsigned char*>(szPIN));
    strPIN = textOf(szPIN);
}

} // namespace

int CMediaLAPI::getLivingStreamUrl(const tagVELORAKPriviewInfo* pstInfo, std::string& strUrl,
                                   std::string& strLoginName, std::string& strPIN)
{
    return get(streamPath(*pstInfo))
        .sendFailText("Http Get living stream url fail,url : %s")
        .parseFailText(kStreamParseFail)
        .read([&](const CLapiReply& oReply) {
            if (const int dwRet = readStreamUrl(oReply, strUrl))
                return dwRet;
            CJsonFunc::GetStdString(oReply.data(), "LoginName", strLoginName);
            CJsonFunc::GetStdString(oReply.data(), "PIN", strPIN);
            return 0;
        });
}

int CMediaLAPI::getLivingStreamUrlRSA(const tagVELORAKPriviewInfo* pstInfo, std::string& strUrl,
                                      std::string& strLoginName, std::string& strPIN)
{
    // The library has no key pair of its own to offer.
    const std::string strBody = CJson::object().add("RSAPublicKeyE", "").add("RSAPublicKeyN", "").formatted();
    return post(streamPath(*pstInfo), strBody)
        .sendFailText("Http Post RSAPublicKey fail,url : %s")
        .parseFailText(kStreamParseFail)
        .read([&](const CLapiReply& oReply) {
            if (!memberOf(oReply.data(), "RSAPublicKey"))
                return 0;
            if (const int dwRet = readStreamUrl(oReply, strUrl))
                return dwRet;
            readEncodedCredentials(oReply.data(), strLoginName, strPIN);
            return 0;
        });
}

int CMediaLAPI::getAudioComUrl(int dwChannel, std::string& strUrl)
{
    return get(formatText("/LAPI/V1.0/Channels/%d/Media/Talk", dwChannel))
        .sendFailText("Http Get audio com url fail,url : %s")
        .parseFailText("GetAudioComUrl, Parse response fail, retcode : %d, url : %s, response : %s")
        .read([&](const CLapiReply& oReply) {
            if (CJsonFunc::GetStdString(oReply.data(), "URL", strUrl) == 0)
                return 0;
            LOG_ERROR("GetAudioComUrl, Parse url faild, url : %s, response : %s", oReply.url(),
                      CPeerText(oReply.text()).c_str());
            return VELORAK_E_PARSE_FAILED;
        });
}

int CMediaLAPI::saveSnapShotFileByURL(const std::string& strUrl, const char* pszFile)
{
    return snapshotRequest(strUrl).download(pszFile);
}

int CMediaLAPI::getSnapShotFileData(const std::string& strUrl, int dwBufferSize, char* pcBuffer,
                                    int* pdwRealSize)
{
    return snapshotRequest(strUrl).download(pcBuffer, dwBufferSize, pdwRealSize);
}

CLapiRequest CMediaLAPI::snapshotRequest(const std::string& strUrl) const
{
    // The whole URL stands in for the path, and so is the "uri" of the Digest line.
    return get(strUrl).toUrl(strUrl).sendFailText(
        "Save snapshot file. Http Get snapshot file fail, retcode : %d, snapshot url : %s");
}

} // namespace ns_QrnSDK
