#pragma once
// The window's size, position and state between runs, on SDL: where to open it, keeping
// track of its normal (not maximized, not full-screen) place while it runs, saving it when
// it closes, and F11's full-screen toggle.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/sdl/WindowGeometry.h"

struct SDL_Window;

namespace vexla::sdl {

class SdlWindowState {
public:
    // file: where the geometry is kept (empty: nothing is kept). restore false: open at the
    // given size, centred, but still save on close.
    SdlWindowState(std::string file, bool restore);

    struct Opening {
        int x, y, w, h;     // SDL_CreateWindow's position (may be SDL_WINDOWPOS_CENTERED) and size
        uint32_t flags = 0;  // SDL_WINDOW_MAXIMIZED and/or SDL_WINDOW_FULLSCREEN_DESKTOP
    };
    // Where to open the window (SDL's video must be started): the saved geometry fitted onto
    // today's displays, else w × h centred (shrunk, keeping its shape, to fit a small screen
    // when restoring is on, that is when no size was asked for).
    Opening Open(int w, int h);
    // The size the window will most likely open at, known before SDL's video starts: the
    // saved normal size when it is restored (not maximized or full screen), else w × h.
    std::pair<int, int> LikelySize(int w, int h);

    // After the window was made, moved or resized: remembers its normal place. Until the
    // window system has said where the window is (PlaceReported), its place is taken to be
    // where it was opened: some report nothing (0, 0) for a window nobody has moved.
    void Track(SDL_Window* window);
    // The window system told where the window is (SDL_WINDOWEVENT_MOVED). Not on Wayland,
    // which tells a window nothing of where it is.
    void PlaceReported();
    // Saves the last normal place and the window's state now.
    void Save(SDL_Window* window);

    void ToggleFullScreen(SDL_Window* window);
    static bool IsFullScreen(SDL_Window* window);

private:
    std::string file;
    bool restore;
    std::optional<ScreenRect> normal;
    // Where the window was asked to open (SDL_WINDOWPOS_CENTERED worked out).
    std::optional<std::pair<int, int>> openedAt;
    bool placeReported = false;
    // The saved geometry, read once.
    const std::optional<WindowGeometry>& Saved();
    bool savedRead = false;
    std::optional<WindowGeometry> savedGeometry;
};

}  // namespace vexla::sdl
