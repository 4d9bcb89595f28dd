// Rasterising a frame's draw list (the engine decides what is drawn and in which order);
// each frame goes to a target texture that is then copied to the window, so that a
// screenshot can read the last frame back at any time.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Log.h"
#include "platform/sdl/SdlServices.h"

namespace vexla::sdl {

namespace {
uint8_t To8(float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

// Takes whole turns as upright too: fmod leaves -720 at 0, and 359.9995 is caught by the second
// test because it is within a thousandth of a degree of 360.
bool Unrotated(float degrees) {
    const float r = std::fmod(degrees, 360.0f);
    return std::fabs(r) < 1e-3f || std::fabs(std::fabs(r) - 360.0f) < 1e-3f;
}
}  // namespace

size_t SdlRenderer::TextKeyHash::operator()(const TextKey& k) const {
    size_t h = std::hash<std::string>()(k.font);
    HashCombine(h, std::hash<int>()(k.pixelSize));
    HashCombine(h, std::hash<int>()(k.alignment));
    HashCombine(h, std::hash<std::string>()(k.text));
    return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer_, SdlScreen& screen_, SdlFonts& fonts_, const SdlResources& resources_,
                         std::shared_ptr<RendererLife> life_)
    : renderer(renderer_), screen(screen_), fonts(fonts_), resources(resources_), life(std::move(life_)) {
    UpdateOutputSize();
    // A software renderer leaves the window's pixels in place after a present, which lets Render
    // copy only the damaged rectangle. If the query fails the flag stays false and whole frames
    // are copied.
    SDL_RendererInfo info{};
    windowKeepsFrame = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Must run while the SDL_Renderer still exists, since the cached textures and the target belong to
// it. The renderer itself is not destroyed here.
SdlRenderer::~SdlRenderer() {
    texts.Clear();
    pictures.Clear();
    scratch.reset();
    if (target) SDL_DestroyTexture(target);
    if (lastFrame) SDL_FreeSurface(lastFrame);
}

// SDL reports the bound target's size while a render target is set, so the target is unbound for
// the query and bound again afterwards. A failed query or an empty size leaves the screen's last
// known size in place.
void SdlRenderer::UpdateOutputSize() {
    SDL_Texture* current = SDL_GetRenderTarget(renderer);
    if (current) SDL_SetRenderTarget(renderer, nullptr);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0)
        screen.SetPixelSize({static_cast<float>(w), static_cast<float>(h)});
    if (current) SDL_SetRenderTarget(renderer, current);
}

// Makes the target match the screen's pixel size and returns false when drawing must go straight
// to the window. A failure is remembered in targetFailed, so creation is not tried, nor the
// warning logged, on every frame.
bool SdlRenderer::EnsureTarget() {
    if (targetFailed) return false;
    const int w = static_cast<int>(screen.PixelSize().x), h = static_cast<int>(screen.PixelSize().y);
    if (target && w == targetW && h == targetH) return true;
    if (target) SDL_DestroyTexture(target);
    target = nullptr;
    // A new texture holds no earlier frame, so Render must neither redraw it in part nor copy only
    // a part of it to the window.
    drewFrame = false;
    windowStale = true;
    if (!SDL_RenderTargetSupported(renderer)) {
        targetFailed = true;
    } else {
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target) targetFailed = true;
    }
    if (targetFailed) {
        LogWarning(std::string("No render target texture (") + SDL_GetError() + "): drawing straight to the window");
        return false;
    }
    // The target is copied to the window at the same size, so its pixels must arrive as they are,
    // neither blended with what is there nor smoothed.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    targetW = w;
    targetH = h;
    return true;
}

void SdlRenderer::Render(const DrawList& frame) {
    UpdateOutputSize();
    if (!(screen.PixelSize().x >= 1) || !(screen.PixelSize().y >= 1)) return;
    if (rasterTicksPerFrame == 0)
        rasterTicksPerFrame =
            static_cast<uint64_t>(static_cast<double>(SDL_GetPerformanceFrequency()) * kRasterMillisecondsPerFrame / 1000.0);
    rasterTicksThisFrame = 0;
    std::swap(askedLastFrame, askedThisFrame);
    askedThisFrame.clear();
    stretchedSince = 0;
    const bool useTarget = EnsureTarget();
    if (useTarget) SDL_SetRenderTarget(renderer, target);

    const Colour bg = frame.background;
    const Camera* camera = frame.camera;
    auto forEachItem = [&](auto&& each) {
        if (!camera) return;
        for (size_t i = 0; i < frame.items.size(); ++i) {
            const DrawItem& item = frame.items[i];
            each(i, item);
        }
    };
    // First what each item would draw, then only what changed is drawn again: the target
    // keeps the last frame.
    planned.assign(camera ? frame.items.size() : 0, Drawn{});
    planning = true;
    forEachItem([&](size_t i, const DrawItem& item) {
        current = &planned[i];
        current->item = item.sprite ? static_cast<const void*>(item.sprite) : static_cast<const void*>(item.text);
        if (item.sprite)
            DrawSprite(*camera, item);
        else
            DrawText(*camera, item);
    });
    planning = false;
    uint64_t frameLook = 1469598103934665603ull;
    for (const float v : {bg.r, bg.g, bg.b, bg.a, screen.PixelSize().x, screen.PixelSize().y}) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        HashCombine(frameLook, bits);
    }
    int dx0 = 0, dy0 = 0, dx1 = targetW, dy1 = targetH;
    const bool partial =
        !wholeFrames && !std::exchange(wholeNextFrame, false) && useTarget && drewFrame && Damage(frameLook, dx0, dy0, dx1, dy1);
    clipped = partial;
    clipX0 = dx0, clipY0 = dy0, clipX1 = dx1, clipY1 = dy1;

    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, To8(bg.r), To8(bg.g), To8(bg.b), To8(bg.a));
    if (!partial) {
        SDL_RenderClear(renderer);
    } else if (dx1 > dx0 && dy1 > dy0) {
        const SDL_Rect damage{dx0, dy0, dx1 - dx0, dy1 - dy0};
        SDL_RenderSetClipRect(renderer, &damage);
        SDL_RenderFillRect(renderer, &damage);
    }
    forEachItem([&](size_t i, const DrawItem& item) {
        current = &planned[i];
        // Of a frame drawn again in part, only what meets the damaged rectangle (none when
        // nothing changed: an item reaching past the edges still lies outside an empty one).
        if (partial && (dx1 <= dx0 || dy1 <= dy0 || current->x1 <= dx0 || current->x0 >= dx1 || current->y1 <= dy0 ||
                        current->y0 >= dy1))
            return;
        if (item.sprite)
            DrawSprite(*camera, item);
        else
            DrawText(*camera, item);
    });
    current = nullptr;
    if (partial) SDL_RenderSetClipRect(renderer, nullptr);
    clipped = false;
    std::swap(lastDrawn, planned);
    lastFrameLook = frameLook;

    if (useTarget) {
        SDL_SetRenderTarget(renderer, nullptr);
        // The software renderer's window keeps the last frame presented: only what was
        // drawn again goes over (none when nothing changed). Otherwise it all goes.
        if (partial && windowKeepsFrame && !windowStale) {
            if (dx1 > dx0 && dy1 > dy0) {
                const SDL_Rect damage{dx0, dy0, dx1 - dx0, dy1 - dy0};
                SDL_RenderCopy(renderer, target, &damage, &damage);
            }
        } else {
            SDL_RenderCopy(renderer, target, nullptr, nullptr);
        }
        windowStale = false;
    } else {
        // Without a target the frame is read back now, before present may discard it.
        const int w = static_cast<int>(screen.PixelSize().x), h = static_cast<int>(screen.PixelSize().y);
        if (lastFrame && (lastFrame->w != w || lastFrame->h != h)) {
            SDL_FreeSurface(lastFrame);
            lastFrame = nullptr;
        }
        if (!lastFrame) lastFrame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (lastFrame)
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, lastFrame->pixels, lastFrame->pitch);
    }
    drewFrame = true;
    SDL_RenderPresent(renderer);
}

