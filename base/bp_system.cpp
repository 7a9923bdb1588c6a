#include "base/bp_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace ns_QrnSDK {

int bp_create_directory(const std::string& strPath, unsigned udwMode)
{
    if (mkdir(strPath.c_str(), udwMode) == 0)
        return 0;
    struct stat stInfo = {};
    return stat(strPath.c_str(), &stInfo) == 0 && S_ISDIR(stInfo.st_mode) ? 0 : -1;
}

void bp_sleep(unsigned long ulMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ulMilliseconds));
}

std::string bp_get_current_dir()
{
    char szPath[1024];
    return getcwd(szPath, sizeof szPath) ? szPath : "";
}

} // namespace ns_QrnSDK
