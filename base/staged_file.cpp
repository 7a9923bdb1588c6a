#include "base/staged_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "base/text.h"

namespace ns_QrnSDK {

CStagedFile::CStagedFile(const char* pszPath) : m_strPath(pszPath)
{
    struct stat stOld = {};
    const bool bExists = stat(pszPath, &stOld) == 0;
    if (bExists && !S_ISREG(stOld.st_mode))
        return; // The rename would put a file in the place of, say, /dev/null.

    static std::atomic<unsigned> s_udwSerial = 0;
    do {
        m_strStagedPath = formatText("%s.%d-%u.part", pszPath, getpid(), s_udwSerial++);
        m_pFile = openFile(m_strStagedPath.c_str(), "w+bxe");
    } while (!m_pFile && errno == EEXIST);

    if (!m_pFile)
        m_strStagedPath.clear();
    else if (bExists)
        fchmod(fileno(get()), stOld.st_mode & ACCESSPERMS); // A private file stays private.
}

CStagedFile::~CStagedFile()
{
    if (!m_strStagedPath.empty())
        unlink(m_strStagedPath.c_str());
}

std::optional<std::string> CStagedFile::contents(size_t uMaxSize) const
{
    struct stat stFile = {};
    if (!get() || fflush(get()) != 0 || fstat(fileno(get()), &stFile) != 0 ||
        static_cast<uintmax_t>(stFile.st_size) > uMaxSize)
        return std::nullopt;
    std::string strText(static_cast<size_t>(stFile.st_size), '\0');
    if (pread(fileno(get()), strText.data(), strText.size(), 0) != stFile.st_size)
        return std::nullopt;
    return strText;
}

bool CStagedFile::commit()
{
    if (fclose(m_pFile.release()) != 0 || rename(m_strStagedPath.c_str(), m_strPath.c_str()) != 0)
        return false;
    m_strStagedPath.clear();
    return true;
}

} // namespace ns_QrnSDK
