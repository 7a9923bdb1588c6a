#include "tests/support/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so that the first allocation of a thread needs no allocation of its own.
thread_local long t_lPassing = -1; // allocations still to pass before the one that fails; -1 for none
thread_local bool t_bFailed = false;

} // namespace

CFailingAllocation::CFailingAllocation(size_t uPassing)
{
    t_bFailed = false;
    t_lPassing = static_cast<long>(uPassing);
}

CFailingAllocation::~CFailingAllocation()
{
    t_lPassing = -1;
}

bool CFailingAllocation::failed() const
{
    return t_bFailed;
}

// The whole test program allocates through these; new[] and the nothrow forms come here too. Delete is
// replaced with them, so that what a sanitizer's own operator new would pair stays paired.
void* operator new(std::size_t uSize)
{
    if (t_lPassing >= 0 && t_lPassing-- == 0) {
        t_bFailed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(uSize != 0 ? uSize : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
