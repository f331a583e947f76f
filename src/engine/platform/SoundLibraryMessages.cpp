#include "engine/platform/SoundLibraryMessages.h"

#include "engine/Log.h"

#if defined(__linux__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <thread>
#endif

namespace eng::platform {

#if defined(__linux__)
namespace {
// The library's error handler, as its header declares it (we do not build against it: SDL loads
// it at run time, and so do we).
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

// The log belongs to the main thread; what the library says from SDL's sound thread (a late
// underrun) is dropped rather than written from two threads at once.
std::thread::id g_mainThread;

void toLog(const char* file, int line, const char* function, int, const char* fmt, ...) {
    if (std::this_thread::get_id() != g_mainThread) return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    log::info("ALSA {}:{} ({}): {}", file ? file : "?", line, function ? function : "?", text);
}
}  // namespace

void routeSoundLibraryMessagesToLog() {
    static bool done = false;
    if (done) return;
    done = true;
    g_mainThread = std::this_thread::get_id();
    // The same library SDL loads: one copy in the process, one handler. It stays loaded.
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&toLog);
}
#else
void routeSoundLibraryMessagesToLog() {}
#endif

}  // namespace eng::platform
