#pragma once
// The services of the SDL machine, one class each. SDL types are only declared here, so
// the backend's tests can reach the concrete classes without SDL headers.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Drawables.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlDetail.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct Mix_Chunk;
typedef struct _TTF_Font TTF_Font;

namespace vexla {
class DrawList;
struct DrawItem;
class Camera;
}

namespace vexla::sdl {

// Alive while the renderer is. Texture handles given to the game check it before using or
// freeing their texture: destroying the renderer has freed every texture already.
struct RendererLife {
    SDL_Renderer* renderer = nullptr;
};
// What Texture::handle holds: the SDL texture and the renderer it belongs to.
struct TextureRef {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<RendererLife> life;
};
std::shared_ptr<void> MakeTextureHandle(SDL_Texture* texture, const std::shared_ptr<RendererLife>& life);
// The SDL texture of a game texture if it was made by this renderer and is still valid.
SDL_Texture* TextureOf(const Texture& texture, const RendererLife& life);

// ---- Screen --------------------------------------------------------------------------
class SdlScreen final : public IScreen {
public:
    Vec2 PixelSize() const override { return pixelSize; }
    float Dpi() const override { return dpi; }
    Rect SafeArea() const override;
    void SetTargetFrameRate(int fps) override;

    int TargetFrameRate() const { return targetFrameRate; }
    void SetPixelSize(Vec2 size) { pixelSize = size; }
    // The display's dpi unless one was given; logs once when falling back.
    void UpdateDpi(SDL_Window* window);
    void SetSafeArea(std::optional<Rect> area) { safeArea = area; }

    std::optional<float> givenDpi;
    static constexpr float kFallbackDpi = 160;

private:
    Vec2 pixelSize{540, 960};
    float dpi = kFallbackDpi;
    bool fallbackReported = false;
    std::optional<Rect> safeArea;
    int targetFrameRate = 60;
};

// ---- Resources -----------------------------------------------------------------------
class SdlResources final : public IResources {
public:
    SdlResources(std::string assetsDir, std::shared_ptr<RendererLife> life);

    std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath) override;
    // Rasterised to fit the width × height box with the picture's own proportions (the
    // texture's size says what it became).
    std::shared_ptr<Texture> LoadSvgTexture(const std::string& resourcePath, int width, int height) override;
    std::optional<std::string> LoadText(const std::string& resourcePath) override;
    // The file path of a resource; empty (with an error line) for a path that would leave
    // the assets folder.
    std::string PathOf(const std::string& resourcePath) const override;

    const std::string& AssetsDir() const { return assetsDir; }

private:
    std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& resourcePath);

    std::string assetsDir;
    std::shared_ptr<RendererLife> life;
    // Pictures still in use are shared rather than loaded again.
    std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
};

// ---- Fonts and text metrics ------------------------------------------------------------
struct FontCloser {
    void operator()(TTF_Font* font) const;
};

class SdlFonts {
public:
    explicit SdlFonts(const SdlResources& resources);
    // The font (resource path, "" = the default font) at a pixel size, or nullptr when
    // neither it nor the default font can be opened. Valid until the next call.
    TTF_Font* Get(const std::string& font, int pixelSize);
    // The file of the default font, empty when there is none.
    const std::string& DefaultFontFile() const { return defaultFile; }

    static constexpr const char* kDefaultFontResource = "fonts/Andika-Regular.ttf";
    static constexpr const char* kSystemDefaultFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

private:
    struct Key {
        std::string file;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // The file of a font resource, falling back to the default font (logged once per font).
    const std::string& FileOf(const std::string& font);

    const SdlResources& resources;
    std::string defaultFile;
    std::unordered_map<std::string, std::string> files;
    std::unordered_set<std::string> reported;
    LruCache<Key, std::unique_ptr<TTF_Font, FontCloser>, KeyHash> open{24};
};

class SdlTextMetrics final : public ITextMetrics {
public:
    explicit SdlTextMetrics(SdlFonts& fonts) : fonts(fonts) {}
    Vec2 Measure(const std::string& font, float fontSize, const std::string& text) override;
    // Measurements actually made (not answered from the cache).
    size_t MeasurementsTaken() const { return taken; }

