#pragma once
// A shared library loaded on the first call of one of its functions instead of at program start.
//
// A module that links a library only for its window or sound device makes every headless start
// load it, with everything it is linked with. Such a module instead defines each function it
// uses with ON_DEMAND_FUNCTION: the definition looks the library's own function up on its first
// call and calls it from then on. A library or function that cannot be found ends the program
// with one line that names both, since nothing can run on without them.
//
//     constexpr eng::OnDemandLibrary kLibrary{"libopenal.so.1", "OpenAL"};
//     ON_DEMAND_FUNCTION(kLibrary, ALenum, alGetError, (void), ())
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace eng {

struct OnDemandLibrary {
    const char* file;  // the name dlopen finds it by, e.g. "libSDL2-2.0.so.0"
    const char* name;  // what error lines call it, e.g. "SDL"
};

inline void* OpenOrExit(const OnDemandLibrary& library) {
    void* handle = ::dlopen(library.file, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "cannot load %s (%s): %s\n", library.name, library.file, ::dlerror());
        std::exit(1);
    }
    return handle;
}

// One handle for each library, opened by the first function looked up in it.
template <const OnDemandLibrary& library>
void* FindOrExit(const char* function) {
    static void* const handle = OpenOrExit(library);
    void* found = ::dlsym(handle, function);
    if (!found) {
        std::fprintf(stderr, "%s (%s) has no function %s: %s\n", library.name, library.file, function,
                     ::dlerror());
        std::exit(1);
    }
    return found;
}

}  // namespace eng

// Defines the C function `name` to look the library's own up once, then call it.
#define ON_DEMAND_FUNCTION(library, result, name, parameters, arguments)                          \
    extern "C" result name parameters {                                                           \
        static const auto real = reinterpret_cast<decltype(&name)>(eng::FindOrExit<library>(#name)); \
        return real arguments;                                                                    \
    }
