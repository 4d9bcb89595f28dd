#include "platform/sdl/SdlWindowState.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <tuple>

#include <utility>
#include <vector>

#include "platform/Log.h"

namespace vexla::sdl {

namespace {
std::vector<ScreenRect> UsableDisplayAreas() {
    std::vector<ScreenRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            if (r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}
}  // namespace

SdlWindowState::SdlWindowState(std::string file_, bool restore_) : file(std::move(file_)), restore(restore_) {}

namespace {
// Where SDL puts a window opened at SDL_WINDOWPOS_CENTERED: centred on the first display.
std::optional<std::pair<int, int>> CentredPlace(int w, int h) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return std::nullopt;
    return std::pair{bounds.x + (bounds.w - w) / 2, bounds.y + (bounds.h - h) / 2};
}
}  // namespace

SdlWindowState::Opening SdlWindowState::Open(int w, int h) {
    Opening opening{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), w, h};
    if (file.empty() || !restore) {
        openedAt = CentredPlace(opening.w, opening.h);
        return opening;
    }
    const auto displays = UsableDisplayAreas();
    const auto& saved = Saved();
    if (!saved) {
        // First start: the default portrait window must not hang off a small laptop screen
        // (the window's frame takes some room too).
        if (!displays.empty()) {
            const double fit = std::min({1.0, 0.92 * displays.front().w / w, 0.92 * displays.front().h / h});
            opening.w = std::max(1, static_cast<int>(w * fit));
            opening.h = std::max(1, static_cast<int>(h * fit));
        }
        openedAt = CentredPlace(opening.w, opening.h);
        return opening;
    }
    const WindowGeometry placed = PlaceWindow(*saved, displays);
    openedAt = std::pair{placed.normal.x, placed.normal.y};
    // Opened maximized or full screen, the window's normal place is still this one.
    normal = placed.normal;
    opening = {placed.normal.x, placed.normal.y, placed.normal.w, placed.normal.h};
    if (placed.maximized) opening.flags |= SDL_WINDOW_MAXIMIZED;
    if (placed.fullscreen) opening.flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!(placed == *saved)) Log("The saved window place does not fit the screens there are now: moved onto one");
    return opening;
}

const std::optional<WindowGeometry>& SdlWindowState::Saved() {
    if (!std::exchange(savedRead, true)) savedGeometry = LoadWindowGeometry(file);
    return savedGeometry;
}

std::pair<int, int> SdlWindowState::LikelySize(int w, int h) {
    if (file.empty() || !restore) return {w, h};
    const auto& geometry = Saved();
    if (!geometry || geometry->maximized || geometry->fullscreen) return {w, h};
    return {geometry->normal.w, geometry->normal.h};
}

void SdlWindowState::Track(SDL_Window* window) {
    if (!window) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    ScreenRect r;
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
    // SDL reports where the window's content is, but a window manager places the frame at
    // the position asked for: keep the frame's, or the window creeps down by its title bar
    // at every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
        r.x -= left;
        r.y -= top;
    }
    if (!placeReported && openedAt) std::tie(r.x, r.y) = *openedAt;
    if (r.w > 0 && r.h > 0) normal = r;
}

void SdlWindowState::PlaceReported() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "wayland") return;
    placeReported = true;
}

void SdlWindowState::Save(SDL_Window* window) {
    if (file.empty() || !window) return;
    Track(window);
    if (!normal) return;  // never shown in a normal state: nothing worth keeping
    const Uint32 flags = SDL_GetWindowFlags(window);
    WindowGeometry g{*normal};
    g.normal.w = std::max(g.normal.w, kMinWindowSide);
    g.normal.h = std::max(g.normal.h, kMinWindowSide);
    g.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    g.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;  // FULLSCREEN_DESKTOP includes this bit
    SaveWindowGeometry(file, g);
}

bool SdlWindowState::IsFullScreen(SDL_Window* window) {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindowState::ToggleFullScreen(SDL_Window* window) {
    if (!window) return;
    const bool leaving = IsFullScreen(window);
    if (!leaving) Track(window);
    // Full screen at the desktop's own resolution: no mode change, quick to switch back.
    const Uint32 to = leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window, to) != 0) {
        LogWarning(std::string("Could not switch full screen ") + (to ? "on" : "off") + ": " + SDL_GetError());
        return;
    }
    // Back to the window's own place: some window systems leave it at the screen's size.
    if (leaving && normal && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)) {
        SDL_SetWindowSize(window, normal->w, normal->h);
        SDL_SetWindowPosition(window, normal->x, normal->y);
    }
}

}  // namespace vexla::sdl