    // Above this many cached measurements the cache starts again (ever-changing texts).
    static constexpr size_t kMaxCached = 50000;

private:
    struct Key {
        std::string font;
        float size;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    SdlFonts& fonts;
    std::unordered_map<Key, Vec2, KeyHash> cache;
    size_t taken = 0;
    bool fallbackReported = false;
};

// ---- Drawing ---------------------------------------------------------------------------
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlScreen& screen, SdlFonts& fonts, std::shared_ptr<RendererLife> life);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& frame);
    bool SaveScreenshot(const std::string& path);
    // Reads the output size into the screen.
    void UpdateOutputSize();
    // Rasterised texts kept for reuse.
    size_t CachedTexts() const { return texts.Size(); }

    static constexpr size_t kMaxCachedTexts = 400;
    static constexpr size_t kMaxCachedTextBytes = 48u << 20;
    static constexpr int kMaxTextPixelSize = 400;
    static constexpr double kRasterMillisecondsPerFrame = 4;

private:
    struct TextKey {
        std::string font;
        int pixelSize;
        int alignment;
        std::string text;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& k) const;
    };
    struct TextRaster {
        std::shared_ptr<SDL_Texture> texture;  // white glyphs; tinted when drawn
        int width = 0, height = 0;
    };
    struct Colour8 {
        uint8_t r, g, b, a;
    };

    void DrawSprite(const Camera& camera, const DrawItem& item);
    void DrawText(const Camera& camera, const DrawItem& item);
    // Draws a texture rectangle over a rectangle in a node's local space (units, before
    // the node's world scale), with the node's world transform.
    void DrawQuad(const Camera& camera, SDL_Texture* texture, const int src[4], Rect local, Vec3 position,
                  Vec3 scale, float rotation, Colour colour, bool snap);
    // The text rasterised at that size. Once this frame's rasterising time is used up, a
    // text already rasterised at another size is given instead (exact = false) and
    // stretched, so that a scale animation of many texts cannot stall a frame.
    const TextRaster* RasterFor(const TextDrawable& text, int pixelSize, bool& exact);
    const TextRaster* Rasterise(const TextKey& key);
    bool EnsureTarget();

    SDL_Renderer* renderer;
    SdlScreen& screen;
    SdlFonts& fonts;
    std::shared_ptr<RendererLife> life;
    SDL_Texture* target = nullptr;  // every frame is drawn here, then copied to the window
    int targetW = 0, targetH = 0;
    bool targetFailed = false;
    SDL_Surface* lastFrame = nullptr;  // without a target: the frame read back before present
    bool drewFrame = false;
    bool oversizeReported = false;
    uint64_t rasterTicksThisFrame = 0;
    uint64_t rasterTicksPerFrame = 0;
    // The size each text was last rasterised at (key with pixelSize 0).
    std::unordered_map<TextKey, int, TextKeyHash> lastRasterSize;
    LruCache<TextKey, TextRaster, TextKeyHash> texts{kMaxCachedTexts, kMaxCachedTextBytes};
};

// ---- Input and the on-screen keyboard ------------------------------------------------------
class SdlKeyboard final : public IOnScreenKeyboard {
public:
    void Open(const std::string& text, int characterLimit) override;
    bool IsActive() const override { return active; }
    void SetActive(bool active) override;
    bool IsVisible() const override { return active; }
    std::string Text() const override { return text; }
    void SetText(const std::string& text) override;
    int CharacterLimit() const override { return characterLimit; }
    void SetCharacterLimit(int limit) override;
    KeyboardStatus Status() const override { return status; }

    // Typed text (control characters dropped), appended within the limit.
    void Type(const std::string& typed);
    // A key while the keyboard is open: Return / Keypad Enter confirm, Escape / AC Back
    // cancel, Backspace deletes. True when the keyboard took the key.
    bool HandleKey(const std::string& keyName);
    // The platform's keyboard was hidden by the user.
    void Close(KeyboardStatus how);

private:
    std::string text;
    bool active = false;
    int characterLimit = 0;
    KeyboardStatus status = KeyboardStatus::Done;
};