// Reads the target when there is one, else takes the copy that Render read back before presenting.
// Only the surface made here is freed; lastFrame stays with the renderer. The format carries no
// alpha, so the PNG comes out opaque.
bool SdlRenderer::SaveScreenshot(const std::string& path) {
    if (!drewFrame) {
        LogError("Could not save screenshot " + path + ": no frame has been drawn yet");
        return false;
    }
    SDL_Surface* frame = lastFrame;
    SDL_Surface* made = nullptr;
    if (target) {
        made = SDL_CreateRGBSurfaceWithFormat(0, targetW, targetH, 32, SDL_PIXELFORMAT_RGB888);
        if (!made) {
            LogError("Could not save screenshot " + path + ": " + SDL_GetError());
            return false;
        }
        // Reading pixels works on the bound target, so the texture is bound for the read and the
        // former target restored before the result is checked, on failure as well.
        SDL_Texture* current = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, target);
        const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, made->pixels, made->pitch);
        SDL_SetRenderTarget(renderer, current);
        if (read != 0) {
            LogError("Could not save screenshot " + path + ": " + SDL_GetError());
            SDL_FreeSurface(made);
            return false;
        }
        frame = made;
    }
    if (!frame) {
        LogError("Could not save screenshot " + path + ": the frame could not be read");
        return false;
    }
    const bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!ok) LogError("Could not save screenshot " + path + ": " + IMG_GetError());
    if (made) SDL_FreeSurface(made);
    return ok;
}

