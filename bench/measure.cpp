#include "bench/measure.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

void require(bool bHolds, const char* pszWhat)
{
    if (bHolds)
        return;
    fprintf(stderr, "bench: failed: %s\n", pszWhat);
    std::_Exit(EXIT_FAILURE);
}

double microsecondsBetween(CClock::time_point tStart, CClock::time_point tEnd)
{
    return std::chrono::duration<double, std::micro>(tEnd - tStart).count();
}

double microsecondsOf(const std::function<void()>& fnWork)
{
    const CClock::time_point tStart = CClock::now();
    fnWork();
    return microsecondsBetween(tStart, CClock::now());
}

double median(std::vector<double> lstValues)
{
    std::sort(lstValues.begin(), lstValues.end());
    return lstValues.at(lstValues.size() / 2);
}

double ratioInTurns(const char* pszRow, int dwTurns, const CTrial& fnOver, const CTrial& fnUnder)
{
    std::vector<double> lstOver;
    std::vector<double> lstUnder;
    for (int i = 0; i < dwTurns; ++i) {
        if (i % 2 == 0)
            lstOver.push_back(fnOver());
        lstUnder.push_back(fnUnder());
        if (i % 2 != 0)
            lstOver.push_back(fnOver());
    }
    const double dOver = median(lstOver);
    const double dUnder = median(lstUnder);
    fprintf(stderr, "# %s: %.0f us over %.0f us\n", pszRow, dOver, dUnder);
    return dOver / dUnder;
}

namespace {

// The figure in KiB that follows the key in the file.
double kibIn(const char* pszFile, const std::string& strKey)
{
    std::ifstream oFile(pszFile);
    for (std::string strWord; oFile >> strWord && strWord != strKey;) {
    }
    double dKib = 0;
    require(static_cast<bool>(oFile >> dKib), pszFile);
    return dKib;
}

} // namespace

// Unlike statm, this file counts the pages when it is read.
double residentKib()
{
    return kibIn("/proc/self/smaps_rollup", "Rss:");
}

double addressSpaceKib()
{
    return kibIn("/proc/self/status", "VmSize:");
}

double allocatedKib()
{
    const struct mallinfo2 stInfo = mallinfo2();
    return static_cast<double>(stInfo.uordblks + stInfo.hblkhd) / 1024;
}

} // namespace bench
