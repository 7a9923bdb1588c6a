#include "tests/support/failing_allocation.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/prctl.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "tests/support/helpers.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELORAK_SANITIZED_MALLOC 1
#endif

namespace {

// Nothing here allocates, and all is constant-initialised, so that malloc may come here from the start of
// the process and of each thread.
enum ETarget : int
{
    kNone,
    kThread, // s_idThread
    kNamed   // the threads named s_pszName
};
std::atomic<int> s_eTarget = kNone;
std::atomic<pthread_t> s_idThread = {};
std::atomic<const char*> s_pszName = ""; // the name aimed at, which outlives the aim
std::atomic<unsigned> s_uGeneration = 0;
std::atomic<long> s_lPassing = -1; // allocations still to pass before the one that fails; below 0 for none
std::atomic<bool> s_bFailed = false;
std::atomic<void*> s_pFailedCaller = nullptr; // where the allocation that failed was asked for

// The generation for which this thread last read its name, and whether the name was the one aimed at.
thread_local unsigned t_uNameRead = 0;
thread_local bool t_bNamed = false;

bool isAimedAt()
{
    switch (s_eTarget.load(std::memory_order_acquire)) {
    case kThread:
        return pthread_equal(s_idThread.load(std::memory_order_relaxed), pthread_self()) != 0;
    case kNamed:
        if (const unsigned uGeneration = s_uGeneration.load(std::memory_order_acquire);
            t_uNameRead != uGeneration) {
            char szName[16] = {};
            prctl(PR_GET_NAME, szName);
            const char* pszName = s_pszName.load(std::memory_order_relaxed);
            t_bNamed = strcmp(pszName, CFailingAllocation::kEveryThread) == 0 || strcmp(szName, pszName) == 0;
            t_uNameRead = uGeneration;
        }
        return t_bNamed;
    default:
        return false;
    }
}

// Whether this allocation, asked for at pCaller, is the one made to fail.
bool failsNow(void* pCaller)
{
    if (s_eTarget.load(std::memory_order_relaxed) == kNone || !isAimedAt())
        return false;
    if (s_lPassing.fetch_sub(1, std::memory_order_relaxed) != 0)
        return false;
    s_pFailedCaller = pCaller;
    s_bFailed = true;
    errno = ENOMEM;
    return true;
}

void arm(size_t uPassing, int eTarget)
{
    s_bFailed = false;
    s_lPassing = static_cast<long>(uPassing);
    s_uGeneration.fetch_add(1, std::memory_order_release);
    s_eTarget.store(eTarget, std::memory_order_release);
}

} // namespace

CFailingAllocation::CFailingAllocation(size_t uPassing)
{
    s_idThread = pthread_self();
    arm(uPassing, kThread);
}

CFailingAllocation::CFailingAllocation(size_t uPassing, const char* pszThread)
{
    s_pszName = pszThread;
    arm(uPassing, kNamed);
}

CFailingAllocation::~CFailingAllocation()
{
    s_eTarget = kNone;
    s_lPassing = -1;
}

bool CFailingAllocation::failed() const
{
    return s_bFailed;
}

bool CFailingAllocation::failedWithin(const char* pszObject)
{
    Dl_info stInfo = {};
    return s_bFailed && dladdr(s_pFailedCaller, &stInfo) != 0 && stInfo.dli_fname &&
           strstr(stInfo.dli_fname, pszObject) != nullptr;
}

namespace {
std::atomic<long> s_lStartsPassing = -1; // as s_lPassing, for the starts of threads
std::atomic<bool> s_bStartFailed = false;
} // namespace

CFailingThreadStart::CFailingThreadStart(size_t uPassing)
{
    s_bStartFailed = false;
    s_lStartsPassing = static_cast<long>(uPassing);
}

CFailingThreadStart::~CFailingThreadStart()
{
    s_lStartsPassing = -1;
}

bool CFailingThreadStart::failed() const
{
    return s_bStartFailed;
}

#ifdef VELORAK_SANITIZED_MALLOC

bool CFailingAllocation::reachesMalloc()
{
    return false;
}

