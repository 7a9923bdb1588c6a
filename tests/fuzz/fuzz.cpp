#include "tests/fuzz/fuzz.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/bp_log.h"
#include "base/text.h"

using namespace ns_QrnSDK;

namespace {

// The log stays on, since a peer's text passes through its formats and its masking. It is also the only place
// where an exception shows that runGuarded has caught.
int watchLog(int dwLevel, int, int, const char* pszFile, int, const char* pszMessage)
{
    expect(dwLevel != kLogCritical || !contains(pszFile, "guarded"), pszMessage);
    return 0;
}

} // namespace

void expect(bool bHolds, const char* pszWhat)
{
    if (bHolds)
        return;
    fprintf(stderr, "Expectation failed: %s\n", pszWhat);
    abort();
}

std::string_view takeUntil(std::string_view& svText, std::string_view svSeparator)
{
    const std::string_view svTaken = svText.substr(0, svText.find(svSeparator));
    svText.remove_prefix(std::min(svText.size(), svTaken.size() + svSeparator.size()));
    return svTaken;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyInput, size_t uSize)
{
    Set_WriteLogCallBack(watchLog);
    fuzzOne({reinterpret_cast<const char*>(pbyInput), uSize});
    return 0;
}
