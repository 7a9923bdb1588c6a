#pragma once

#include "base/function_ref.h"

namespace ns_QrnSDK {

// Stops every exception: wherever control returns to the application, to C code or to the top of a thread,
// and around the application's callbacks. Returns 0, or after a log line that names pszWhere,
// VELORAK_E_ALLOC_FAILED or VELORAK_E_FAILED.
int runGuarded(const char* pszWhere, CFunctionRef<void()> fnWork);
// The same for work that returns a code of its own, which is the result unless it throws.
int guardedResult(const char* pszWhere, CFunctionRef<int()> fnWork);

} // namespace ns_QrnSDK
