// Allocations made to fail, to show what running short of memory leaves behind.
#pragma once

#include <cstddef>

// While it lives, the allocation of this thread through any operator new that comes after uPassing others
// fails (a nothrow form returns null); those before and after it succeed. Other threads are left alone.
class CFailingAllocation
{
public:
    explicit CFailingAllocation(size_t uPassing);
    ~CFailingAllocation();
    CFailingAllocation(const CFailingAllocation&) = delete;
    CFailingAllocation& operator=(const CFailingAllocation&) = delete;

    // Whether that allocation has come.
    bool failed() const;
};
