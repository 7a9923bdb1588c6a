// The parsers of messages that the listener has no route for.
#include <vector>

#include "base/bp_log.h"
#include "base/qrnsdk_func.h"
#include "events/push_parser.h"

namespace ns_QrnSDK {

int CPushParser::parseIOInputAlarmInfo(const char* pszBuf, tagVELORAKIOInputInfo* pstAlarmInfo)
{
    return readPush(__func__, pszBuf, "pstAlarmInfo", pstAlarmInfo, [&](const cJSON* pRoot) {
        CJsonFunc::GetUINT32(pRoot, "ID", pstAlarmInfo->udwID);
        CJsonFunc::GetUINT32(pRoot, "RunMode", pstAlarmInfo->udwRunMode);
    });
}

int CPushParser::parseFileInfo(const cJSON* pItem, tagVELORAKFileInfo* pstFileInfo)
{
    if (!pItem || !pstFileInfo) {
        LOG_ERROR("parsePersonInfo. Invalid param, lpUserID : %p", static_cast<void*>(nullptr));
        return VELORAK_E_INVALID_PARAM;
    }
    const CMemberReader oMember(pItem);
    oMember("Name", pstFileInfo->szName);
    oMember("Size", pstFileInfo->udwSize);
    oMember("Type", pstFileInfo->udwType);
    oMember("LastChange", pstFileInfo->udwLastChange);
    oMember("URL", pstFileInfo->szURL);
    if (pstFileInfo->udwSize == 0)
        return 0;

    std::string strCoded;
    oMember("Data", strCoded);
    std::vector<unsigned char> lstPlain(strCoded.size() + 1);
    const uint32_t udwSize =
        CCommonFunc::Base64Decode(reinterpret_cast<const unsigned char*>(strCoded.c_str()),
                                  std::exchange(pstFileInfo->udwSize, 0), lstPlain.data());
    if (udwSize == 0) {
        pstFileInfo->pcData = nullptr;
    } else if (udwSize >= kPictureRoom) {
        LOG_ERROR("Pano Image Data Size error, Image Size over limit, imageSize = %u", udwSize);
    } else {
        if (!pstFileInfo->pcData)
            pstFileInfo->pcData = new char[udwSize + 1];
        memcpy(pstFileInfo->pcData, lstPlain.data(), udwSize + 1);
        pstFileInfo->udwSize = udwSize;
    }
    return 0;
}

} // namespace ns_QrnSDK
