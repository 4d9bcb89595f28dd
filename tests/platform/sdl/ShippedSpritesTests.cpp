// Every SVG under assets/sprites/ is drawn by the game's own SVG loader: it rasterises at a
// small and a large size, comes out at the picture's proportions and leaves some pixels on
// screen. A second check keeps out what the loader's rasteriser silently skips (text, <use>,
// filters, masks, clip paths, bounding-box gradients with unitless coordinates), so a
// picture never loses a part without anybody noticing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace vexla {
namespace {

namespace fs = std::filesystem;

std::string AssetsDir() {
    const char* assets = std::getenv("VEXLA_ASSETS");
    return assets ? assets : VEXLA_TEST_ASSETS;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Resource paths ("sprites/…/x.svg") of every SVG under assets/sprites/, sorted.
std::vector<std::string> SpriteSvgs() {
    const fs::path root = fs::path(AssetsDir());
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root / "sprites"))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            out.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// The width and height the <svg> element declares (0 when it declares none).
struct SvgSize {
    float width = 0, height = 0;
};
SvgSize DeclaredSize(const std::string& text) {
    std::smatch svg;
    if (!std::regex_search(text, svg, std::regex(R"(<svg\b[^>]*>)"))) return {};
    const std::string tag = svg.str();
    auto attribute = [&](const char* name) {
        std::smatch m;
        const std::regex re(std::string(R"(\s)") + name + R"(\s*=\s*"([0-9.]+)(px)?")");
        return std::regex_search(tag, m, re) ? std::stof(m[1].str()) : 0.0f;
    };
    return {attribute("width"), attribute("height")};
}

class ShippedSprites : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        SdlOptions options;
        options.headless = true;
        options.audio = false;
        options.size = {kScreen, kScreen};
        options.assetsDir = AssetsDir();
        options.dataDir = data.path;
        std::string error;
        platform = SdlPlatform::Create(
            options, std::make_unique<SqlitePreferenceStore>((std::filesystem::path(data.path) / "prefs.sqlite3").string()), &error);
        ASSERT_TRUE(platform) << error;
    }

    // Draws the texture 1:1 in the middle of a magenta screen; the number of pixels that
    // are not magenta afterwards.
    int PixelsDrawn(const std::shared_ptr<Texture>& texture) {
        Scene scene(*platform);
        Node* cameraNode = scene.CreateNode("camera");
        cameraNode->localPosition = {0, 0, -10};
        auto* camera = cameraNode->AddComponent<Camera>();
        camera->orthographicSize = kScreen / 200.0f;  // 100 pixels per unit
        camera->backgroundColour = {1, 0, 1, 1};
        scene.SetMainCamera(camera);
        auto* sprite = scene.CreateNode("sprite")->AddComponent<SpriteDrawable>();
        sprite->sprite = MakeSprite(texture, 100);
        platform->Render(scene);
        const std::string file = data / "shot.png";
        if (!platform->Screenshots().SaveScreenshot(file)) return -1;
        const auto image = ReadImageFile(file);
        if (!image) return -1;
        const RgbaImage::Pixel magenta{255, 0, 255, 255};
        return static_cast<int>(std::count_if(image->pixels.begin(), image->pixels.end(), [&](const auto& p) {
            return std::abs(p.r - magenta.r) + std::abs(p.g - magenta.g) + std::abs(p.b - magenta.b) > 6;
        }));
    }

    static constexpr int kScreen = 600;
    testing::TempDir data;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(ShippedSprites, EverySvgRasterisesVisiblyAtASmallAndALargeSize) {
    const auto svgs = SpriteSvgs();
    ASSERT_FALSE(svgs.empty());
    for (const auto& path : svgs) {
        SCOPED_TRACE(path);
        const SvgSize declared = DeclaredSize(ReadAll(fs::path(AssetsDir()) / path));
        ASSERT_GT(declared.width, 0) << "the <svg> element needs a width";
        ASSERT_GT(declared.height, 0) << "the <svg> element needs a height";
        for (const int longer : {24, 512}) {
            // Asked for in the picture's own proportions, as the game does.
            const float scale = static_cast<float>(longer) / std::max(declared.width, declared.height);
            const int w = std::max(1, static_cast<int>(std::lround(declared.width * scale)));
            const int h = std::max(1, static_cast<int>(std::lround(declared.height * scale)));
            auto texture = platform->Resources().LoadSvgTexture(path, w, h);
            ASSERT_TRUE(texture) << "does not load at " << w << "x" << h;
            // Fitted inside the box, touching it on one side (the other side may lose the
            // rounding of the shorter one).
            EXPECT_LE(texture->width, w + 1) << "at " << w << "x" << h;
            EXPECT_LE(texture->height, h + 1) << "at " << w << "x" << h;
            EXPECT_TRUE(std::abs(texture->width - w) <= 1 || std::abs(texture->height - h) <= 1)
                << "comes out " << texture->width << "x" << texture->height << " for " << w << "x" << h;
            EXPECT_GT(PixelsDrawn(texture), 0) << "fully transparent at " << w << "x" << h;
        }
    }
}

TEST_F(ShippedSprites, UseOnlyWhatTheRasteriserDraws) {
    // Elements and attributes the rasteriser ignores: the part would silently vanish.
    const std::vector<std::pair<std::regex, const char*>> skipped{
        {std::regex(R"(<text\b)"), "text (draw letters as paths)"},
        {std::regex(R"(<use\b)"), "<use> (repeat the shape)"},
        {std::regex(R"(<image\b)"), "embedded pictures"},
        {std::regex(R"(\bfilter\s*=|<filter\b)"), "filters"},
        {std::regex(R"(\bmask\s*=|<mask\b)"), "masks"},
        {std::regex(R"(\bclip-path\s*=|<clipPath\b)"), "clip paths"},
        {std::regex(R"(<style\b)"), "style sheets (use attributes)"},
    };
    // A gradient in bounding-box units with unitless coordinates is drawn as a flat colour.
    const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
    const std::regex userSpace(R"(gradientUnits\s*=\s*"userSpaceOnUse")");
    const std::regex unitlessCoordinate(R"(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)\s*=\s*"[-0-9.]+")");
    for (const auto& path : SpriteSvgs()) {
        SCOPED_TRACE(path);
        const std::string text = ReadAll(fs::path(AssetsDir()) / path);
        for (const auto& [re, what] : skipped) EXPECT_FALSE(std::regex_search(text, re)) << "uses " << what;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), gradient); it != std::sregex_iterator(); ++it) {
            const std::string tag = it->str();
            EXPECT_TRUE(std::regex_search(tag, userSpace) || !std::regex_search(tag, unitlessCoordinate))
                << "gradient in bounding-box units with unitless coordinates: " << tag;
        }
    }
}

}  // namespace
}  // namespace vexla
