// Allocations made to fail, to show what running short of memory leaves behind.
#pragma once

#include <cstddef>
#include <functional>

// While it lives, one allocation fails: the one that comes after uPassing others, of this thread or of the
// threads of the given name (as prctl names them; it must outlive this), or of all threads. A nothrow
// operator new returns null, the others throw, and malloc, calloc and realloc return null with ENOMEM, so
// that the libraries that the library calls run short too; those before and after it succeed. Threads not
// aimed at are left alone. At most one lives at a time.
class CFailingAllocation
{
public:
    // The name that stands for every thread.
    static constexpr char kEveryThread[] = "*";

    explicit CFailingAllocation(size_t uPassing);
    CFailingAllocation(size_t uPassing, const char* pszThread);
    ~CFailingAllocation();
    CFailingAllocation(const CFailingAllocation&) = delete;
    CFailingAllocation& operator=(const CFailingAllocation&) = delete;

    // Whether that allocation has come.
    bool failed() const;
    // Whether the one that failed was asked for by the code of the shared object whose file name contains
    // the text, such as "libcurl".
    static bool failedWithin(const char* pszObject);

    // False under the sanitizers, which own malloc: there only operator new is made to fail.
    static bool reachesMalloc();
};

// While it lives, the start of a thread that comes after uPassing others, on any thread, fails as one that
// cannot have its stack, with EAGAIN; those before and after it start. At most one lives at a time.
class CFailingThreadStart
{
public:
    explicit CFailingThreadStart(size_t uPassing);
    ~CFailingThreadStart();
    CFailingThreadStart(const CFailingThreadStart&) = delete;
    CFailingThreadStart& operator=(const CFailingThreadStart&) = delete;

    // Whether that start has come.
    bool failed() const;

    // False under the sanitizers, which own pthread_create: there no start fails.
    static bool reachesThreads();
};

// Makes each allocation of fnCall fail in turn, from the first on, until a run meets none, and returns how
// many runs did. Each run is bounded in time; fnAfter follows it with memory back, and is told whether the
// run met its failure. With a thread's name, the allocations of the threads so named fail instead of those
// of fnCall's, which is then what sets them off. Stops at the first fatal failure of the test.
size_t sweepAllocations(const std::function<void()>& fnCall, const std::function<void(bool bFailed)>& fnAfter,
                        const char* pszThread = nullptr);
