#pragma once

namespace ns_QrnSDK {

// A callback and its user pointer. They are stored and read as one, so that no callback gets another's.
template <typename Function>
struct tagCallBack
{
    Function pfnCall = nullptr;
    void* lpUserData = nullptr;
};

// For a log line's %p.
template <typename Function>
void* addressOf(Function pfnCall)
{
    return reinterpret_cast<void*>(pfnCall);
}

} // namespace ns_QrnSDK
