#pragma once

#include <optional>
#include <string>

#include "base/handles.h"

namespace ns_QrnSDK {

// A file that is written beside its place and appears there whole or not at all.
class CStagedFile
{
public:
    // Throws std::bad_alloc when memory runs short for the file.
    explicit CStagedFile(const char* pszPath);
    ~CStagedFile();
    CStagedFile(const CStagedFile&) = delete;
    CStagedFile& operator=(const CStagedFile&) = delete;

    // Null when it could not be created, or its place is taken by something other than a file.
    FILE* get() const { return m_pFile.get(); }
    // What has been written so far, when that is at most uMaxSize bytes.
    std::optional<std::string> contents(size_t uMaxSize) const;
    bool commit();

private:
    std::string m_strPath;
    std::string m_strStagedPath; // empty when there is nothing to remove
    CFile m_pFile;
};

} // namespace ns_QrnSDK
