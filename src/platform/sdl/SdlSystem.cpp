// The screen's numbers, random numbers, the clock, the browser and the app's identity.
#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#define VEXLA_RUNS_XDG_OPEN 1
extern char** environ;
#endif

#include "platform/Log.h"
#include "platform/sdl/SdlServices.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebPage.h"
#endif

#ifndef VEXLA_VERSION
#define VEXLA_VERSION "0.0.0"
#endif

namespace vexla::sdl {

// ---- Screen --------------------------------------------------------------------------------
Rect SdlScreen::SafeArea() const {
    if (safeArea && safeArea->w > 0 && safeArea->h > 0) return *safeArea;
    return {0, 0, pixelSize.x, pixelSize.y};
}

void SdlScreen::SetTargetFrameRate(int fps) {
    if (fps > 0) targetFrameRate = fps;
}

void SdlScreen::UpdateDpi(SDL_Window* window) {
    if (givenDpi && *givenDpi > 0) {
        dpi = *givenDpi;
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser says nothing of the display's dpi, only its pixel ratio.
    (void)window;
    dpi = web::PageDpi();
    return;
#endif
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    float diagonal = 0;
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) {
        dpi = diagonal;
        return;
    }
    dpi = kFallbackDpi;
    if (!fallbackReported)
        Log("The display reports no dpi: using " + std::to_string(static_cast<int>(kFallbackDpi)) +
            " (set one with --dpi)");
    fallbackReported = true;
}

// ---- Random, clock ---------------------------------------------------------------------------
SdlRandom::SdlRandom(unsigned seed)
    : engine(seed != 0 ? seed
                       : static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count() ^
                                               std::chrono::steady_clock::now().time_since_epoch().count())) {}

int SdlRandom::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine);
}

float SdlRandom::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine); }

int SdlClock::LocalUtcOffsetMinutes() const {
    return UtcOffsetMinutes(std::chrono::system_clock::to_time_t(Now()));
}

// ---- Browser ---------------------------------------------------------------------------------
bool SdlBrowser::OpenUrl(const std::string& url) {
    std::string address = url;
    if (IsFileAddress(url)) {
        std::string reason;
        auto page = ShippedPageAddress(url, assetsDir, &reason);
        if (!page) {
            LogError("Refusing to open \"" + ForLog(url) + "\": only the game's own pages are opened as files (" +
                     reason + ")");
            return false;
        }
        address = *page;
#ifdef __EMSCRIPTEN__
        // In the browser the game's pages are files of the site beside the game's own page,
        // at the same path as in the assets folder ("file:///assets/pages/x.html" is
        // "pages/x.html" next to index.html).
        std::error_code ec;
        const std::string root = "file://" + std::filesystem::canonical(assetsDir, ec).string() + "/";
        if (ec || address.compare(0, root.size(), root) != 0) {
            LogError("Cannot open " + address + ": it is not inside the assets folder");
            return false;
        }
        address = address.substr(root.size());
#endif
    } else if (!IsSafeWebAddress(url)) {
        LogError("Refusing to open \"" + ForLog(url) +
                 "\": only plain http:// and https:// addresses and the game's own pages are opened");
        return false;
    }
    if (!launch) {
        Log("Not opening " + address + ": no browser is started without a window");
        return false;
    }
#ifdef VEXLA_RUNS_XDG_OPEN
    const char* path = std::getenv("PATH");
    if (!FindExecutableOnPath("xdg-open", path ? path : "")) {
        LogError("Cannot open " + address + ": no xdg-open program was found on PATH");
        return false;
    }
    // Run as SDL would, without a shell, but kept so that its end can be seen: SDL reports
    // success even when no browser starts.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (const int error = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
        LogError("Cannot open " + address + ": xdg-open could not be started (" + std::strerror(error) + ")");
        return false;
    }
    launches.push_back({pid, address, std::chrono::steady_clock::now(), true});
    return true;
#else
    if (SDL_OpenURL(address.c_str()) != 0) {
        LogError("Cannot open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
#endif
}

#ifdef VEXLA_RUNS_XDG_OPEN
namespace {
// xdg-open's exit statuses, as its manual gives them.
std::string XdgOpenFailure(int status) {
    if (WIFSIGNALED(status)) return "xdg-open was stopped by signal " + std::to_string(WTERMSIG(status));
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string why = "xdg-open gave up (exit status " + std::to_string(code);
    switch (code) {
        case 1: why += ": it was called wrongly"; break;
        case 2: why += ": the page does not exist"; break;
        case 3: why += ": no program to open it was found"; break;
        case 4: why += ": the browser it started failed"; break;
        default: break;
    }
    why += ")";
    // The usual reason on a desktop where a browser is installed.
    if (::geteuid() == 0) why += "; the game runs as root, and browsers refuse to run as root";
    return why;
}
}  // namespace
#endif

std::vector<std::string> SdlBrowser::TakeLaunchFailures() {
    std::vector<std::string> failures;
#ifdef VEXLA_RUNS_XDG_OPEN
    if (launches.empty()) return failures;
    const auto now = std::chrono::steady_clock::now();
    for (auto it = launches.begin(); it != launches.end();) {
        int status = 0;
        const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) {
            if (it->watched && now - it->started > watchFor) it->watched = false;
            ++it;
            continue;
        }
        // Ended (or reaped elsewhere: nothing more to learn).
        const bool failed = done == it->pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (failed && it->watched) {
            const std::string why = XdgOpenFailure(status);
            LogError("Cannot open " + it->address + ": " + why);
            failures.push_back(why);
        }
        it = launches.erase(it);
    }
#endif
    return failures;
}

SdlBrowser::~SdlBrowser() {
#ifdef VEXLA_RUNS_XDG_OPEN
    // Reaps what has ended; one still waiting for its browser is left to the system.
    for (const Launch& l : launches) {
        int status = 0;
        ::waitpid(l.pid, &status, WNOHANG);
    }
#endif
}

// ---- Device ----------------------------------------------------------------------------------
std::string SdlDeviceInfo::AppVersion() const { return VEXLA_VERSION; }

}  // namespace vexla::sdl
