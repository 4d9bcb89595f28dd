#pragma once
// Texture handles that know whether their renderer still lives.
#include <memory>

#include "platform/Drawables.h"

struct SDL_Renderer;
struct SDL_Texture;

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
    bool opaque = false;  // every pixel fully opaque: it may be copied without blending
};
std::shared_ptr<void> MakeTextureHandle(SDL_Texture* texture, const std::shared_ptr<RendererLife>& life,
                                        bool opaque = false);
// Whether the game texture's pixels are all fully opaque (known for pictures loaded here).
bool IsOpaque(const Texture& texture);
// The SDL texture of a game texture if it was made by this renderer and is still valid.
SDL_Texture* TextureOf(const Texture& texture, const RendererLife& life);

}  // namespace vexla::sdl
