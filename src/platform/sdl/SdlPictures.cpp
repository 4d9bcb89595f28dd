// Pictures drawn at the pixel size they are shown: SDL's software renderer copies a picture
// of the right size quickly, but scales, blends and turns one of another size slowly (it
// makes temporary surfaces for each draw). So each sprite rectangle shown at a steady size
// gets a copy at that size, and turned ones are turned here, straight into a scratch texture.
#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlServices.h"

namespace vexla::sdl {

namespace {

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::shared_ptr<SDL_Surface> OwnSurface(SDL_Surface* s) { return std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface); }

// Whether a picture of sw × sh pixels fills width × height with its own proportions, to
// within a pixel.
bool SameShape(int sw, int sh, int width, int height) {
    if (sw <= 0 || sh <= 0) return false;
    const double fitW = std::min<double>(width, static_cast<double>(height) * sw / sh);
    const double fitH = std::min<double>(height, static_cast<double>(width) * sh / sw);
    return width - fitW <= 1 && height - fitH <= 1;
}

// The surface in ARGB8888 at exactly width × height (scaled, smoothly, when it is not).
std::shared_ptr<SDL_Surface> Exactly(SDL_Surface* surface, int width, int height) {
    auto converted = OwnSurface(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(surface);
    if (!converted || (converted->w == width && converted->h == height)) return converted;
    auto sized = OwnSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sized || SDL_SoftStretchLinear(converted.get(), nullptr, sized.get(), nullptr) != 0) return nullptr;
    return sized;
}

// A copy with a one-pixel transparent border, so that bilinear taps need no bounds checks.
std::shared_ptr<SDL_Surface> Padded(SDL_Surface* surface) {
    auto padded = OwnSurface(SDL_CreateRGBSurfaceWithFormat(0, surface->w + 2, surface->h + 2, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!padded) return nullptr;
    SDL_FillRect(padded.get(), nullptr, 0);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(static_cast<uint8_t*>(padded->pixels) + static_cast<ptrdiff_t>(y + 1) * padded->pitch + 4,
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    return padded;
}

// The four texels p[0], p[1] (above) and q[0], q[1] (below) mixed with weights fu (of the
// right ones) and fv (of the lower ones), each 0..255 out of 256, all four channels at once.
#if defined(__SSE2__)
inline uint32_t Bilinear(const uint32_t* p, const uint32_t* q, uint32_t fu, uint32_t fv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), zero);
    const auto gv = static_cast<short>(256 - fv), wv = static_cast<short>(fv);
    // Both columns mixed down: left texel in the low half, right in the high half.
    const __m128i column = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(gv)), _mm_mullo_epi16(bottom, _mm_set1_epi16(wv))), 8);
    const auto gu = static_cast<short>(256 - fu), wu = static_cast<short>(fu);
    __m128i mixed = _mm_mullo_epi16(column, _mm_set_epi16(wu, wu, wu, wu, gu, gu, gu, gu));
    mixed = _mm_srli_epi16(_mm_add_epi16(mixed, _mm_srli_si128(mixed, 8)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
}
#else
// a and b mixed with weight f of b, 0..256.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    const uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}
inline uint32_t Bilinear(const uint32_t* p, const uint32_t* q, uint32_t fu, uint32_t fv) {
    return Mix(Mix(p[0], p[1], fu), Mix(q[0], q[1], fu), fv);
}
#endif

}  // namespace

bool SdlRenderer::TakeSharperFrameDue() {
    if (!stretchedSince) return false;
    const double waited = static_cast<double>(SDL_GetPerformanceCounter() - stretchedSince) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
    if (waited < kSteadySeconds) return false;
    stretchedSince = 0;
    return true;
}

bool SdlRenderer::RedrawnFromVector(const Texture& source, const int src[4], int width, int height) {
    const bool whole = src[0] == 0 && src[1] == 0 && src[2] == source.width && src[3] == source.height;
    return whole && EndsWith(source.path, ".svg") && SameShape(source.width, source.height, width, height);
}

size_t SdlRenderer::PictureKeyHash::operator()(const PictureKey& k) const {
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) HashCombine(h, std::hash<int>()(v));
    return h;
}