class SdlInput final : public IInput {
public:
    std::vector<TouchEvent> TakeTouchEvents() override;
    std::vector<Touch> Touches() const override { return down; }
    bool KeyPressed(std::string_view keyName) const override;
    void EndFrame() override { keys.clear(); }

    void Began(int id, Vec2 pixel);
    void Moved(int id, Vec2 pixel);
    void Ended(int id, std::optional<Vec2> pixel = std::nullopt);
    bool IsDown(int id) const;
    // Ends every touch (the window lost focus: no release would arrive).
    void EndAll();
    void Key(const std::string& keyName) { keys.push_back(keyName); }

    // Finger ids of SDL mapped to small touch ids from 1 (0 is the mouse).
    int IdForNewFinger(int64_t touchDevice, int64_t finger);
    std::optional<int> IdOfFinger(int64_t touchDevice, int64_t finger) const;
    void ForgetFinger(int64_t touchDevice, int64_t finger);

private:
    struct Finger {
        int64_t device, finger;
        int id;
    };
    std::vector<TouchEvent> events;
    std::vector<Touch> down;
    std::vector<std::string> keys;
    std::vector<Finger> fingers;
};

// ---- Audio -------------------------------------------------------------------------------
class SdlAudio final : public IAudio {
public:
    // enabled false: no sound device; clips still load (for their lengths) but nothing plays.
    SdlAudio(const SdlResources& resources, bool enabled);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) override;
    int Play(const AudioClip& clip, float volume, float pitch) override;
    void Stop(int playbackId) override;
    bool IsPlaying(int playbackId) const override;

    // Sound reaches a device (false: silent, Play returns 0).
    bool Audible() const { return mixerOpen && !silent; }
    bool MixerOpen() const { return mixerOpen; }
    // A clip's sound resampled so that it plays at the given pitch (cached per clip and
    // pitch to 0.01); the clip's own chunk at pitch 1.
    Mix_Chunk* ChunkAtPitch(const AudioClip& clip, float pitch);
    // Seconds the clip lasts when played at that pitch (0 for no clip).
    float LengthAtPitch(const AudioClip& clip, float pitch);
    static constexpr int kChannels = 32;

private:
    struct ClipData;
    bool OpenMixer(bool useDummyDriver);

    const SdlResources& resources;
    bool subsystemStarted = false;
    bool mixerOpen = false;
    bool silent = true;
    int frequency = 0;
    int channelCount = 0;
    uint16_t format = 0;
    std::vector<int> playbackOnChannel;
    int nextPlaybackId = 1;
    std::unordered_map<std::string, std::weak_ptr<AudioClip>> loaded;
    bool busyReported = false;
};

// ---- Small services ----------------------------------------------------------------------
class SdlRandom final : public IRandom {
public:
    explicit SdlRandom(unsigned seed);
    int Range(int min, int max) override;
    float Value() override;

private:
    std::mt19937 engine;
};

class SdlClock final : public IClock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
    int LocalUtcOffsetMinutes() const override;
};

class SdlBrowser final : public IBrowser {
public:
    bool OpenUrl(const std::string& url) override;
};

class SdlDeviceInfo final : public IDeviceInfo {
public:
    explicit SdlDeviceInfo(const std::string& dataDir) : id(LoadOrCreateDeviceId(dataDir)) {}
    std::string AppVersion() const override;
    std::string DeviceUniqueIdentifier() const override { return id; }

private:
    std::string id;
};

class SdlScreenshots final : public IScreenshots {
public:
    explicit SdlScreenshots(SdlRenderer& renderer) : renderer(renderer) {}
    bool SaveScreenshot(const std::string& path) override { return renderer.SaveScreenshot(path); }

private:
    SdlRenderer& renderer;
};

// Synthetic SDL events put in the queue as if the machine sent them, for tests of the
// event handling (coordinates in window points, y from the top, as SDL has them).
namespace synthetic {
void MouseButton(bool pressed, int x, int y, bool fromTouch = false, bool leftButton = true);
void MouseMotion(int x, int y, bool fromTouch = false);
void Finger(TouchEvent::Phase phase, int64_t fingerId, float x, float y);  // x, y in 0..1
void Key(const std::string& keyName, bool repeat = false);
void Text(const std::string& typed);
void Quit();
}  // namespace synthetic

}  // namespace vexla::sdl
