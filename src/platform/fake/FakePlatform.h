#pragma once
// A scripted machine for tests: screen size, dpi and safe area are set by the test,
// touches and keys are pushed by the test, random numbers are seeded, the preference
// store lives in memory, text is measured with fixed-width metrics and audio only
// records what was played.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Drawables.h"
#include "platform/Platform.h"

namespace vexla {

class FakeScreen : public IScreen {
public:
    Vec2 pixelSize{540, 960};
    float dpi = 160;
    // Empty (zero size) = the whole screen.
    Rect safeArea{};
    int targetFrameRate = 0;

    Vec2 PixelSize() const override { return pixelSize; }
    float Dpi() const override { return dpi; }
    Rect SafeArea() const override {
        return safeArea.w > 0 && safeArea.h > 0 ? safeArea : Rect{0, 0, pixelSize.x, pixelSize.y};
    }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
};

class FakeInput : public IInput {
public:
    // Scripted input, taken by the next tick.
    void Press(int id, Vec2 pixel);
    void Move(int id, Vec2 pixel);
    void Release(int id);
    void PressKey(const std::string& name) { keys.push_back(name); }

    std::vector<TouchEvent> TakeTouchEvents() override;
    std::vector<Touch> Touches() const override { return down; }
    bool KeyPressed(std::string_view keyName) const override;
    void EndFrame() override { keys.clear(); }

private:
    std::vector<TouchEvent> events;
    std::vector<Touch> down;
    std::vector<std::string> keys;
};

class FakeKeyboard : public IOnScreenKeyboard {
public:
    void Open(const std::string& t, int limit) override;
    bool IsActive() const override { return active; }
    void SetActive(bool a) override;
    bool IsVisible() const override { return active; }
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override;
    int CharacterLimit() const override { return characterLimit; }
    void SetCharacterLimit(int limit) override { characterLimit = limit; }
    KeyboardStatus Status() const override { return status; }

    // The child types (appended, within the limit), confirms or cancels.
    void Type(const std::string& s);
    void Confirm();
    void Cancel();

    std::string text;
    bool active = false;
    int characterLimit = 0;
    int openCount = 0;
    KeyboardStatus status = KeyboardStatus::Done;
};

class FakeAudio : public IAudio {
public:
    struct Played {
        std::string clip;
        float volume;
        float pitch;
    };
    // Clip lengths by resource path; a path not listed loads as nothing.
    std::map<std::string, float> clipLengths;
    std::vector<Played> played;

    std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) override;
    int Play(const AudioClip& clip, float volume, float pitch) override;
    void Stop(int playbackId) override { stopped.push_back(playbackId); }
    bool IsPlaying(int) const override { return false; }
    std::vector<int> stopped;

private:
    int nextId = 1;
};

class FakeResources : public IResources {
public:
    // Texture sizes by resource path; unknown paths load as nothing unless
    // anyTextureSize is set.
    std::map<std::string, Vec2> textureSizes;
    Vec2 anyTextureSize{0, 0};
    std::map<std::string, std::string> texts;
    // When set, texts not in the map are read from this folder (e.g. the real assets).
    std::string fallbackDirectory;

    std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath) override;
    std::shared_ptr<Texture> LoadSvgTexture(const std::string& resourcePath, int width, int height) override;
    std::optional<std::string> LoadText(const std::string& resourcePath) override;
    std::string PathOf(const std::string& resourcePath) const override;
};

// Every character is charWidth × fontSize wide; each line is lineHeight × fontSize tall.
class FakeTextMetrics : public ITextMetrics {
public:
    float charWidth = 0.5f;
    float lineHeight = 1.0f;
    int measureCount = 0;
    Vec2 Measure(const std::string& font, float fontSize, const std::string& text) override;
};

class FakeRandom : public IRandom {
public:
    explicit FakeRandom(unsigned seed = 1) : engine(seed) {}
    void Seed(unsigned seed) { engine.seed(seed); }
    int Range(int min, int max) override;
    float Value() override;

private:
    std::mt19937 engine;
};

class FakeClock : public IClock {
public:
    std::chrono::system_clock::time_point now{std::chrono::seconds(1'800'000'000)};
    int utcOffsetMinutes = 0;
    std::chrono::system_clock::time_point Now() const override { return now; }
    int LocalUtcOffsetMinutes() const override { return utcOffsetMinutes; }
};

class FakeBrowser : public IBrowser {
public:
    bool canOpen = true;
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& url) override {
        if (!canOpen) return false;
        opened.push_back(url);
        return true;
    }
};

class FakeDeviceInfo : public IDeviceInfo {
public:
    std::string appVersion = "0.0.0-test";
    std::string deviceId = "test-device-0001";
    std::string AppVersion() const override { return appVersion; }
    std::string DeviceUniqueIdentifier() const override { return deviceId; }
};

class FakeScreenshots : public IScreenshots {
public:
    std::vector<std::string> saved;
    bool SaveScreenshot(const std::string& path) override {
        saved.push_back(path);
        return true;
    }
};

// Preferences in memory. Commit counts commits and what each one wrote.
class MemoryPreferenceStore : public IPreferenceStore {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void Commit() override;
    std::vector<std::pair<std::string, std::string>> Entries() const override;

    bool Has(const std::string& key) const { return strings.count(key) || ints.count(key); }
    int commitCount = 0;
    size_t lastCommitSize = 0;

private:
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    size_t dirty = 0;
};

class FakePlatform : public Platform {
public:
    explicit FakePlatform(unsigned seed = 1) : random(seed) {}

    FakeScreen screen;
    FakeInput input;
    FakeKeyboard keyboard;
    FakeAudio audio;
    FakeResources resources;
    FakeTextMetrics text;
    FakeRandom random;
    FakeClock clock;
    FakeBrowser browser;
    FakeDeviceInfo device;
    FakeScreenshots screenshots;
    MemoryPreferenceStore prefs;
    // A store other than the in-memory one (e.g. to test a restart over one store).
    IPreferenceStore* prefsOverride = nullptr;

    IScreen& Screen() override { return screen; }
    IInput& Input() override { return input; }
    IOnScreenKeyboard& Keyboard() override { return keyboard; }
    IAudio& Audio() override { return audio; }
    IResources& Resources() override { return resources; }
    ITextMetrics& Text() override { return text; }
    IRandom& Random() override { return random; }
    IClock& Clock() override { return clock; }
    IBrowser& Browser() override { return browser; }
    IDeviceInfo& Device() override { return device; }
    IScreenshots& Screenshots() override { return screenshots; }
    IPreferenceStore& Prefs() override { return prefsOverride ? *prefsOverride : prefs; }
};

}  // namespace vexla