const SdlRenderer::Picture* SdlRenderer::PictureFor(const Texture& source, SDL_Texture* texture, const int src[4],
                                                    int width, int height, bool turned) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return nullptr;
    const PictureKey key{source.handle.get(), src[0], src[1], src[2], src[3], width, height};
    askedThisFrame.insert(key);
    if (Picture* p = pictures.Find(key)) {
        if (p->source.lock() == source.handle && (turned ? p->padded != nullptr : p->texture != nullptr)) return p;
    }
    // A size seen for the first time may be a frame of a scale animation: drawn scaled now,
    // made only when it is asked for again.
    if (!askedLastFrame.count(key) || rasterTicksThisFrame > rasterTicksPerFrame) {
        if (!stretchedSince && CopyLooksSharper(source, src, width, height, turned))
            stretchedSince = SDL_GetPerformanceCounter();
        return nullptr;
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    auto made = MakePicture(source, texture, src, width, height, turned);
    rasterTicksThisFrame += SDL_GetPerformanceCounter() - start;
    if (!made) return nullptr;
    const size_t bytes = static_cast<size_t>(width + 2) * static_cast<size_t>(height + 2) * 4;
    return &pictures.Insert(key, std::move(*made), bytes);
}

std::optional<SdlRenderer::Picture> SdlRenderer::MakePicture(const Texture& source, SDL_Texture* texture,
                                                             const int src[4], int width, int height, bool turned) {
    std::shared_ptr<SDL_Surface> pixels;
    if (RedrawnFromVector(source, src, width, height)) {
        // Drawn again from the vector picture: as sharp as the screen allows. (Stretched
        // to other proportions, it would be rasterised to fit and stretched all the same.)
        if (SDL_Surface* s = resources.RasteriseSvg(source.path, width, height)) pixels = Exactly(s, width, height);
    }
    if (!pixels) {
        // Scaled once into a target texture with the renderer's own smoothing, then read back.
        SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!made) return std::nullopt;
        SDL_Texture* current = SDL_GetRenderTarget(renderer);
        // The frame's clip rectangle (of a frame drawn again in part) would cut the copy too,
        // and switching targets may drop it: kept aside and set again afterwards.
        const bool clipping = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_SetRenderTarget(renderer, made);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Rect from{src[0], src[1], src[2], src[3]};
        SDL_RenderCopy(renderer, texture, &from, nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        pixels = OwnSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        const bool read =
            pixels && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
        SDL_SetRenderTarget(renderer, current);
        SDL_RenderSetClipRect(renderer, clipping ? &clip : nullptr);
        SDL_DestroyTexture(made);
        if (!read) return std::nullopt;
    }
    if (!pixels) return std::nullopt;
    Picture picture;
    picture.source = source.handle;
    picture.opaque = IsOpaque(*pixels);
    if (turned) {
        // Turned pictures are drawn from their pixels alone.
        if (!(picture.padded = Padded(pixels.get()))) return std::nullopt;
        return picture;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, pixels.get());
    if (!t) return std::nullopt;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    picture.texture = std::shared_ptr<SDL_Texture>(t, SDL_DestroyTexture);
    return picture;
}

