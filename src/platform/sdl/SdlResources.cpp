// Pictures, SVGs and text files from the assets folder.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SvgBands.h"

namespace vexla::sdl {

namespace {
// The reason lets each caller choose what to report: RasteriseSvg words its error by it, while
// LoadText logs only Read, so that an absent text file stays quiet.
enum class ReadFailure { None, Open, Read };
// The whole file; nothing, with why in *failure, when it cannot be opened or read.
std::optional<std::string> ReadWhole(const std::string& file, ReadFailure* failure) {
    // Binary mode keeps the bytes as they are on disk, with no line-ending translation.
    std::ifstream in(file, std::ios::binary);
    *failure = ReadFailure::Open;
    if (!in) return std::nullopt;
    // Stream buffer iterators copy whitespace too, which `>>` would skip. An empty file gives an
    // empty string, which callers can tell from nullopt.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    *failure = in.bad() ? ReadFailure::Read : ReadFailure::None;
    if (in.bad()) return std::nullopt;
    return content;
}
}  // namespace

// The handle owns a TextureRef behind a void pointer, so the deleter must cast back to that type
// before deleting; TextureOf and IsOpaque rely on the same cast. It holds the renderer's life only
// weakly, so a texture kept by the game does not prolong it.
std::shared_ptr<void> MakeTextureHandle(SDL_Texture* texture, const std::shared_ptr<RendererLife>& life, bool opaque) {
    auto* ref = new TextureRef{texture, life, opaque};
    return std::shared_ptr<void>(static_cast<void*>(ref), [](void* p) {
        auto* r = static_cast<TextureRef*>(p);
        // Once the renderer is gone its textures went with it, and destroying one again would be a
        // double free. The small TextureRef is deleted either way.
        if (auto alive = r->life.lock(); alive && alive->renderer) SDL_DestroyTexture(r->texture);
        delete r;
    });
}

SDL_Texture* TextureOf(const Texture& texture, const RendererLife& life) {
    if (!texture.handle) return nullptr;
    const auto* ref = static_cast<const TextureRef*>(texture.handle.get());
    const auto alive = ref->life.lock();
    // Comparing addresses rejects a texture made under another RendererLife, even one that is
    // still alive. An expired life locks to null, which never equals &life.
    return alive.get() == &life && life.renderer ? ref->texture : nullptr;
}

bool IsOpaque(const Texture& texture) {
    return texture.handle && static_cast<const TextureRef*>(texture.handle.get())->opaque;
}

std::optional<std::pair<long, long>> PngSize(const std::string& file) {
    // The signature, then the IHDR chunk: its length (13), its type, and the width and
    // height as big-endian 32-bit numbers.
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just to the end of the height: signature 0-7, chunk length 8-11, type 12-15,
    // width 16-19, height 20-23. A shorter file fails the read and has no size.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) || std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Each byte is widened before the shift, since an unsigned char would otherwise shift as an
    // int. The bytes 00 00 20 00 give 0x20 << 8 = 8192.
    const auto be32 = [&head](int at) {
        return (static_cast<long>(head[at]) << 24) | (static_cast<long>(head[at + 1]) << 16) |
               (static_cast<long>(head[at + 2]) << 8) | static_cast<long>(head[at + 3]);
    };
    return std::pair{be32(16), be32(20)};
}

std::optional<std::string> PictureTooLarge(const std::string& file) {
    const auto size = PngSize(file);
    // A file without a readable PNG header passes here and is left to the decoder to accept or
    // reject. The limit itself is allowed: 8192x8192 passes, 8193x10 does not.
    if (!size || (size->first <= kMaxPictureSide && size->second <= kMaxPictureSide)) return std::nullopt;
    return std::to_string(size->first) + "x" + std::to_string(size->second) + " is larger than " +
           std::to_string(kMaxPictureSide) + " pixels a side";
}

// Consumes its argument on every path, so callers must go on with the returned surface only. Null
// passes straight through, which lets IMG_Load's result be handed in unchecked.
SDL_Surface* WithEdgeColourInClearPixels(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!out) return nullptr;
    const int w = out->w, h = out->h;
    auto* base = static_cast<uint8_t*>(out->pixels);
    // The pitch counts bytes and may exceed w * 4 because of row padding, so the row is found in
    // bytes and only then stepped by pixels. The copy in `before` is packed, with w pixels to a
    // row.
    auto at = [&](int x, int y) { return reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(y) * out->pitch) + x; };
    // Taken from the picture as it was, so that no colour spreads further than a pixel.
    std::vector<Uint32> before(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) std::memcpy(&before[static_cast<size_t>(y) * w], at(0, y), static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The top byte is alpha in ARGB8888. A pixel that shows at all, even with alpha 1,
            // keeps its own colour.
            if (before[static_cast<size_t>(y) * w + x] >> 24) continue;
            // The colours of the visible pixels around it, each as much as it shows.
            Uint32 weight = 0, r = 0, g = 0, b = 0;
            // The 3x3 neighbourhood is clamped to the picture: for pixel (0, 0) it covers only x
            // 0-1 and y 0-1. The pixel itself is included but adds nothing, its alpha being 0.
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    const Uint32 p = before[static_cast<size_t>(ny) * w + nx], a = p >> 24;
                    // Neighbours with red 200 at alpha 255 and red 40 at alpha 85 sum to 51000 +
                    // 3400 = 54400 over weight 340, giving red 160. Eight full neighbours reach
                    // 520200 at most, well within 32 bits.
                    weight += a, r += a * ((p >> 16) & 0xFF), g += a * ((p >> 8) & 0xFF), b += a * (p & 0xFF);
                }
            // Without a visible neighbour the weight is 0: the division must be skipped and the
            // pixel stays as it was. The value written has nothing in its top byte, so the pixel
            // remains clear.
            if (weight) *at(x, y) = (r / weight) << 16 | (g / weight) << 8 | (b / weight);
        }
    }
    return out;
}

