#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Drawables.h"
#include "platform/Math.h"
#include "platform/sdl/RendererLife.h"
#include "platform/sdl/SdlDetail.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlScreen.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace vexla {
class DrawList;
struct DrawItem;
class Camera;
}  // namespace vexla

namespace vexla::sdl {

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

}  // namespace vexla::sdl
