/*
 * Rasterises SVG pictures into textures and makes sprites from them. Both loaders go through
 * LoadShared, whose map of weak pointers hands a texture out again while some owner still holds it
 * but keeps none alive itself. A failed load is logged and not stored, so the next request tries
 * again.
 */
#include "widgets/NineCellSprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "widgets/GridCellLayout.h"

namespace vexla {

namespace {
// Loaded textures by (resources, path, size), kept while something uses them.
using TextureKey = std::tuple<const IResources*, std::string, int, int>;
std::map<TextureKey, std::weak_ptr<Texture>>& LoadedTextures() {
    static std::map<TextureKey, std::weak_ptr<Texture>> loaded;
    return loaded;
}

std::shared_ptr<Texture> LoadShared(IResources& resources, const std::string& path, int width, int height) {
    auto& loaded = LoadedTextures();
    // Forget what nobody uses any more.
    for (auto it = loaded.begin(); it != loaded.end();) it = it->second.expired() ? loaded.erase(it) : std::next(it);
    // The size belongs to the key because the same picture at another size is a different
    // rasterisation.
    const TextureKey key{&resources, path, width, height};
    if (auto it = loaded.find(key); it != loaded.end())
        if (auto texture = it->second.lock()) return texture;
    auto texture = resources.LoadSvgTexture(path, width, height);
    if (texture) loaded[key] = texture;
    return texture;
}
}  // namespace

int NineCellPixelsForScreen(Platform& platform) {
    const Vec2 px = platform.Screen().PixelSize();
    const float shorter = std::min(px.x, px.y);
    // A shorter side of 1080 pixels gives ceil(129.6) = 130, which the next step rounds up to 132.
    const int cell = static_cast<int>(std::ceil(0.12f * shorter));
    // Multiples of 4 keep the number of distinct rasterisations small.
    return std::clamp((cell + 3) / 4 * 4, 16, 320);
}

SpriteCollection LoadNineCellSprites(Platform& platform, const std::string& svgPath, int cellPixels) {
    cellPixels = std::max(cellPixels, 1);
    SpriteCollection out;
    auto texture = LoadShared(platform.Resources(), svgPath, 3 * cellPixels, 3 * cellPixels);
    if (!texture) LogError("Could not load the box picture " + svgPath);
    const float c = static_cast<float>(cellPixels);
    for (size_t i = 0; i < kGridCellNames.size(); ++i) {
        const std::string name(kGridCellNames[i]);
        std::shared_ptr<Sprite> sprite;
        if (texture) {
            // Cells are numbered row by row: i = 5 ("mr") is column 2, row 1, so its rectangle
            // starts at (2c, c).
            const Rect rect{static_cast<float>(i % 3) * c, static_cast<float>(i / 3) * c, c, c};
            sprite = MakeSprite(texture, rect, c, GridCellPivot(name));
        }
        // Added even without a sprite, so the result has one listing for each cell name, in the
        // order of kGridCellNames.
        out.spriteListings.push_back({name, std::move(sprite)});
    }
    return out;
}

std::shared_ptr<Sprite> LoadSvgSprite(Platform& platform, const std::string& svgPath, int width, int height) {
    auto texture = LoadShared(platform.Resources(), svgPath, width, height);
    if (!texture) {
        LogError("Could not load sprite: " + svgPath);
        return nullptr;
    }
    return MakeSprite(std::move(texture));
}

}  // namespace vexla