bool IsOpaque(const SDL_Surface& surface) {
    const Uint32 alpha = surface.format->Amask;
    // Without an alpha mask there are no alpha bits in the pixels to test.
    if (alpha == 0) return true;
    if (surface.format->BytesPerPixel != 4) return false;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] & alpha) != alpha) return false;
    }
    return true;
}

// Surfaces nobody took are still owned here. get() blocks until the job ends and hands over its
// surface, which is then freed.
PreparedSvgs::~PreparedSvgs() {
    for (auto& [key, made] : pending)
        if (made.valid())
            if (SDL_Surface* s = made.get()) SDL_FreeSurface(s);
}

// In the Emscripten build nothing is started, so Take finds no entry and LoadSvgTexture rasterises
// on the spot.
void PreparedSvgs::Start(const std::string& key, const std::string& file, int width, int height) {
#ifndef __EMSCRIPTEN__
    // A second start for a key is ignored. Replacing the future would wait for the earlier job and
    // lose the surface it made.
    if (pending.count(key)) return;
    try {
        // The async policy forces a separate thread; the default one could put the work off until
        // get(). The path and size are captured by value because the job can outlive this call.
        pending[key] = std::async(std::launch::async, [file, width, height]() -> SDL_Surface* {
            // Nothing is logged here: what fails is made (and reported) again when asked for.
            ReadFailure failure;
            const auto text = ReadWhole(file, &failure);
            return text ? RasteriseSvgText(*text, width, height, SvgThreads()) : nullptr;
        });
    } catch (const std::system_error&) {
        pending.erase(key);  // no thread to be had: made when asked for
    }
#else
    (void)key, (void)file, (void)width, (void)height;
#endif
}

SDL_Surface* PreparedSvgs::Take(const std::string& key) {
    auto it = pending.find(key);
    if (it == pending.end()) return nullptr;
    // A future gives its result only once, so the entry is erased right after. Ownership of the
    // surface passes to the caller, and a later Take for the same key returns nullptr.
    SDL_Surface* made = it->second.get();
    pending.erase(it);
    return made;
}

SdlResources::SdlResources(std::string assetsDir_, std::shared_ptr<RendererLife> life_, PreparedSvgs prepared_)
    : assetsDir(std::move(assetsDir_)), life(std::move(life_)), prepared(std::move(prepared_)) {
    // Runs in the body because LoadText needs assetsDir already set.
    ReadLateFiles();
}

