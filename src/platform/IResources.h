#pragma once
// Pictures and texts by resource path.
#include <memory>
#include <optional>
#include <string>

namespace vexla {

struct Texture;

class IResources {
public:
    virtual ~IResources() = default;
    // A picture (PNG, SVG, …) by resource path; nullptr if it cannot be loaded.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath) = 0;
    // An SVG rasterised at the given pixel size.
    virtual std::shared_ptr<Texture> LoadSvgTexture(const std::string& resourcePath, int width, int height) = 0;
    // A text resource (JSON etc.); nothing if it does not exist or cannot be read.
    virtual std::optional<std::string> LoadText(const std::string& resourcePath) = 0;
    // The file system path of a resource (for diagnostics and backends).
    virtual std::string PathOf(const std::string& resourcePath) const = 0;
};

}  // namespace vexla
