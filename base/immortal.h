#pragma once

#include <new>

namespace ns_QrnSDK {

// A static that is never destroyed. A process may exit without VELORAK_Cleanup, and our threads then run on
// through the static destructors: nothing they use may have one.
template <typename T>
class CImmortal
{
public:
    CImmortal() { new (m_abyStorage) T(); }
    CImmortal(const CImmortal&) = delete;
    CImmortal& operator=(const CImmortal&) = delete;

    T& operator*() { return *std::launder(reinterpret_cast<T*>(m_abyStorage)); }
    T* operator->() { return &**this; }

private:
    alignas(T) unsigned char m_abyStorage[sizeof(T)];
};

} // namespace ns_QrnSDK
