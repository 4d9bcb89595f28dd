// The screen's numbers, random numbers, the clock, the browser and the app's identity.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>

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
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL reports success even when nothing can open the address: look for the handler it runs.
    const char* path = std::getenv("PATH");
    if (!FindExecutableOnPath("xdg-open", path ? path : "")) {
        LogError("Cannot open " + address + ": no xdg-open program was found on PATH");
        return false;
    }
#endif
    if (SDL_OpenURL(address.c_str()) != 0) {
        LogError("Cannot open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// ---- Device ----------------------------------------------------------------------------------
std::string SdlDeviceInfo::AppVersion() const { return VEXLA_VERSION; }

}  // namespace vexla::sdl
