#include "base/bp_log_rotator.h"

#include <pthread.h>
#include <sys/time.h>

#include <ctime>

#include "base/bp_system.h"
#include "base/text.h"
#include "base/version.h"

namespace ns_QrnSDK {

FileRotator::FileRotator(int dwMaxBytes, const char* pszPath, int dwCount)
    : m_iMaxBytes(dwMaxBytes), m_iMaxCount(dwCount)
{
    SetLogPath(pszPath, "");
}

void FileRotator::SetLogPath(const std::string& strPath, const std::string& strDir)
{
    m_strPath = strPath;
    m_strDir = strDir;
    m_strStem = strPath.substr(0, strPath.rfind('.'));
    m_strExt = strPath.substr(m_strStem.size());
}

bool FileRotator::Open()
{
    m_pFile.reset(fopen(m_strPath.c_str(), "a+e"));
    if (m_pFile)
        fseek(m_pFile.get(), 0, SEEK_END); // The position stands for the size.
    return m_pFile != nullptr;
}

int FileRotator::Write(int, int, int dwModule, const char* pszFile, int dwLine, const char* pszMessage)
{
    if (!pszMessage)
        return -1;
    PrepareToWrite();
    if (!m_pFile)
        return -1;

    timeval stNow = {};
    tm stLocal = {};
    gettimeofday(&stNow, nullptr);
    localtime_r(&stNow.tv_sec, &stLocal);
    snprintf(m_szLine, sizeof m_szLine, "[%4d-%02d-%02d %02d:%02d:%02d:%06d] [id:%d] [thr:%d][%s:%d] %s\n",
             stLocal.tm_year + 1900, stLocal.tm_mon + 1, stLocal.tm_mday, stLocal.tm_hour, stLocal.tm_min,
             stLocal.tm_sec, static_cast<int>(stNow.tv_usec), dwModule, static_cast<int>(pthread_self()),
             pszFile, dwLine, pszMessage);
    fputs(m_szLine, m_pFile.get());
    fflush(m_pFile.get());
    return 0;
}

void FileRotator::PrepareToWrite()
{
    if (m_pFile && access(m_strPath.c_str(), F_OK) != 0)
        Close(); // It vanished, and is started anew.
    // Each line tries, so that a moment without descriptors or without the directory does not end the log.
    if (!m_pFile && (m_strDir.empty() || bp_create_directory(m_strDir) == 0))
        Open();

    // Where the file cannot be moved it is appended to, since starting it afresh would lose its history.
    if (m_pFile && ftell(m_pFile.get()) > m_iMaxBytes && RenameFile() && Open())
        fprintf(m_pFile.get(), "VELSDK-VERSION:%s\n", kSdkVersion);
}

bool FileRotator::RenameFile()
{
    // Copies left by an earlier run are kept for as long as there is a free name.
    for (; m_iNextIndex < m_iMaxCount; ++m_iNextIndex) {
        const std::string strName = rotatedName(m_iNextIndex);
        if (access(strName.c_str(), F_OK) != 0) {
            if (rename(m_strPath.c_str(), strName.c_str()) != 0)
                return false;
            ++m_iNextIndex;
            return true;
        }
    }
    if (m_iWrapIndex >= m_iMaxCount)
        m_iWrapIndex = 0;
    if (rename(m_strPath.c_str(), rotatedName(m_iWrapIndex).c_str()) != 0)
        return false;
    ++m_iWrapIndex;
    return true;
}

std::string FileRotator::rotatedName(int dwIndex) const
{
    const int dwDigits = static_cast<int>(std::to_string(std::max(m_iMaxCount, 1) - 1).size());
    return formatText("%s%0*d%s", m_strStem.c_str(), dwDigits, dwIndex, m_strExt.c_str());
}

} // namespace ns_QrnSDK