bool CFailingThreadStart::reachesThreads()
{
    return false;
}

namespace {
void* rawAllocate(std::size_t uSize)
{
    return std::malloc(uSize);
}
} // namespace

#else

extern "C" {
void* __libc_malloc(size_t uSize);
void* __libc_calloc(size_t uCount, size_t uSize);
void* __libc_realloc(void* p, size_t uSize);
}

bool CFailingAllocation::reachesMalloc()
{
    return true;
}

namespace {
void* rawAllocate(std::size_t uSize)
{
    return __libc_malloc(uSize);
}
} // namespace

// In the place of glibc's own, which they call; its free frees what they give. glibc's other functions that
// allocate, strdup among them, come here too.
extern "C" void* malloc(size_t uSize)
{
    return failsNow(__builtin_return_address(0)) ? nullptr : __libc_malloc(uSize);
}

extern "C" void* calloc(size_t uCount, size_t uSize)
{
    return failsNow(__builtin_return_address(0)) ? nullptr : __libc_calloc(uCount, uSize);
}

// One that frees, with a size of 0, does not count.
extern "C" void* realloc(void* p, size_t uSize)
{
    return uSize != 0 && failsNow(__builtin_return_address(0)) ? nullptr : __libc_realloc(p, uSize);
}

bool CFailingThreadStart::reachesThreads()
{
    return true;
}

// In the place of glibc's, which it calls unless this start is the one made to fail.
extern "C" int pthread_create(pthread_t* pThread, const pthread_attr_t* pAttributes, void* (*pfnBody)(void*),
                              void* pArgument)
{
    using CCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto pfnCreate = reinterpret_cast<CCreate>(dlsym(RTLD_NEXT, "pthread_create"));
    if (s_lStartsPassing.fetch_sub(1, std::memory_order_relaxed) == 0) {
        s_bStartFailed = true;
        return EAGAIN;
    }
    return pfnCreate(pThread, pAttributes, pfnBody, pArgument);
}

#endif

namespace {

// Null for the allocation that is made to fail, and when memory is short.
void* allocate(std::size_t uSize, void* pCaller)
{
    return failsNow(pCaller) ? nullptr : rawAllocate(uSize != 0 ? uSize : 1);
}

void* allocateOrThrow(std::size_t uSize, void* pCaller)
{
    if (void* p = allocate(uSize, pCaller))
        return p;
    throw std::bad_alloc();
}

} // namespace

// The whole test program allocates through these. Every form is replaced, so that a sanitizer's own forms
// pair with none of them.
void* operator new(std::size_t uSize)
{
    return allocateOrThrow(uSize, __builtin_return_address(0));
}

void* operator new[](std::size_t uSize)
{
    return allocateOrThrow(uSize, __builtin_return_address(0));
}

void* operator new(std::size_t uSize, const std::nothrow_t&) noexcept
{
    return allocate(uSize, __builtin_return_address(0));
}

void* operator new[](std::size_t uSize, const std::nothrow_t&) noexcept
{
    return allocate(uSize, __builtin_return_address(0));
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

size_t sweepAllocations(const std::function<void()>& fnCall, const std::function<void(bool bFailed)>& fnAfter,
                        const char* pszThread)
{
    constexpr size_t kMostAllocations = 100000; // far more than any one call makes
    size_t uFailed = 0;
    bool bFailed = true;
    for (size_t uPassing = 0; bFailed && uPassing < kMostAllocations; ++uPassing) {
        SCOPED_TRACE(testing::Message() << "allocation " << uPassing);
        endsInTime([&] {
            std::optional<CFailingAllocation> oFailing;
            if (pszThread)
                oFailing.emplace(uPassing, pszThread);
            else
                oFailing.emplace(uPassing);
            fnCall();
            bFailed = oFailing->failed();
        });
        uFailed += bFailed;
        fnAfter(bFailed);
        if (testing::Test::HasFatalFailure())
            return uFailed;
    }
    EXPECT_FALSE(bFailed) << "no run met no failure";
    return uFailed;
}
