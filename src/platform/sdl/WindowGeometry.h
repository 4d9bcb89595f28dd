#pragma once
// The window's place between runs: size, position and state, kept in a one-line file in the
// data folder ("x y w h", then "maximized" and/or "fullscreen" when so). A missing or damaged
// file is ignored, and a saved place is fitted onto the displays there are now, so that a
// window last shown on a monitor since unplugged never opens off every screen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexla::sdl {

// A rectangle in the desktop's coordinates (pixels of the window system, y down).
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct WindowGeometry {
    ScreenRect normal;        // the window when neither maximized nor full screen
    bool maximized = false;
    bool fullscreen = false;
    bool operator==(const WindowGeometry&) const = default;
};

inline constexpr int kMinWindowSide = 160;     // smaller is no use and hard to grab
inline constexpr int kMaxWindowSide = 16384;
inline constexpr int kMinVisibleSide = 64;     // this much of it on a display counts as shown
inline constexpr const char* kWindowGeometryFile = "window-geometry";

std::string FormatWindowGeometry(const WindowGeometry& geometry);
// Nothing for text that is not one well-formed line with a size within the limits.
std::optional<WindowGeometry> ParseWindowGeometry(std::string_view text);

// The saved window fitted onto displays (their usable areas, the primary one first): on
// the display it overlaps most when at least kMinVisibleSide of it shows there, else
// centred on the primary display; shrunk to fit that display and moved wholly onto it.
// With no display known the saved geometry is returned as it is.
WindowGeometry PlaceWindow(WindowGeometry saved, const std::vector<ScreenRect>& displays);

// Nothing (and a log line for a damaged file) when there is no usable saved geometry.
std::optional<WindowGeometry> LoadWindowGeometry(const std::string& file);
// Replaces the file whole (never half written). False, with a log line, when it cannot.
bool SaveWindowGeometry(const std::string& file, const WindowGeometry& geometry);

}  // namespace vexla::sdl
