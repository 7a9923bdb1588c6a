#pragma once

#include <atomic>
#include <memory>

namespace ns_QrnSDK {

// An object that the application holds a handle to. Whoever drops the last reference destroys it, so a call
// under way keeps it alive through a logout.
class CRefObject
{
public:
    CRefObject() = default;
    virtual ~CRefObject() = default;
    CRefObject(const CRefObject&) = delete;
    CRefObject& operator=(const CRefObject&) = delete;

    void addRef() { ++m_dwRefCount; }
    void releaseRef()
    {
        if (--m_dwRefCount == 0)
            delete this;
    }

private:
    std::atomic<int32_t> m_dwRefCount = 1;
};

struct tagReleaseRef
{
    void operator()(CRefObject* pObject) const { pObject->releaseRef(); }
};

// Owns one reference. Made from a raw pointer, it takes over the reference that the object was born with.
template <typename T>
using CRef = std::unique_ptr<T, tagReleaseRef>;

template <typename T>
CRef<T> shareRef(T& oObject)
{
    oObject.addRef();
    return CRef<T>(&oObject);
}

} // namespace ns_QrnSDK
