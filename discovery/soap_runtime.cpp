// The two symbols that gSOAP's archive needs before it can be part of a shared library.
#include <stdsoap2.h>

// The runtime's default table, which no context of ours keeps.
Namespace namespaces[] = {{}};

// The archive was compiled for executables, and reaches std::nothrow by an offset that can only be fixed
// within one module. The object is an empty tag, so a hidden one of our own serves as well.
__attribute__((visibility("hidden"))) extern const char kLocalNothrow __asm__("_ZSt7nothrow");
__attribute__((used)) const char kLocalNothrow = 0;