void SdlRenderer::DrawQuad(const Camera& camera, SDL_Texture* texture, const int src[4], Rect local, Vec3 position,
                           Vec3 scale, float rotation, Colour colour, bool snap, const Texture* source) {
    const float upp = camera.UnitsPerPixel();
    if (!(upp > 0)) return;
    const Vec2 size = screen.PixelSize();
    const Vec2 pivotUp = camera.WorldToScreen(position.xy());
    const Vec2 pivot{pivotUp.x, size.y - pivotUp.y};  // SDL counts y from the top
    // Nothing that is not a number, or lies absurdly far out, reaches SDL (whose own
    // arithmetic on such coordinates overflows): not drawn.
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y) || !std::isfinite(rotation) ||
        std::fabs(pivot.x) > kMaxCoordinate || std::fabs(pivot.y) > kMaxCoordinate)
        return;

    // The rectangle around the pivot in screen pixels (y up), mirrored by negative scale.
    const float x0 = local.x * scale.x / upp, x1 = (local.x + local.w) * scale.x / upp;
    const float y0 = local.y * scale.y / upp, y1 = (local.y + local.h) * scale.y / upp;
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float bottom = std::min(y0, y1), top = std::max(y0, y1);
    const float w = right - left, h = top - bottom;
    if (!(w > 0.01f) || !(h > 0.01f) || !(w < kMaxCoordinate) || !(h < kMaxCoordinate)) return;

    // Skip what lies wholly off screen, whatever its rotation.
    const float reach = std::sqrt(std::max(left * left, right * right) + std::max(bottom * bottom, top * top));
    if (pivot.x + reach < 0 || pivot.x - reach > size.x || pivot.y + reach < 0 || pivot.y - reach > size.y) return;

    SDL_FRect dst{pivot.x + left, pivot.y - top, w, h};
    if (snap) {
        // A text's raster lands texel for texel: whole pixels for its corner and its size.
        // (A size a hair under the raster's, 50.9997 for 51, is cut to 50 by the renderer:
        // a column of the letters dropped, and another one dropped where a frame drawn again
        // in part clips the text.)
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
        dst.w = std::round(dst.w);
        dst.h = std::round(dst.h);
    } else if (Unrotated(rotation)) {
        // Edges on whole pixels, so sprites laid edge to edge (the nine cells of a box)
        // meet without a seam; the renderer would cut position and size apart.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dst.w = std::round(dst.x + dst.w) - x0;
        dst.h = std::round(dst.y + dst.h) - y0;
        dst.x = x0;
        dst.y = y0;
    }
    // An unrotated rectangle wholly off screen draws nothing (a letterbox bar beyond the edge
    // would still cost SDL a scaled copy of its whole size).
    if (Unrotated(rotation) && (dst.x >= size.x || dst.y >= size.y || dst.x + dst.w <= 0 || dst.y + dst.h <= 0)) return;
    const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
    const SDL_Rect srcRect{src[0], src[1], src[2], src[3]};
    int flip = SDL_FLIP_NONE;
    if (scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;

    if (planning) {
        Plan(texture, src, dst, centre, rotation, flip, colour);
        return;
    }
    // A sprite shown at another size than its texture's is drawn from its copy at that size.
    const bool turned = !Unrotated(rotation);
    const int shownW = static_cast<int>(std::lround(dst.w)), shownH = static_cast<int>(std::lround(dst.h));
    // Copies are kept for what is not much larger than the screen.
    const bool keepable = shownW <= 2 * size.x && shownH <= 2 * size.y &&
                          static_cast<float>(shownW) * static_cast<float>(shownH) <= 2 * size.x * size.y;
    if (source && keepable && (turned || flip != SDL_FLIP_NONE || shownW != src[2] || shownH != src[3])) {
        // Stretched by SDL below unless its copy is ready: then drawn again from the copy
        // (if that looks any sharper).
        const bool turnedOrFlipped = turned || flip != SDL_FLIP_NONE;
        if (current) current->stretched = CopyLooksSharper(*source, src, shownW, shownH, turnedOrFlipped);
        if (const Picture* picture = PictureFor(*source, texture, src, shownW, shownH, turnedOrFlipped)) {
            if (current) current->stretched = false;
            if (turnedOrFlipped) {
                DrawTurned(*picture, dst, centre, -static_cast<double>(rotation), flip, colour);
                return;
            }
            texture = picture->texture.get();
            const SDL_Rect whole{0, 0, shownW, shownH};
            const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), shownW, shownH};
            SDL_SetTextureColorMod(texture, To8(colour.r), To8(colour.g), To8(colour.b));
            SDL_SetTextureAlphaMod(texture, To8(colour.a));
            SDL_SetTextureBlendMode(texture, picture->opaque && To8(colour.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer, texture, &whole, &at);
            return;
        }
    }

    SDL_SetTextureColorMod(texture, To8(colour.r), To8(colour.g), To8(colour.b));
    SDL_SetTextureAlphaMod(texture, To8(colour.a));
    // An opaque picture drawn upright and untranslucent is copied without blending (much faster).
    const bool copy = source && IsOpaque(*source) && To8(colour.a) == 255 && !turned && flip == SDL_FLIP_NONE;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The engine turns counter-clockwise in a y-up world; SDL turns clockwise on a y-down
    // screen, which looks the same with the opposite sign.
    SDL_RenderCopyExF(renderer, texture, &srcRect, &dst, -static_cast<double>(rotation), &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::Plan(SDL_Texture* texture, const int src[4], const SDL_FRect& dst, SDL_FPoint centre, float rotation,
                       int flip, Colour colour) {
    if (!current) return;
    uint64_t look = reinterpret_cast<uintptr_t>(texture);
    for (int i = 0; i < 4; ++i) HashCombine(look, static_cast<size_t>(src[i]));
    for (const float v : {dst.x, dst.y, dst.w, dst.h, centre.x, centre.y, rotation}) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        HashCombine(look, bits);
    }
    HashCombine(look, static_cast<size_t>(flip));
    for (const float c : {colour.r, colour.g, colour.b, colour.a}) HashCombine(look, To8(c));
    current->look = look;
    // The pixels it may touch: the turned rectangle's bounds, a pixel wider for smoothing.
    const double a = -static_cast<double>(rotation) * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const double px = dst.x + centre.x, py = dst.y + centre.y;
    double minX = px, maxX = px, minY = py, maxY = py;
    for (const auto& [fx, fy] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
        const double dx = dst.x + fx * dst.w - px, dy = dst.y + fy * dst.h - py;
        const double x = px + c * dx - s * dy, y = py + s * dx + c * dy;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    auto clampInt = [](double v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1e6, 1e6)); };
    current->x0 = clampInt(std::floor(minX)) - 1;
    current->y0 = clampInt(std::floor(minY)) - 1;
    current->x1 = clampInt(std::ceil(maxX)) + 1;
    current->y1 = clampInt(std::ceil(maxY)) + 1;
}

