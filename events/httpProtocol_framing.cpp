#include "events/httpProtocol_framing.h"

#include <algorithm>

#include "base/bp_log.h"
#include "events/push_framer.h"

namespace ns_QrnSDK {
namespace {

constexpr size_t kNone = std::string_view::npos;

constexpr std::string_view kMarkers[] = {
    "POST /LAPI/V1.0/System/Event/Notification/Alarm",
    "POST /LAPI/V1.0/System/Event/Notification/ResChange",
    "POST /LAPI/V1.0/PACS/AlarmPoint/Event/Notification",
    "POST /LAPI/V1.0/PACS/Door/Event/Notification",
    kResponseMarker,
};
constexpr size_t kLongestMarker = kMarkers[1].size();

// How far a message reaches: its length, or one of these.
constexpr size_t kIncomplete = kNone;
constexpr size_t kMalformed = 0;

size_t findMarker(std::string_view svText, size_t uFrom)
{
    size_t uEarliest = kNone;
    for (const std::string_view svMarker : kMarkers)
        uEarliest = std::min(uEarliest, svText.find(svMarker, uFrom));
    return uEarliest;
}

size_t endOfHeaders(std::string_view svMessage, size_t uFrom)
{
    size_t uEnd = kIncomplete;
    for (const std::string_view svBlankLine : {"\r\n\r\n", "\n\n"})
        if (const size_t uAt = svMessage.find(svBlankLine, uFrom); uAt != kNone)
            uEnd = std::min(uEnd, uAt + svBlankLine.size());
    if (uEnd == kIncomplete)
        LOG_ERROR("CHttpProtocol::getHttpData, dwHeadEndPos : %d", -1);
    return uEnd;
}

size_t endOfBody(std::string_view svMessage, size_t uFrom, uint32_t udwLength)
{
    const size_t uBody = svMessage.find('{', uFrom);
    if (uBody == kNone || svMessage.size() - uBody < udwLength)
        return kIncomplete;
    const std::string_view svBody = svMessage.substr(uBody, udwLength);
    const bool bFits = CJsonEnd().isComplete(svBody) && svBody[svBody.find_last_not_of(" \t\r\n")] == '}';
    return bFits ? uBody + udwLength : kMalformed;
}

size_t endOfMessage(std::string_view svMessage, size_t uPosition)
{
    constexpr std::string_view kLengthName = "Content-Length:";
    const size_t uName = svMessage.find(kLengthName);
    if (uName == kNone) {
        LOG_ERROR("CHttpProtocol::getHttpData, dwHeadPos : %d,  contentLenPos : %d",
                  static_cast<int>(uPosition), -1);
        return kIncomplete;
    }
    const size_t uValue = uName + kLengthName.size();
    const size_t uLineEnd = svMessage.find('\n', uValue);
    if (uLineEnd == kNone) {
        LOG_ERROR("CHttpProtocol::getHttpData, clPos : %d", -1);
        return kIncomplete;
    }
    const std::string strValue(svMessage.substr(uValue, uLineEnd - uValue));
    const auto udwLength = static_cast<uint32_t>(strtoll(strValue.c_str(), nullptr, 10));
    return udwLength == 0 ? endOfHeaders(svMessage, uValue) : endOfBody(svMessage, uLineEnd, udwLength);
}

} // namespace

std::string takeHttpMessage(std::string& strReceived)
{
    for (size_t uStart = 0; (uStart = findMarker(strReceived, 0)) != kNone;) {
        strReceived.erase(0, uStart);
        // Past the first line, where a notification has "HTTP/1.1" too.
        const size_t uFirstLineEnd = strReceived.find('\n');
        const size_t uNext = findMarker(strReceived, uFirstLineEnd);
        const size_t uEnd = endOfMessage(std::string_view(strReceived).substr(0, uNext), uStart);
        if (uEnd == kIncomplete && uNext == kNone)
            return {};
        if (uEnd != kIncomplete && uEnd != kMalformed) {
            std::string strMessage = strReceived.substr(0, uEnd);
            strReceived.erase(0, uEnd);
            return strMessage;
        }
        // No more than that, since a length that is too great reaches into the next message.
        strReceived.erase(0, uFirstLineEnd);
    }
    // The end may be the beginning of a marker.
    if (strReceived.size() > kLongestMarker)
        strReceived.erase(0, strReceived.size() - kLongestMarker);
    return {};
}

} // namespace ns_QrnSDK
