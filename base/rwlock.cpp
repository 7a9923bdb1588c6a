#include "base/rwlock.h"

#include <cerrno>

namespace ns_QrnSDK {

void throwLockNotTaken(int dwError)
{
    throw std::system_error(dwError > 0 ? dwError : EINVAL, std::generic_category(), "lock not taken");
}

} // namespace ns_QrnSDK
