#pragma once

#include <string>

#include "base/handles.h"

namespace ns_QrnSDK {

// Writes log lines to a file and moves it to a numbered copy when it has outgrown its limit. Not thread-safe.
class FileRotator
{
public:
    FileRotator(int dwMaxBytes, const char* pszPath, int dwCount);

    // Appends to the file, which it creates if need be. Without an open file each line tries this again.
    bool Open();
    void Close() { m_pFile.reset(); }
    // 0, or -1 when there is no file to write to.
    int Write(int dwLevel, int dwReserved, int dwModule, const char* pszFile, int dwLine,
              const char* pszMessage);

    // Takes effect at the next Open.
    void SetLogPath(const std::string& strPath, const std::string& strDir);
    void SetLogSize(int dwMaxBytes) { m_iMaxBytes = dwMaxBytes; }
    void SetLogCount(int dwCount) { m_iMaxCount = dwCount; }

private:
    void PrepareToWrite();
    // False when the file stayed where it was.
    bool RenameFile();
    std::string rotatedName(int dwIndex) const;

    CFile m_pFile;
    int m_iMaxBytes;
    std::string m_strDir;
    std::string m_strPath;
    std::string m_strStem;
    std::string m_strExt;
    char m_szLine[1024] = "";
    int m_iNextIndex = 0; // where the search for a free name goes on
    int m_iWrapIndex = 0; // the copy to replace once no name is free
    int m_iMaxCount;
};

} // namespace ns_QrnSDK
