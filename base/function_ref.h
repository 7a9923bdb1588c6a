#pragma once

#include <type_traits>
#include <utility>

namespace ns_QrnSDK {

template <typename Signature>
class CFunctionRef;

// Refers to a callable without owning it or allocating. A lambda written in place lives to the end of the
// statement, and so must not be called through this afterwards.
template <typename Result, typename... Args>
class CFunctionRef<Result(Args...)>
{
public:
    CFunctionRef() = default;

    template <typename Fn, typename = std::enable_if_t<std::is_invocable_r_v<Result, const Fn&, Args...>>>
    CFunctionRef(const Fn& fnCallable)
        : m_pCallable(&fnCallable), m_pfnInvoke([](const void* pCallable, Args... args) -> Result {
              return (*static_cast<const Fn*>(pCallable))(std::forward<Args>(args)...);
          })
    {}

    explicit operator bool() const { return m_pfnInvoke != nullptr; }
    Result operator()(Args... args) const { return m_pfnInvoke(m_pCallable, std::forward<Args>(args)...); }

private:
    const void* m_pCallable = nullptr;
    Result (*m_pfnInvoke)(const void*, Args...) = nullptr;
};

} // namespace ns_QrnSDK
