#pragma once
// The services the game needs from the machine. platform/sdl/ implements them on SDL2,
// platform/fake/ implements them for tests. Nothing else talks to the machine.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace vexla {

struct Texture;
class IAnalyticsService;  // platform/AnalyticsService.h

// ---- Screen --------------------------------------------------------------------------
class IScreen {
public:
    virtual ~IScreen() = default;
    // Full screen (window) size in pixels.
    virtual Vec2 PixelSize() const = 0;
    // Dots per inch (a fallback where the platform reports none).
    virtual float Dpi() const = 0;
    // The part free of notches and system bars, in pixels from the bottom-left corner.
    virtual Rect SafeArea() const = 0;
    // Asks for a frame rate; the backend may ignore it.
    virtual void SetTargetFrameRate(int /*fps*/) {}
};

// ---- Touch and keys ------------------------------------------------------------------
struct Touch {
    int id = 0;
    Vec2 pixel;  // from the screen's bottom-left corner
};

struct TouchEvent {
    enum class Phase { Began, Moved, Ended };
    Phase phase = Phase::Began;
    int id = 0;
    Vec2 pixel;
};

class IInput {
public:
    virtual ~IInput() = default;
    // Touch changes since the last call, in the order they happened.
    virtual std::vector<TouchEvent> TakeTouchEvents() = 0;
    // Every touch down now, in the order the fingers went down.
    virtual std::vector<Touch> Touches() const = 0;
    // Keys pressed in this frame, by name ("Escape", "Return", "F12", "s", …).
    virtual bool KeyPressed(std::string_view keyName) const = 0;
    // Called by the scene at the end of every tick: forgets this frame's key presses.
    virtual void EndFrame() = 0;
};

// ---- On-screen keyboard --------------------------------------------------------------
enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

class IOnScreenKeyboard {
public:
    virtual ~IOnScreenKeyboard() = default;
    // Opens the keyboard editing the given text; characterLimit 0 = none.
    virtual void Open(const std::string& text, int characterLimit) = 0;
    // Whether the keyboard is open and taking keys; SetActive(false) closes it.
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsVisible() const = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual int CharacterLimit() const = 0;
    virtual void SetCharacterLimit(int limit) = 0;
    virtual KeyboardStatus Status() const = 0;
};

// ---- Audio ---------------------------------------------------------------------------
struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    std::shared_ptr<void> handle;
};

class IAudio {
public:
    virtual ~IAudio() = default;
    // Loads a sound by resource path (without extension or with); nullptr if none.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) = 0;
    // Starts a clip; returns a playback id (0 when nothing plays, e.g. no sound device).
    virtual int Play(const AudioClip& clip, float volume, float pitch) = 0;
    virtual void Stop(int playbackId) = 0;
    virtual bool IsPlaying(int playbackId) const = 0;
};

// ---- Resources -----------------------------------------------------------------------
class IResources {
public:
    virtual ~IResources() = default;
    // A picture (PNG, SVG, …) by resource path; nullptr if it cannot be loaded.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath) = 0;
    // An SVG rasterised at the given pixel size.
    virtual std::shared_ptr<Texture> LoadSvgTexture(const std::string& resourcePath, int width, int height) = 0;
    // A text resource (JSON etc.); nothing if it does not exist or cannot be read.
    virtual std::optional<std::string> LoadText(const std::string& resourcePath) = 0;
    // The file system path of a resource (for diagnostics and backends).
    virtual std::string PathOf(const std::string& resourcePath) const = 0;
};

// ---- Text metrics --------------------------------------------------------------------
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    // Size in pixels of the text drawn at fontSize: the widest line by the lines' height.
    // Lines break only at "\n".
    virtual Vec2 Measure(const std::string& font, float fontSize, const std::string& text) = 0;
};

// ---- Random, clock -------------------------------------------------------------------
class IRandom {
public:
    virtual ~IRandom() = default;
    // Uniform integer in [min, max); min when max <= min.
    virtual int Range(int min, int max) = 0;
    // Uniform float in [0, 1].
    virtual float Value() = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
    // Offset of local time from UTC at Now(), in minutes.
    virtual int LocalUtcOffsetMinutes() const = 0;
};

// ---- Browser, device, screenshots ------------------------------------------------------
class IBrowser {
public:
    virtual ~IBrowser() = default;
    // Opens the address in the platform's browser. False when nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    virtual std::string AppVersion() const = 0;
    // A random value made once per installation and kept with the data; never a hardware id.
    virtual std::string DeviceUniqueIdentifier() const = 0;
};

class IScreenshots {
public:
    virtual ~IScreenshots() = default;
    // Saves the last drawn frame as a PNG. False (with an error line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

// ---- Preference store ------------------------------------------------------------------
// Strings and integers by key. A write is visible to reads at once; Commit (run by the
// scene at the end of each tick) makes all writes since the last commit durable at once.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void Commit() = 0;
    // Every key with its value as text, sorted by key (a support tool).
    virtual std::vector<std::pair<std::string, std::string>> Entries() const = 0;
};

// ---- The whole platform ----------------------------------------------------------------
class Platform {
public:
    Platform();
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The platform the game runs on (the last one made and still alive).
    static Platform& Current();
    static bool HasCurrent();

    virtual IScreen& Screen() = 0;
    virtual IInput& Input() = 0;
    virtual IOnScreenKeyboard& Keyboard() = 0;
    virtual IAudio& Audio() = 0;
    virtual IResources& Resources() = 0;
    virtual ITextMetrics& Text() = 0;
    virtual IRandom& Random() = 0;
    virtual IClock& Clock() = 0;
    virtual IBrowser& Browser() = 0;
    virtual IDeviceInfo& Device() = 0;
    virtual IScreenshots& Screenshots() = 0;
    virtual IPreferenceStore& Prefs() = 0;

    // The analytics service client; none until one is installed (analytics off).
    IAnalyticsService* Analytics() const { return analytics.get(); }
    void SetAnalytics(std::shared_ptr<IAnalyticsService> service) { analytics = std::move(service); }

private:
    std::shared_ptr<IAnalyticsService> analytics;
};

}  // namespace vexla
