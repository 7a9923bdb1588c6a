#include "events/push_framer.h"

#include <strings.h>

#include <charconv>
#include <cstdint>
#include <cstring>

namespace ns_QrnSDK {
namespace {

// For a character inside a string, whose opening quote ends the search.
bool isEscaped(std::string_view svText, size_t uAt)
{
    const size_t uBackslashes = uAt - 1 - svText.find_last_not_of('\\', uAt - 1);
    return uBackslashes % 2 != 0;
}

bool equalsIgnoringCase(std::string_view svText, std::string_view svWord)
{
    return svText.size() == svWord.size() && strncasecmp(svText.data(), svWord.data(), svWord.size()) == 0;
}

std::string_view trimmed(std::string_view svText)
{
    constexpr std::string_view kBlanks = " \t";
    svText.remove_prefix(std::min(svText.find_first_not_of(kBlanks), svText.size()));
    return svText.substr(0, svText.find_last_not_of(kBlanks) + 1);
}

} // namespace

bool CJsonEnd::isComplete(std::string_view svReceived)
{
    while (!m_bComplete && m_uScanned < svReceived.size()) {
        if (m_bInString) {
            // In one leap, since nearly all of a push is the text of its pictures.
            const size_t uQuote = svReceived.find('"', m_uScanned);
            const bool bFound = uQuote != std::string_view::npos;
            m_bInString = !bFound || isEscaped(svReceived, uQuote);
            m_uScanned = bFound ? uQuote + 1 : svReceived.size();
            continue;
        }
        const char c = svReceived[m_uScanned++];
        if (c == '{')
            ++m_uDepth;
        else if (c == '}' && m_uDepth > 0)
            m_bComplete = --m_uDepth == 0;
        else if (c == '"' && m_uDepth > 0)
            m_bInString = true;
    }
    return m_bComplete;
}

bool CPushFramer::isComplete(char* pcReceived, size_t& uSize)
{
    if (m_ePart == EPart::Whole)
        return true;
    scan({pcReceived, uSize}, nullptr);
    if (m_ePart != EPart::Whole)
        return false;
    if (m_bChunked) {
        // Now that all is in, a second reading moves each chunk's data to the end of those before it, which
        // lies behind what it reads.
        CPushFramer oJoiner;
        oJoiner.scan({pcReceived, uSize}, pcReceived);
        uSize = m_uBody + oJoiner.m_uJoined;
    } else {
        uSize = m_uBody + m_oJson.end();
    }
    return true;
}

std::string_view CPushFramer::bodyOf(std::string_view svRequest)
{
    CPushFramer oFramer;
    std::string_view svLine;
    while (oFramer.m_ePart == EPart::Headers && oFramer.takeLine(svRequest, svLine))
        oFramer.readHeader(svLine);
    return oFramer.m_ePart == EPart::Headers ? svRequest : svRequest.substr(oFramer.m_uBody);
}

void CPushFramer::scan(std::string_view svReceived, char* pcJoined)
{
    for (std::string_view svLine;;) {
        switch (m_ePart) {
        case EPart::Headers:
            if (!takeLine(svReceived, svLine))
                return;
            readHeader(svLine);
            break;
        case EPart::Json:
            if (m_oJson.isComplete(svReceived.substr(m_uBody)))
                m_ePart = EPart::Whole;
            return;
        case EPart::ChunkSize:
            if (!takeLine(svReceived, svLine))
                return;
            readChunkSize(svLine);
            break;
        case EPart::ChunkData: {
            const size_t uCount = std::min(m_uChunkLeft, svReceived.size() - m_uScanned);
            if (pcJoined)
                memmove(pcJoined + m_uBody + m_uJoined, svReceived.data() + m_uScanned, uCount);
            m_uJoined += uCount;
            m_uScanned += uCount;
            m_uChunkLeft -= uCount;
            if (m_uChunkLeft > 0)
                return;
            m_uLineStart = m_uScanned;
            m_ePart = EPart::ChunkEnd;
            break;
        }
        case EPart::ChunkEnd:
            if (!takeLine(svReceived, svLine))
                return;
            m_ePart = svLine.empty() ? EPart::ChunkSize : EPart::Unreadable;
            break;
        case EPart::Trailer:
            if (!takeLine(svReceived, svLine))
                return;
            if (svLine.empty())
                m_ePart = EPart::Whole;
            break;
        case EPart::Whole:
        case EPart::Unreadable:
            return;
        }
    }
}

bool CPushFramer::takeLine(std::string_view svReceived, std::string_view& svLine)
{
    const size_t uFeed = svReceived.find('\n', m_uScanned);
    if (uFeed == std::string_view::npos) {
        m_uScanned = svReceived.size();
        return false;
    }
    svLine = svReceived.substr(m_uLineStart, uFeed - m_uLineStart);
    if (!svLine.empty() && svLine.back() == '\r')
        svLine.remove_suffix(1);
    m_uScanned = m_uLineStart = uFeed + 1;
    return true;
}

void CPushFramer::readHeader(std::string_view svLine)
{
    if (svLine.empty()) {
        // Blank lines before the request line are tolerated; the first after it ends the headers.
        if (!m_bRequestLine)
            return;
        m_uBody = m_uScanned;
        m_ePart = m_bForeignCoding ? EPart::Unreadable : m_bChunked ? EPart::ChunkSize : EPart::Json;
        return;
    }
    m_bRequestLine = true;
    constexpr std::string_view kName = "Transfer-Encoding:";
    if (!equalsIgnoringCase(svLine.substr(0, kName.size()), kName))
        return;
    const bool bChunked = equalsIgnoringCase(trimmed(svLine.substr(kName.size())), "chunked");
    m_bChunked = m_bChunked || bChunked;
    m_bForeignCoding = m_bForeignCoding || !bChunked;
}

// Hexadecimal digits, then perhaps extensions, which carry nothing for us.
void CPushFramer::readChunkSize(std::string_view svLine)
{
    uint64_t udwSize = 0;
    const char* pcEnd = svLine.data() + svLine.size();
    const auto [pcDigitsEnd, eError] = std::from_chars(svLine.data(), pcEnd, udwSize, 16);
    const std::string_view svRest = trimmed({pcDigitsEnd, static_cast<size_t>(pcEnd - pcDigitsEnd)});
    // No chunk larger than a whole request can come.
    if (eError != std::errc() || udwSize > kMostBytes || !(svRest.empty() || svRest[0] == ';')) {
        m_ePart = EPart::Unreadable;
        return;
    }
    m_uChunkLeft = udwSize;
    m_ePart = udwSize == 0 ? EPart::Trailer : EPart::ChunkData;
}

} // namespace ns_QrnSDK
