// Pictures, SVGs and text files from the assets folder.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SvgBands.h"

namespace vexla::sdl {

std::shared_ptr<void> MakeTextureHandle(SDL_Texture* texture, const std::shared_ptr<RendererLife>& life, bool opaque) {
    auto* ref = new TextureRef{texture, life, opaque};
    return std::shared_ptr<void>(static_cast<void*>(ref), [](void* p) {
        auto* r = static_cast<TextureRef*>(p);
        if (auto alive = r->life.lock(); alive && alive->renderer) SDL_DestroyTexture(r->texture);
        delete r;
    });
}

SDL_Texture* TextureOf(const Texture& texture, const RendererLife& life) {
    if (!texture.handle) return nullptr;
    const auto* ref = static_cast<const TextureRef*>(texture.handle.get());
    const auto alive = ref->life.lock();
    return alive.get() == &life && life.renderer ? ref->texture : nullptr;
}

bool IsOpaque(const Texture& texture) {
    return texture.handle && static_cast<const TextureRef*>(texture.handle.get())->opaque;
}

bool IsOpaque(const SDL_Surface& surface) {
    const Uint32 alpha = surface.format->Amask;
    if (alpha == 0) return true;
    if (surface.format->BytesPerPixel != 4) return false;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] & alpha) != alpha) return false;
    }
    return true;
}

SdlResources::SdlResources(std::string assetsDir_, std::shared_ptr<RendererLife> life_)
    : assetsDir(std::move(assetsDir_)), life(std::move(life_)) {}

std::string SdlResources::PathOf(const std::string& resourcePath) const {
    if (!IsSafeResourcePath(resourcePath)) {
        LogError("Refusing resource path outside the assets folder: \"" + ForLog(resourcePath) + "\"");
        return {};
    }
    return JoinPath(assetsDir, resourcePath);
}

std::shared_ptr<Texture> SdlResources::FromSurface(SDL_Surface* surface, const std::string& resourcePath) {
    // Forget pictures nobody holds any more, now and then.
    if (loaded.size() > 512)
        for (auto it = loaded.begin(); it != loaded.end();) it = it->second.expired() ? loaded.erase(it) : std::next(it);
    if (!life || !life->renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(life->renderer, surface);
    const int w = surface->w, h = surface->h;
    const bool opaque = IsOpaque(*surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        LogError("Could not make a texture of " + resourcePath + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto t = std::make_shared<Texture>();
    t->path = resourcePath;
    t->width = w;
    t->height = h;
    t->handle = MakeTextureHandle(tex, life, opaque);
    return t;
}

std::shared_ptr<Texture> SdlResources::LoadTexture(const std::string& resourcePath) {
    const std::string file = PathOf(resourcePath);
    if (file.empty()) return nullptr;
    if (auto it = loaded.find(resourcePath); it != loaded.end())
        if (auto t = it->second.lock()) return t;
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        LogError("Could not load picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(surface, resourcePath);
    if (t) loaded[resourcePath] = t;
    return t;
}

std::shared_ptr<Texture> SdlResources::LoadSvgTexture(const std::string& resourcePath, int width, int height) {
    constexpr int kMaxSide = 8192;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        LogError("Refusing to rasterise " + ForLog(resourcePath) + " at " + std::to_string(width) + "x" +
                 std::to_string(height));
        return nullptr;
    }
    const std::string file = PathOf(resourcePath);
    if (file.empty()) return nullptr;
    const std::string key = resourcePath + "@" + std::to_string(width) + "x" + std::to_string(height);
    if (auto it = loaded.find(key); it != loaded.end())
        if (auto t = it->second.lock()) return t;
    SDL_Surface* surface = RasteriseSvg(resourcePath, width, height);
    if (!surface) return nullptr;
    auto t = FromSurface(surface, resourcePath);
    if (t) loaded[key] = t;
    return t;
}

SDL_Surface* SdlResources::RasteriseSvg(const std::string& resourcePath, int width, int height) const {
    const std::string file = PathOf(resourcePath);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError("Could not open picture " + file);
        return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        LogError("Could not read picture " + file);
        return nullptr;
    }
    // A large picture (the sky, the title's art on a big screen) on several cores at once.
    SDL_Surface* surface = RasteriseSvgText(text, width, height, SvgThreads());
    if (!surface) LogError("Could not rasterise " + file + ": " + IMG_GetError());
    return surface;
}

std::optional<std::string> SdlResources::LoadText(const std::string& resourcePath) {
    const std::string file = PathOf(resourcePath);
    if (file.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        LogError("Could not read " + file);
        return std::nullopt;
    }
    return content;
}

}  // namespace vexla::sdl
