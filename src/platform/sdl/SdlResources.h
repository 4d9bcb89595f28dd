#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/Drawables.h"
#include "platform/IResources.h"
#include "platform/sdl/RendererLife.h"

struct SDL_Surface;

namespace vexla::sdl {

// Whether every pixel of the surface is fully opaque (false for a format it cannot tell).
bool IsOpaque(const SDL_Surface& surface);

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

    // The SVG rasterised to fit the box, as a new surface the caller frees; nullptr (with an
    // error line) when it cannot be read. The size is not checked here.
    SDL_Surface* RasteriseSvg(const std::string& resourcePath, int width, int height) const;

    const std::string& AssetsDir() const { return assetsDir; }

private:
    std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& resourcePath);

    std::string assetsDir;
    std::shared_ptr<RendererLife> life;
    // Pictures still in use are shared rather than loaded again.
    std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
};

}  // namespace vexla::sdl
