#pragma once
// The real machine on SDL2, SDL_image, SDL_ttf and SDL_mixer: a resizable window (or
// SDL's dummy video driver for scripted runs), mouse and multi-touch, the on-screen
// keyboard through SDL text input, sound clips, the browser, screenshots.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Platform.h"

struct SDL_Window;

namespace vexla {

class DrawList;

struct SdlOptions {
    Vec2 size{540, 960};             // window size in pixels (--size WxH)
    std::optional<float> dpi;        // --dpi N; else the display's, else a fallback
    std::optional<Rect> safeArea;    // --safe-area X,Y,W,H (pixels, bottom-left origin)
    bool headless = false;           // dummy video driver + software renderer, no window
    std::string dataDir;             // where the device id lives (none kept when empty)
    std::string assetsDir;           // the assets folder (resource paths are relative to it)
    unsigned seed = 0;               // 0 = seeded from the clock
    bool audio = true;               // false: no sound device is opened
    bool deferSound = false;         // true: the device opens on OpenSound, not at start
    std::string windowGeometryFile;  // where the window's place is kept between runs (empty: not kept)
    bool restoreWindow = true;       // false: open at `size`, centred (the place is still saved)
    bool openUrls = true;            // false: addresses are checked but no browser is started
    bool wholeFrames = false;        // true: every frame is drawn whole (a reference for partial redraws)
    // SVG pictures (resource paths) that the first frame draws over the whole screen: they are
    // rasterised at the window's size on other threads while SDL starts.
    std::vector<std::string> screenPictures;
};

class SdlPlatform : public Platform {
public:
    // Starts SDL and its add-ons, keeping the game's values in prefs (the program opens the
    // store it wants). nullptr with *error set when SDL cannot start or prefs is missing.
    static std::unique_ptr<SdlPlatform> Create(const SdlOptions& options, std::unique_ptr<IPreferenceStore> prefs,
                                               std::string* error);
    ~SdlPlatform() override;

    // Takes the window's events (input, resize, quit). False once quit was requested.
    virtual bool PumpEvents() = 0;
    // Rasterises the frame's draw list (DrawList::Build of the scene) and presents it.
    virtual void Render(const DrawList& frame) = 0;

    // Scripted input and screen changes for the headless driver.
    virtual void InjectTouch(const TouchEvent& event) = 0;
    virtual void InjectKey(const std::string& keyName) = 0;
    virtual void InjectText(const std::string& text) = 0;
    virtual void Resize(int width, int height) = 0;
    virtual void SetSafeArea(std::optional<Rect> safeArea) = 0;

    // The frame rate the game asked for (IScreen::SetTargetFrameRate), 60 until it asks.
    virtual int TargetFrameRate() const = 0;
    // The display's refresh rate, 0 when it does not say.
    virtual int DisplayRefreshRate() const = 0;
    // Whether presenting waits for the display (vsync), so that it paces the loop itself.
    virtual bool PresentWaitsForDisplay() const = 0;

    // True once after the window asked to be drawn again (shown, exposed, resized,
    // restored): the last frame must be presented again even if it did not change.
    virtual bool TakeRedrawRequest() = 0;
    // The next frame is drawn whole and presented, changed or not: what it shows is the
    // reference for what frames drawn again in part left on screen (the browser tests).
    virtual void DrawNextFrameWhole() = 0;
    // Sleeps until an event arrives or the milliseconds are over; the event stays queued
    // for PumpEvents.
    virtual void WaitForEvent(int milliseconds) = 0;

    // F11 switches it; the state is kept with the window's place.
    virtual bool FullScreen() const = 0;
    // The game's window (SDL's dummy one in scripted runs).
    virtual SDL_Window* Window() const = 0;

    // Opens the sound device when it was deferred (called once the first frame is up);
    // clips loaded before are read then. Nothing once it is open.
    virtual void OpenSound() = 0;

protected:
    SdlPlatform() = default;
};

// A picture read back from a file (a screenshot, say), 8-bit RGBA, rows from the top.
struct RgbaImage {
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    // x from the left, y from the top.
    Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};
// Any format SDL_image reads (PNG, SVG, …); nothing if the file cannot be read.
std::optional<RgbaImage> ReadImageFile(const std::string& path);

}  // namespace vexla
