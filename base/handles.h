#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

namespace ns_QrnSDK {

template <auto pfnRelease>
struct tagReleaseWith
{
    template <typename T>
    void operator()(T* pResource) const
    {
        pfnRelease(pResource);
    }
};

// Owns what a C library hands out: COwned<addrinfo, freeaddrinfo>.
template <typename T, auto pfnRelease>
using COwned = std::unique_ptr<T, tagReleaseWith<pfnRelease>>;

using CFile = COwned<FILE, fclose>;

// Null where the file cannot be opened; throws std::bad_alloc where memory ran short for it, which is no
// fault of the file's and passes.
inline CFile openFile(const char* pszPath, const char* pszMode)
{
    CFile pFile(fopen(pszPath, pszMode));
    if (!pFile && errno == ENOMEM)
        throw std::bad_alloc();
    return pFile;
}

// Owns a descriptor. Open it close-on-exec: the host's child processes must not inherit our ports.
class CDescriptor
{
public:
    explicit CDescriptor(int fd = -1) : m_fd(fd) {}
    CDescriptor(CDescriptor&& oOther) noexcept : m_fd(oOther.release()) {}
    CDescriptor& operator=(CDescriptor&& oOther) noexcept
    {
        reset(oOther.release());
        return *this;
    }
    ~CDescriptor() { reset(); }

    explicit operator bool() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

} // namespace ns_QrnSDK