void SdlRenderer::DrawTurned(const Picture& picture, const SDL_FRect& dst, SDL_FPoint centre, double degrees, int flip,
                             Colour colour) {
    const SDL_Surface& from = *picture.padded;
    const int w = from.w - 2, h = from.h - 2;
    const int screenW = static_cast<int>(screen.PixelSize().x), screenH = static_cast<int>(screen.PixelSize().y);
    // SDL turns clockwise on the y-down screen about dst's point `centre`.
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const double px = dst.x + centre.x, py = dst.y + centre.y;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
        const double dx = dst.x + cx * dst.w - px, dy = dst.y + cy * dst.h - py;
        const double x = px + c * dx - s * dy, y = py + s * dx + c * dy;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // Only what the screen shows, and of a frame drawn again in part only that part.
    int x0 = std::max(0, static_cast<int>(std::floor(minX))), y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(screenW, static_cast<int>(std::ceil(maxX))), y1 = std::min(screenH, static_cast<int>(std::ceil(maxY)));
    if (clipped) x0 = std::max(x0, clipX0), y0 = std::max(y0, clipY0), x1 = std::min(x1, clipX1), y1 = std::min(y1, clipY1);
    if (x1 <= x0 || y1 <= y0) return;

    if (!scratch || scratchW != screenW || scratchH != screenH) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screenW, screenH);
        if (!t) return;
        scratch = std::shared_ptr<SDL_Texture>(t, SDL_DestroyTexture);
        scratchW = screenW, scratchH = screenH;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch.get(), &area, &out, &pitch) != 0) return;

    // From a screen pixel's centre back into the picture (texels, y down), in 16.16 fixed
    // point: turned back by the angle, mirrored by the flips, scaled by texels per pixel.
    const double kx = w / static_cast<double>(dst.w), ky = h / static_cast<double>(dst.h);
    const double fx = (flip & SDL_FLIP_HORIZONTAL) ? -1 : 1, fy = (flip & SDL_FLIP_VERTICAL) ? -1 : 1;
    auto texel = [&](double x, double y, double& u, double& v) {
        const double dx = x - px, dy = y - py;
        const double lx = c * dx + s * dy, ly = -s * dx + c * dy;  // in dst's frame, from the centre
        const double qx = fx > 0 ? centre.x + lx : dst.w - (centre.x + lx);
        const double qy = fy > 0 ? centre.y + ly : dst.h - (centre.y + ly);
        u = qx * kx - 0.5 + 1;  // +1: the border
        v = qy * ky - 0.5 + 1;
    };
    constexpr double kOne = 65536;
    double u0, v0, u1, v1, u2, v2;
    texel(x0 + 0.5, y0 + 0.5, u0, v0);
    texel(x0 + 1.5, y0 + 0.5, u1, v1);
    texel(x0 + 0.5, y0 + 1.5, u2, v2);
    const int64_t dux = std::llround((u1 - u0) * kOne), dvx = std::llround((v1 - v0) * kOne);
    const int64_t duy = std::llround((u2 - u0) * kOne), dvy = std::llround((v2 - v0) * kOne);
    const int64_t rowU = std::llround(u0 * kOne), rowV = std::llround(v0 * kOne);
    const int64_t limitU = static_cast<int64_t>(w + 1) << 16, limitV = static_cast<int64_t>(h + 1) << 16;
    const auto* base = static_cast<const uint8_t*>(from.pixels);
    const int fromPitch = from.pitch;
    // The pixels of a row whose taps can touch the picture: where 0 <= u < limit and
    // 0 <= v < limit, one pixel wider each side for rounding; the rest of the row is clear.
    auto span = [](int64_t start, int64_t step, int64_t limit, int n, int& lo, int& hi) {
        if (step == 0) {
            if (start < 0 || start >= limit) lo = hi = 0;
            return;
        }
        double a = -static_cast<double>(start) / step, b = static_cast<double>(limit - start) / step;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, static_cast<int>(std::max(std::floor(a) - 1, 0.0)));
        hi = std::min(hi, static_cast<int>(std::min(std::ceil(b) + 1, static_cast<double>(n))));
    };
    const int n = x1 - x0;
    std::vector<std::pair<int, int>> spans(static_cast<size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y) {
        auto* row = static_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(y - y0) * pitch;
        std::memset(row, 0, static_cast<size_t>(n) * 4);
        int lo = 0, hi = n;
        span(rowU + (y - y0) * duy, dux, limitU, n, lo, hi);
        span(rowV + (y - y0) * dvy, dvx, limitV, n, lo, hi);
        spans[static_cast<size_t>(y - y0)] = {lo, hi};
    }
    // In columns 64 pixels wide, so that the rows of the picture one column reads stay in
    // the cache from one screen row to the next.
    constexpr int kColumn = 64;
    for (int left = 0; left < n; left += kColumn) {
        for (int y = y0; y < y1; ++y) {
            const auto [lo, hi] = spans[static_cast<size_t>(y - y0)];
            const int from = std::max(lo, left), to = std::min(hi, left + kColumn);
            if (to <= from) continue;
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(y - y0) * pitch);
            int64_t u = rowU + (y - y0) * duy + from * dux, v = rowV + (y - y0) * dvy + from * dvx;
            for (int x = from; x < to; ++x, u += dux, v += dvx) {
                if (u < 0 || v < 0 || u >= limitU || v >= limitV) continue;
                const int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
                const auto* p = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(iv) * fromPitch) + iu;
                const auto* q = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(p) + fromPitch);
                if ((p[0] | p[1] | q[0] | q[1]) == 0) continue;  // clear already
                row[x] = Bilinear(p, q, static_cast<uint32_t>((u >> 8) & 0xFF), static_cast<uint32_t>((v >> 8) & 0xFF));
            }
        }
    }
    SDL_UnlockTexture(scratch.get());
    SDL_SetTextureColorMod(scratch.get(), static_cast<uint8_t>(std::lround(std::clamp(colour.r, 0.0f, 1.0f) * 255)),
                           static_cast<uint8_t>(std::lround(std::clamp(colour.g, 0.0f, 1.0f) * 255)),
                           static_cast<uint8_t>(std::lround(std::clamp(colour.b, 0.0f, 1.0f) * 255)));
    SDL_SetTextureAlphaMod(scratch.get(), static_cast<uint8_t>(std::lround(std::clamp(colour.a, 0.0f, 1.0f) * 255)));
    SDL_RenderCopy(renderer, scratch.get(), &area, &area);
}

}  // namespace vexla::sdl
