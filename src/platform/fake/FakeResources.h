#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Drawables.h"
#include "platform/IResources.h"
#include "platform/Math.h"

namespace vexla {

class FakeResources : public IResources {
public:
    // Texture sizes by resource path; unknown paths load as nothing unless
    // anyTextureSize is set.
    std::map<std::string, Vec2> textureSizes;
    Vec2 anyTextureSize{0, 0};
    std::map<std::string, std::string> texts;
    // When set, texts not in the map are read from this folder (e.g. the real assets).
    std::string fallbackDirectory;

    std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath) override;
    std::shared_ptr<Texture> LoadSvgTexture(const std::string& resourcePath, int width, int height) override;
    std::optional<std::string> LoadText(const std::string& resourcePath) override;
    std::string PathOf(const std::string& resourcePath) const override;
};

}  // namespace vexla
