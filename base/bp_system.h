#pragma once

#include <string>

namespace ns_QrnSDK {

// Creates the last component only. 0 when the directory exists afterwards, else -1.
int bp_create_directory(const std::string& strPath, unsigned udwMode = 0777);

void bp_sleep(unsigned long ulMilliseconds);

// Empty when it cannot be read.
std::string bp_get_current_dir();

} // namespace ns_QrnSDK
