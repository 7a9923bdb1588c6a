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

bool CPushFramer::isComplete(std::string_view svReceived)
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

} // namespace ns_QrnSDK