// Returns true with the rectangle to draw again, empty when nothing visible changed, or false when
// the whole frame must be drawn. That happens when the background, size or item list differs, or
// when the rectangle takes up 60% of the target or more: 311,040 pixels of 540x960.
bool SdlRenderer::Damage(uint64_t frameLook, int& x0, int& y0, int& x1, int& y1) const {
    if (frameLook != lastFrameLook || planned.size() != lastDrawn.size()) return false;
    x0 = y0 = 1 << 30;
    x1 = y1 = -(1 << 30);
    auto add = [&](const Drawn& d) {
        // Items that draw nothing have empty bounds and must not widen the rectangle.
        if (d.x1 <= d.x0 || d.y1 <= d.y0) return;
        x0 = std::min(x0, d.x0), y0 = std::min(y0, d.y0), x1 = std::max(x1, d.x1), y1 = std::max(y1, d.y1);
    };
    for (size_t i = 0; i < planned.size(); ++i) {
        const Drawn &now = planned[i], &before = lastDrawn[i];
        // Items are compared place by place. Another item in the same place means that the order
        // or the set changed, which can alter overlaps that the bounds do not show.
        if (now.item != before.item) return false;
        if (now.look == before.look && now.x0 == before.x0 && now.y0 == before.y0 && now.x1 == before.x1 &&
            now.y1 == before.y1 && !before.stretched)
            continue;
        // Both places count: the old one must be erased and the new one drawn. An item going from
        // x 10-50 to x 20-60 damages x 10-60.
        add(now);
        add(before);
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, targetW), y1 = std::min(y1, targetH);
    if (x1 <= x0 || y1 <= y0) {
        x0 = y0 = x1 = y1 = 0;  // nothing changed
        return true;
    }
    // Most of the screen: as cheap to draw it all.
    return static_cast<double>(x1 - x0) * (y1 - y0) < 0.6 * targetW * targetH;
}

