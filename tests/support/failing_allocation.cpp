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

namespace {

// Null for the allocation that is made to fail, and when memory is short.
void* allocate(std::size_t uSize)
{
    if (t_lPassing >= 0 && t_lPassing-- == 0) {
        t_bFailed = true;
        return nullptr;
    }
    return std::malloc(uSize != 0 ? uSize : 1);
}

void* allocateOrThrow(std::size_t uSize)
{
    if (void* p = allocate(uSize))
        return p;
    throw std::bad_alloc();
}

} // namespace

// The whole test program allocates through these. Every form is replaced, so that a sanitizer's own forms
// pair with none of them.
void* operator new(std::size_t uSize)
{
    return allocateOrThrow(uSize);
}

void* operator new[](std::size_t uSize)
{
    return allocateOrThrow(uSize);
}

void* operator new(std::size_t uSize, const std::nothrow_t&) noexcept
{
    return allocate(uSize);
}

void* operator new[](std::size_t uSize, const std::nothrow_t&) noexcept
{
    return allocate(uSize);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
