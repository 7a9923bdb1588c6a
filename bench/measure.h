#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace bench {

using CClock = std::chrono::steady_clock;
// Does a thing once, and returns the microseconds that count.
using CTrial = std::function<double()>;

// Ends the program unless it holds: the time of a failure is no figure.
void require(bool bHolds, const char* pszWhat);

double microsecondsBetween(CClock::time_point tStart, CClock::time_point tEnd);
double microsecondsOf(const std::function<void()>& fnWork);
double median(std::vector<double> lstValues);

// The median of the first over that of the second. They take turns, also at going first, so that whatever
// else the machine does weighs on both. The medians themselves go to the standard error.
double ratioInTurns(const char* pszRow, int dwTurns, const CTrial& fnOver, const CTrial& fnUnder);

double residentKib();
// The address space that the process has reserved, whether or not it has touched it.
double addressSpaceKib();
// What the allocator has handed out and not had back, whether or not it has been touched.
double allocatedKib();

} // namespace bench