// Draws nothing for a missing sprite or texture, a fully transparent tint or an empty source
// rectangle. The texture is passed on as source, which lets DrawQuad use a resized copy or skip
// blending.
void SdlRenderer::DrawSprite(const Camera& camera, const DrawItem& item) {
    const SpriteDrawable& drawable = *item.sprite;
    const auto& sprite = drawable.sprite;
    if (!sprite || !sprite->texture || !(drawable.tint.a > 0)) return;
    SDL_Texture* texture = TextureOf(*sprite->texture, *life);
    if (!texture) return;
    const int src[4] = {static_cast<int>(std::lround(sprite->rect.x)), static_cast<int>(std::lround(sprite->rect.y)),
                        static_cast<int>(std::lround(sprite->rect.w)), static_cast<int>(std::lround(sprite->rect.h))};
    if (src[2] <= 0 || src[3] <= 0) return;
    DrawQuad(camera, texture, src, drawable.LocalBounds(), item.position, item.scale, item.rotation, drawable.tint,
             false, sprite->texture.get());
}

// Finds the pixel size the text has on screen, gets a raster of it from RasterFor and draws that
// as a quad. The raster is white, so the text's colour is applied in DrawQuad and needs no raster
// of its own.
void SdlRenderer::DrawText(const Camera& camera, const DrawItem& item) {
    const TextDrawable& drawable = *item.text;
    if (drawable.text.empty() || !(drawable.colour.a > 0)) return;
    const float upp = camera.UnitsPerPixel();
    if (!(upp > 0)) return;
    const Vec3 scale = item.scale;
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);

    // Rasterised at the size it has on screen, so it stays crisp at any scale.
    const float onScreen = drawable.fontSize * sy / (TextDrawable::kTextPixelsPerUnit * upp);
    // Text under half a pixel high is skipped, which also means that the rounded size is at least
    // 1.
    if (!(onScreen >= 0.5f)) return;
    const int pixelSize = static_cast<int>(std::lround(std::min(onScreen, static_cast<float>(kMaxTextPixelSize))));
    const Rect box = drawable.LocalBounds();
    const float boxW = box.w * sx / upp, boxH = box.h * sy / upp;
    if (!(boxW > 0) || !(boxH > 0)) return;
    bool exact = true;
    const TextRaster* raster = RasterFor(drawable, pixelSize, exact);
    if (!raster) return;

    // The measured box, scaled about its anchor (the aligned edge or centre, and the
    // middle line) so that the raster lands texel for texel on the screen; a stand-in
    // raster of another size fills the box.
    const float fx = exact ? static_cast<float>(raster->width) / boxW : 1;
    const float fy = exact ? static_cast<float>(raster->height) / boxH : 1;
    const float anchorX = drawable.alignment == TextAlignment::Left    ? box.x
                          : drawable.alignment == TextAlignment::Right ? box.x + box.w
                                                                        : box.x + box.w / 2;
    const float anchorY = box.y + box.h / 2;
    // Scaling about the anchor keeps the aligned edge in place. A centred box with x -1 and width
    // 2 that measures 100 pixels, with a raster 90 wide, gets fx 0.9 and becomes x -0.9, width
    // 1.8.
    const Rect local{anchorX + (box.x - anchorX) * fx, anchorY + (box.y - anchorY) * fy, box.w * fx, box.h * fy};
    const float rotation = item.rotation;
    const int src[4] = {0, 0, raster->width, raster->height};
    // Snapping holds only for upright, unmirrored text; otherwise the texels do not line up with
    // the screen's pixels anyway.
    DrawQuad(camera, raster->texture.get(), src, local, item.position, scale, rotation, drawable.colour,
             Unrotated(rotation) && scale.x > 0 && scale.y > 0);
}

