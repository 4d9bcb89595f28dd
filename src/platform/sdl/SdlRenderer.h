#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Drawables.h"
#include "platform/Math.h"
#include "platform/sdl/RendererLife.h"
#include "platform/sdl/SdlDetail.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlResources.h"
#include "platform/sdl/SdlScreen.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_FRect;
struct SDL_FPoint;

namespace vexla {
class DrawList;
struct DrawItem;
class Camera;
}  // namespace vexla

namespace vexla::sdl {

// Pixel coordinates and sizes beyond this are not drawn: no screen is within a hundred
// times of it, and SDL's own arithmetic overflows on such values.
inline constexpr float kMaxCoordinate = 1 << 20;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlScreen& screen, SdlFonts& fonts, const SdlResources& resources,
                std::shared_ptr<RendererLife> life);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& frame);
    bool SaveScreenshot(const std::string& path);
    // Draws every frame whole instead of only where it changed.
    void SetWholeFrames(bool whole) { wholeFrames = whole; }
    // Draws the next frame whole (and copies it whole to the window), once.
    void DrawNextFrameWhole() { wholeNextFrame = true; }
    // No time limit for making pictures and texts in a frame: what a frame shows then does
    // not depend on how busy the machine is (the headless driver's screenshots).
    void SetUnlimitedRasterTime() { rasterTicksPerFrame = UINT64_MAX; }
    // Reads the output size into the screen.
    void UpdateOutputSize();
    // The window may have lost what it showed (resized, exposed, shown again): the next
    // frame is copied to it whole.
    void WindowContentLost() { windowStale = true; }
    // Rasterised texts kept for reuse.
    size_t CachedTexts() const { return texts.Size(); }
    // Pictures kept at the pixel size they were last shown at.
    size_t CachedPictures() const { return pictures.Size(); }
    // True once, kSteadySeconds after the last frame drawn if that frame drew a picture
    // stretched because its copy at the shown size was not made yet: drawn again, it comes
    // out sharp. A picture whose size keeps changing (a timer bar) stays stretched meanwhile.
    bool TakeSharperFrameDue();
    static constexpr double kSteadySeconds = 0.15;

    static constexpr size_t kMaxCachedTexts = 400;
    static constexpr size_t kMaxCachedTextBytes = 48u << 20;
    static constexpr int kMaxTextPixelSize = 400;
    static constexpr double kRasterMillisecondsPerFrame = 4;
    static constexpr size_t kMaxCachedPictures = 300;
    static constexpr size_t kMaxCachedPictureBytes = 40u << 20;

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
    // A sprite's texture rectangle shown at a pixel size.
    struct PictureKey {
        const void* source;  // the texture's backend handle
        int x, y, w, h;      // the rectangle of it
        int width, height;   // the size on screen
        bool operator==(const PictureKey&) const = default;
    };
    struct PictureKeyHash {
        size_t operator()(const PictureKey& k) const;
    };
    // The rectangle at exactly the shown size, so that drawing it is a plain copy. Turned
    // pictures keep their pixels instead, with a transparent border, to be turned on the CPU.
    struct Picture {
        std::weak_ptr<void> source;  // tells a texture freed (and its address reused) apart
        std::shared_ptr<SDL_Texture> texture;
        std::shared_ptr<SDL_Surface> padded;
        bool opaque = false;
    };
    // What one draw item put on the target: enough to tell whether the next frame draws it
    // the same, and where it may have drawn.
    struct Drawn {
        const void* item = nullptr;  // the drawable
        uint64_t look = 0;           // digest of texture, rectangles, angle, flips and colour
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels it may touch; empty when it drew nothing
        bool stretched = false;      // drawn stretched, to be drawn again from its copy
    };
    struct Colour8 {
        uint8_t r, g, b, a;
    };

    void DrawSprite(const Camera& camera, const DrawItem& item);
    void DrawText(const Camera& camera, const DrawItem& item);
    // Draws a texture rectangle over a rectangle in a node's local space (units, before
    // the node's world scale), with the node's world transform.
    // A sprite's texture may be given as `source`: it is then drawn from its copy at the
    // shown size when there is one (see PictureFor).
    void DrawQuad(const Camera& camera, SDL_Texture* texture, const int src[4], Rect local, Vec3 position,
                  Vec3 scale, float rotation, Colour colour, bool snap, const Texture* source = nullptr);
    // The copy of that texture rectangle at width × height pixels: found, made (an SVG is
    // rasterised again at that size, anything else scaled once), or nullptr while the size
    // is still changing (it must be asked for in two frames running) or this frame's time
    // for making them is used up.
    const Picture* PictureFor(const Texture& source, SDL_Texture* texture, const int src[4], int width, int height,
                              bool turned);
    // Whether the copy of that rectangle at width × height is rasterised again from its SVG
    // (the whole picture, at its own proportions); else it is scaled from the texture.
    static bool RedrawnFromVector(const Texture& source, const int src[4], int width, int height);
    // Whether drawing it from its copy looks any different from drawing it stretched: when
    // it is turned or mirrored (turned here, not by SDL) or drawn again from its SVG. A
    // picture only scaled to other proportions comes out the same either way.
    static bool CopyLooksSharper(const Texture& source, const int src[4], int width, int height, bool turned) {
        return turned || RedrawnFromVector(source, src, width, height);
    }
    std::optional<Picture> MakePicture(const Texture& source, SDL_Texture* texture, const int src[4], int width,
                                       int height, bool turned);
    // Draws a picture turned about a screen point on the CPU (bilinear) into a scratch
    // texture, then copies that: SDL's own turning makes and fills a larger surface each time.
    void DrawTurned(const Picture& picture, const SDL_FRect& dst, SDL_FPoint centre, double degrees, int flip,
                    Colour colour);
    // The text rasterised at that size. Once this frame's rasterising time is used up, a
    // text already rasterised at another size is given instead (exact = false) and
    // stretched, so that a scale animation of many texts cannot stall a frame.
    const TextRaster* RasterFor(const TextDrawable& text, int pixelSize, bool& exact);
    const TextRaster* Rasterise(const TextKey& key);
    bool EnsureTarget();
    // Notes what DrawQuad would draw for the current item (planning) instead of drawing it.
    void Plan(SDL_Texture* texture, const int src[4], const SDL_FRect& dst, SDL_FPoint centre, float rotation,
              int flip, Colour colour);
    // The rectangle of the target that must be drawn again, from this frame's plan and the
    // last frame's; false when the whole frame must be.
    bool Damage(uint64_t frameLook, int& x0, int& y0, int& x1, int& y1) const;

    SDL_Renderer* renderer;
    SdlScreen& screen;
    SdlFonts& fonts;
    const SdlResources& resources;
    std::shared_ptr<RendererLife> life;
    SDL_Texture* target = nullptr;  // every frame is drawn here, then copied to the window
    int targetW = 0, targetH = 0;
    bool targetFailed = false;
    SDL_Surface* lastFrame = nullptr;  // without a target: the frame read back before present
    bool drewFrame = false;
    // The software renderer draws into the window's own surface, which keeps the last frame
    // presented: a frame drawn again in part is copied to it in part.
    bool windowKeepsFrame = false;
    bool windowStale = true;
    bool oversizeReported = false;
    uint64_t rasterTicksThisFrame = 0;
    uint64_t rasterTicksPerFrame = 0;
    // The size each text was last rasterised at (key with pixelSize 0).
    std::unordered_map<TextKey, int, TextKeyHash> lastRasterSize;
    LruCache<TextKey, TextRaster, TextKeyHash> texts{kMaxCachedTexts, kMaxCachedTextBytes};
    LruCache<PictureKey, Picture, PictureKeyHash> pictures{kMaxCachedPictures, kMaxCachedPictureBytes};
    // The picture sizes asked for in the last frame and in this one.
    std::unordered_set<PictureKey, PictureKeyHash> askedLastFrame, askedThisFrame;
    // Frames drawn again only where they changed: the last frame's items, this one's plan,
    // and, while drawing, the rectangle drawn again (nothing outside it is touched).
    std::vector<Drawn> lastDrawn, planned;
    uint64_t lastFrameLook = 0;
    bool planning = false;
    bool wholeFrames = false;
    bool wholeNextFrame = false;
    Drawn* current = nullptr;
    bool clipped = false;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    uint64_t stretchedSince = 0;  // performance counter; 0 = the last frame stretched nothing
    std::shared_ptr<SDL_Texture> scratch;  // streaming, the screen's size: turned pictures
    int scratchW = 0, scratchH = 0;
};

}  // namespace vexla::sdl
