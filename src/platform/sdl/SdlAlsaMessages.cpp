#include "platform/sdl/SdlAlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace vexla::sdl {

namespace {

// libasound's handler type and setter (declared here so that building needs no ALSA headers;
// the library is found at run time).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

constexpr size_t kMaxKept = 32;

struct Gathered {
    std::mutex mutex;
    AlsaMessages messages;
};
Gathered& Store() {
    static Gathered gathered;
    return gathered;
}

// Called by libasound from whatever thread hit the problem (SDL's audio thread, say).
void TakeAlsaLine(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
    va_end(args);
    std::string message = std::string(file ? file : "?") + ":" + std::to_string(line) + ":(" +
                          (function ? function : "?") + ") " + text;
    if (err != 0) message += std::string(": ") + std::strerror(err < 0 ? -err : err);

    auto& store = Store();
    std::lock_guard lock(store.mutex);
    // Past the limit the newest line replaces the last kept one, so the last word is kept too.
    if (store.messages.lines.size() < kMaxKept) {
        store.messages.lines.push_back(std::move(message));
    } else {
        store.messages.lines.back() = std::move(message);
        ++store.messages.dropped;
    }
}

}  // namespace

bool CaptureAlsaMessages() {
    static const bool installed = [] {
#ifdef __EMSCRIPTEN__
        // The browser's sound has no ALSA (and the build no dynamic loading).
        return false;
#endif
        // The same soname SDL opens, so this is the library SDL will use.
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
        // The library stays loaded: its handler points into this program from now on.
        return set && set(&TakeAlsaLine) == 0;
    }();
    return installed;
}

AlsaMessages TakeAlsaMessages() {
    auto& store = Store();
    std::lock_guard lock(store.mutex);
    return std::exchange(store.messages, {});
}

}  // namespace vexla::sdl