// Returns the cached raster of this size or makes one, unless the frame's time for rasterising is
// used up: then the size last made for the same text stands in, with exact set to false. Text with
// no earlier raster is made even over the limit, so it never goes missing for lack of time.
const SdlRenderer::TextRaster* SdlRenderer::RasterFor(const TextDrawable& drawable, int pixelSize, bool& exact) {
    TextKey key{drawable.font, pixelSize, static_cast<int>(drawable.alignment), drawable.text};
    exact = true;
    if (auto* r = texts.Find(key)) return r;
    TextKey anySize = key;
    // Size 0 marks a key for the text at any size; DrawText asks only for sizes from 1 up, so it
    // cannot be taken for a real one.
    anySize.pixelSize = 0;
    if (rasterTicksThisFrame > rasterTicksPerFrame) {
        if (auto it = lastRasterSize.find(anySize); it != lastRasterSize.end()) {
            TextKey other = key;
            other.pixelSize = it->second;
            if (auto* r = texts.Find(other)) {
                exact = false;
                return r;
            }
        }
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    const TextRaster* r = Rasterise(key);
    rasterTicksThisFrame += SDL_GetPerformanceCounter() - start;
    if (r) {
        if (lastRasterSize.size() > 4 * kMaxCachedTexts) lastRasterSize.clear();
        lastRasterSize[anySize] = pixelSize;
    }
    return r;
}

// Renders each line on its own, stacks the lines into one surface and uploads it as a texture kept
// in the cache. Failures return nullptr and are not cached, so the next request tries again.
const SdlRenderer::TextRaster* SdlRenderer::Rasterise(const TextKey& key) {
    TTF_Font* font = fonts.Get(key.font, key.pixelSize);
    if (!font) return nullptr;
    const auto alignment = static_cast<TextAlignment>(key.alignment);
    const auto lines = SplitLines(key.text);
    const int skip = TTF_FontLineSkip(font);
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (auto line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, std::string(line).c_str(), {255, 255, 255, 255});
        if (s) width = std::max(width, s->w);
        // An empty line is stored as null to keep its place: with a line skip of 20, a third line
        // sits at y 40 even if the second is empty.
        rendered.push_back(s);
    }
    auto freeAll = [&] {
        for (auto* s : rendered)
            if (s) SDL_FreeSurface(s);
    };
    const int height = static_cast<int>(lines.size()) * skip;
    constexpr int kMaxSide = 8192;
    // Text made of empty lines only has width 0 and ends here without a message. Oversized text is
    // reported once per renderer, since it would otherwise fill the log frame after frame.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        if (width > kMaxSide || height > kMaxSide) {
            if (!oversizeReported)
                LogError("Text too large to draw (" + std::to_string(width) + "x" + std::to_string(height) +
                         " pixels): \"" + ForLog(key.text, 40) + "\"");
            oversizeReported = true;
        }
        freeAll();
        return nullptr;
    }

    // Lines are blended onto transparent white so that the edges keep their colour.
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) {
        freeAll();
        return nullptr;
    }
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        const int x = alignment == TextAlignment::Left    ? 0
                      : alignment == TextAlignment::Right ? width - s->w
                                                                    : (width - s->w) / 2;
        SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, block, &dst);
    }
    freeAll();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, block);
    SDL_FreeSurface(block);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TextRaster raster{std::shared_ptr<SDL_Texture>(texture, SDL_DestroyTexture), width, height};
    // The cache is told the raster's size in bytes, four per pixel: 200x50 counts as 40,000. The
    // returned pointer refers to the cache's own entry, so callers use it at once and do not keep
    // it.
    return &texts.Insert(key, std::move(raster), static_cast<size_t>(width) * height * 4);
}

}  // namespace vexla::sdl