void SdlResources::ReadLateFiles() {
    const auto list = LoadText(kLateFilesList);
    if (!list) return;
    std::istringstream lines(*list);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string path;
        LateFile file;
        // Blank lines and paths that would leave the assets folder are skipped without ending the
        // list.
        if (!std::getline(fields, path, '\t') || path.empty() || !IsSafeResourcePath(path)) continue;
        fields >> file.width >> file.height;
        // A size counts only when both numbers are there and positive: "a.png", tab, "200", tab,
        // "100" gives 200x100, while "a.png", tab, "200" falls back to 0x0. Such an entry is still
        // late, but LoadTexture makes no placeholder for it.
        if (!fields || file.width <= 0 || file.height <= 0) file = {};
        // When a path is listed twice, the last line wins.
        lateFiles[path] = file;
    }
}

// The returned pointer leads into lateFiles, which stays valid because the map is filled only
// during construction.
const SdlResources::LateFile* SdlResources::FindLate(const std::string& resourcePath) const {
    if (lateFiles.empty()) return nullptr;
    for (const std::string& candidate : {resourcePath, resourcePath + ".ogg", resourcePath + ".wav"}) {
        auto it = lateFiles.find(candidate);
        if (it == lateFiles.end()) continue;
        std::error_code ec;
        // The disk is asked on each call, so a file stops being late as soon as it exists. The
        // first listed candidate decides: if it has arrived, the remaining extensions are not
        // tried. An error while checking counts as not there yet.
        return std::filesystem::exists(JoinPath(assetsDir, candidate), ec) ? nullptr : &it->second;
    }
    return nullptr;
}

bool SdlResources::IsLate(const std::string& resourcePath) const { return FindLate(resourcePath) != nullptr; }

bool SdlResources::FillArrivedPictures() {
    bool filled = false;
    // Returning true drops the entry from the waiting list, whether the picture was filled, failed
    // or was given up by its holders; false keeps it for the next call.
    std::erase_if(waiting, [this, &filled](const Waiting& entry) {
        // The lock keeps the texture alive while it is filled. Filling the same object is what
        // makes the picture appear for those who already hold it.
        auto texture = entry.texture.lock();
        if (!texture) return true;
        std::error_code ec;
        if (!std::filesystem::exists(entry.file, ec)) return false;
        SDL_Surface* surface = nullptr;
        if (auto tooLarge = PictureTooLarge(entry.file))
            LogError("Refusing to load picture " + entry.file + ": " + *tooLarge);
        else if (!(surface = IMG_Load(entry.file.c_str())))
            LogError("Could not load picture " + entry.file + ": " + IMG_GetError());
        // A refused or undecodable file arrives here as null and stays null, so all failures meet
        // in the test below.
        surface = WithEdgeColourInClearPixels(surface);
        // A file that came and cannot be drawn is missing: the next caller is told so.
        if (surface && FillTexture(*texture, surface))
            filled = true;
        else
            loaded.erase(texture->path);
        return true;
    });
    return filled;
}

std::string SdlResources::SvgKey(const std::string& resourcePath, int width, int height) {
    // The size is part of the key, so one SVG at two sizes is two entries: "sky.svg" at 1080x1920
    // becomes "sky.svg@1080x1920". PreparedSvgs must be started with this same key for Take to
    // find it.
    return resourcePath + "@" + std::to_string(width) + "x" + std::to_string(height);
}

std::string SdlResources::PathOf(const std::string& resourcePath) const {
    if (!IsSafeResourcePath(resourcePath)) {
        LogError("Refusing resource path outside the assets folder: \"" + ForLog(resourcePath) + "\"");
        return {};
    }
    return JoinPath(assetsDir, resourcePath);
}

