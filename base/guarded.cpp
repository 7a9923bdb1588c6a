#include "base/guarded.h"

#include <cxxabi.h>

#include <exception>
#include <new>

#include "base/bp_log.h"
#include "velorak/errors.h"

namespace ns_QrnSDK {

// The runtime hands a cancellation to its handler as a null reference, at which the sanitizer would stop.
__attribute__((no_sanitize("null"))) int runGuarded(const char* pszWhere, CFunctionRef<void()> fnWork)
{
    try {
        fnWork();
        return 0;
    } catch (const abi::__forced_unwind&) {
        throw; // The host is cancelling its thread; holding that up aborts the process.
    } catch (const std::bad_alloc&) {
        LOG_CRITICAL("%s, out of memory", pszWhere);
        return VELORAK_E_ALLOC_FAILED;
    } catch (const std::exception& oError) {
        LOG_CRITICAL("%s, exception : %s", pszWhere, oError.what());
    } catch (...) {
        LOG_CRITICAL("%s, unknown exception", pszWhere);
    }
    return VELORAK_E_FAILED;
}

int guardedResult(const char* pszWhere, CFunctionRef<int()> fnWork)
{
    int dwRet = 0;
    const int dwThrown = runGuarded(pszWhere, [&] { dwRet = fnWork(); });
    return dwThrown != 0 ? dwThrown : dwRet;
}

} // namespace ns_QrnSDK
