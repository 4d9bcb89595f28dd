/*
 * Turns a window's place into one line of text and back, and fits a place onto the displays at
 * hand. Saving formats the geometry and replaces the file; loading reads a short file, parses it
 * strictly and logs damaged content. Parsing checks the form and ranges only, so a loaded geometry
 * may still lie off every display until PlaceWindow has moved it. No state is kept between calls.
 */
#include "platform/sdl/WindowGeometry.h"

#include <algorithm>
#include <charconv>

#include "platform/Log.h"
#include "platform/SafeFiles.h"
#include "platform/sdl/SdlDetail.h"

namespace vexla::sdl {

namespace {

// Positions beyond this are no desktop's: a damaged file.
constexpr int kMaxCoordinate = 1 << 20;

// The words are views into text, so its buffer must outlive them. Runs of spaces, leading and
// trailing ones included, give no empty words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "12a" stops short of the end, and a value too big for int comes
// back as an error in ec.
std::optional<int> Integer(std::string_view word, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < low || value > high) return std::nullopt;
    return value;
}

// Rectangles that are apart give a negative difference, held at 0. With a from 100 to 900 and b
// from 0 to 500, the width is 500 - 100 = 400.
long long Overlap(const ScreenRect& a, const ScreenRect& b, int* w = nullptr, int* h = nullptr) {
    const int ow = std::max(0, std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x));
    const int oh = std::max(0, std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y));
    if (w) *w = ow;
    if (h) *h = oh;
    return static_cast<long long>(ow) * oh;
}

}  // namespace

std::string FormatWindowGeometry(const WindowGeometry& g) {
    std::string text = std::to_string(g.normal.x) + " " + std::to_string(g.normal.y) + " " +
                       std::to_string(g.normal.w) + " " + std::to_string(g.normal.h);
    if (g.maximized) text += " maximized";
    if (g.fullscreen) text += " fullscreen";
    return text + "\n";
}

std::optional<WindowGeometry> ParseWindowGeometry(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (text.find_first_of("\n\r\t") != std::string_view::npos) return std::nullopt;
    const auto words = Words(text);
    if (words.size() < 4 || words.size() > 6) return std::nullopt;
    const auto x = Integer(words[0], -kMaxCoordinate, kMaxCoordinate);
    const auto y = Integer(words[1], -kMaxCoordinate, kMaxCoordinate);
    const auto w = Integer(words[2], kMinWindowSide, kMaxWindowSide);
    const auto h = Integer(words[3], kMinWindowSide, kMaxWindowSide);
    if (!x || !y || !w || !h) return std::nullopt;
    WindowGeometry g{{*x, *y, *w, *h}};
    for (size_t i = 4; i < words.size(); ++i) {
        // An unknown word also picks fullscreen here, but the next line refuses it before anything
        // is set. A flag already true means a repeated word.
        bool& flag = words[i] == "maximized" ? g.maximized : g.fullscreen;
        if ((words[i] != "maximized" && words[i] != "fullscreen") || flag) return std::nullopt;
        flag = true;
    }
    return g;
}

WindowGeometry PlaceWindow(WindowGeometry saved, const std::vector<ScreenRect>& displays) {
    if (displays.empty()) return saved;
    ScreenRect& r = saved.normal;
    const ScreenRect* best = nullptr;
    long long bestArea = 0;
    for (const auto& d : displays) {
        int ow = 0, oh = 0;
        const long long area = Overlap(r, d, &ow, &oh);
        // A window narrower than kMinVisibleSide need only show its full width. On equal areas the
        // earlier display wins.
        if (ow >= std::min(kMinVisibleSide, r.w) && oh >= std::min(kMinVisibleSide, r.h) && area > bestArea) {
            best = &d;
            bestArea = area;
        }
    }
    const bool shown = best != nullptr;
    const ScreenRect& d = shown ? *best : displays.front();
    // A display smaller than the smallest window still gets the whole display.
    r.w = std::min(r.w, std::max(d.w, 1));
    r.h = std::min(r.h, std::max(d.h, 1));
    // The size is cut before this point because std::clamp needs its lower bound no greater than
    // its upper one, which holds once the window fits the display.
    if (shown) {
        r.x = std::clamp(r.x, d.x, d.x + d.w - r.w);
        r.y = std::clamp(r.y, d.y, d.y + d.h - r.h);
    } else {
        // An 800 wide window on a 1920 wide display at 0 lands at 560.
        r.x = d.x + (d.w - r.w) / 2;
        r.y = d.y + (d.h - r.h) / 2;
    }
    return saved;
}

std::optional<WindowGeometry> LoadWindowGeometry(const std::string& file) {
    // A regular file of the data folder only: a FIFO there must not hang the start, nor a
    // link lead elsewhere. Far more than a line of numbers: anything longer is damaged anyway.
    std::string reason;
    bool missing = false;
    const auto content = ReadRegularFile(file, 256, &reason, &missing);
    if (!content) {
        // A missing file is normal on a first run and is not logged.
        if (!missing) Log("The saved window size in " + file + " is damaged (it " + reason + "): not used");
        return std::nullopt;
    }
    const std::string& text = *content;
    auto g = ParseWindowGeometry(text);
    if (!g) Log("The saved window size in " + file + " is damaged (\"" + ForLog(text, 80) + "\"): not used");
    return g;
}

bool SaveWindowGeometry(const std::string& file, const WindowGeometry& geometry) {
    std::string reason;
    if (WriteFileAtomically(file, FormatWindowGeometry(geometry), reason)) return true;
    LogWarning("Could not save the window size to " + file + ": " + reason);
    return false;
}

}  // namespace vexla::sdl