// The surface must not be null, and it is freed on every path. On failure the texture keeps its
// former size and handle.
bool SdlResources::FillTexture(Texture& texture, SDL_Surface* surface) {
    if (!life || !life->renderer) {
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(life->renderer, surface);
    // Size and opacity have to be read before the surface is freed.
    const int w = surface->w, h = surface->h;
    const bool opaque = IsOpaque(*surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        LogError("Could not make a texture of " + texture.path + ": " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    texture.width = w;
    texture.height = h;
    texture.handle = MakeTextureHandle(tex, life, opaque);
    return true;
}

// Takes over the surface but does not enter the texture in `loaded`; the caller does, since
// pictures and SVGs use different keys.
std::shared_ptr<Texture> SdlResources::FromSurface(SDL_Surface* surface, const std::string& resourcePath) {
    // Forget pictures nobody holds any more, now and then.
    if (loaded.size() > 512)
        for (auto it = loaded.begin(); it != loaded.end();) it = it->second.expired() ? loaded.erase(it) : std::next(it);
    auto t = std::make_shared<Texture>();
    // Set before FillTexture, which names the path in its error line.
    t->path = resourcePath;
    return FillTexture(*t, surface) ? t : nullptr;
}

std::shared_ptr<Texture> SdlResources::LoadTexture(const std::string& resourcePath) {
    const std::string file = PathOf(resourcePath);
    if (file.empty()) return nullptr;
    // An entry whose texture has died does not lock; loading goes on and overwrites it.
    if (auto it = loaded.find(resourcePath); it != loaded.end())
        if (auto t = it->second.lock()) return t;
    if (const LateFile* late = FindLate(resourcePath); late && late->width > 0) {
        // Its size is known from the list, so whoever holds it can lay it out now; it
        // draws once the file has come (FillArrivedPictures).
        auto t = std::make_shared<Texture>();
        t->path = resourcePath;
        t->width = late->width;
        t->height = late->height;
        // Both this list and `loaded` hold weak references, so a placeholder lives only as long as
        // its callers want it. The entry in `loaded` makes further requests share the one
        // placeholder.
        waiting.push_back({t, file});
        loaded[resourcePath] = t;
        return t;
    }
    // Its size first: decoding a huge picture would take gigabytes before it could be refused.
    if (auto tooLarge = PictureTooLarge(file)) {
        LogError("Refusing to load picture " + file + ": " + *tooLarge);
        return nullptr;
    }
    SDL_Surface* surface = WithEdgeColourInClearPixels(IMG_Load(file.c_str()));
    if (!surface) {
        LogError("Could not load picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(surface, resourcePath);
    // Only successes are remembered, so a failed picture is tried again on the next request.
    if (t) loaded[resourcePath] = t;
    return t;
}

std::shared_ptr<Texture> SdlResources::LoadSvgTexture(const std::string& resourcePath, int width, int height) {
    // Checked before anything else, since RasteriseSvg relies on its callers for the size.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        LogError("Refusing to rasterise " + ForLog(resourcePath) + " at " + std::to_string(width) + "x" +
                 std::to_string(height));
        return nullptr;
    }
    const std::string file = PathOf(resourcePath);
    if (file.empty()) return nullptr;
    const std::string key = SvgKey(resourcePath, width, height);
    if (auto it = loaded.find(key); it != loaded.end())
        if (auto t = it->second.lock()) return t;
    // This may wait for a job still running. Null means not started or failed, and the second
    // attempt below then reports the reason.
    SDL_Surface* surface = prepared.Take(key);
    if (!surface) surface = RasteriseSvg(resourcePath, width, height);
    if (!surface) return nullptr;
    auto t = FromSurface(surface, resourcePath);
    if (t) loaded[key] = t;
    return t;
}

// Touches neither the cache nor the renderer: it yields only pixels, and LoadSvgTexture turns them
// into a texture.
SDL_Surface* SdlResources::RasteriseSvg(const std::string& resourcePath, int width, int height) const {
    const std::string file = PathOf(resourcePath);
    if (file.empty()) return nullptr;
    ReadFailure failure;
    const auto text = ReadWhole(file, &failure);
    if (!text) {
        LogError((failure == ReadFailure::Open ? "Could not open picture " : "Could not read picture ") + file);
        return nullptr;
    }
    // A large picture (the sky, the title's art on a big screen) on several cores at once.
    SDL_Surface* surface = RasteriseSvgText(*text, width, height, SvgThreads());
    if (!surface) LogError("Could not rasterise " + file + ": " + IMG_GetError());
    return surface;
}

std::optional<std::string> SdlResources::LoadText(const std::string& resourcePath) {
    const std::string file = PathOf(resourcePath);
    if (file.empty()) return std::nullopt;
    std::error_code ec;
    // A missing file or a directory ends here without a log line. This also covers the usual case
    // of no late files list.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    ReadFailure failure;
    auto content = ReadWhole(file, &failure);
    if (failure == ReadFailure::Read) LogError("Could not read " + file);
    return content;
}

}  // namespace vexla::sdl
