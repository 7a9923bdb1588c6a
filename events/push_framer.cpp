#include "events/push_framer.h"

namespace ns_QrnSDK {
namespace {

// For a character inside a string, whose opening quote ends the search.
bool isEscaped(std::string_view svText, size_t uAt)
{
    const size_t uBackslashes = uAt - 1 - svText.find_last_not_of('\\', uAt - 1);
    return uBackslashes % 2 != 0;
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
    scan({pcReceived, uSize});
    if (m_ePart != EPart::Whole)
        return false;
    uSize = m_uBody + m_oJson.end();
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

void CPushFramer::scan(std::string_view svReceived)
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
        case EPart::Whole:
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
        m_ePart = EPart::Json;
        return;
    }
    m_bRequestLine = true;
}

} // namespace ns_QrnSDK
