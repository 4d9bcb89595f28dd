// Every SVG under assets/sprites/ is drawn by the game's own SVG loader: it rasterises at a
// small and a large size, comes out at the picture's proportions and leaves some pixels on
// screen. A second check keeps out what the loader's rasteriser silently skips (text, <use>,
// filters, masks, clip paths, bounding-box gradients with unitless coordinates), so a
// picture never loses a part without anybody noticing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlResources.h"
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
        platform->Render(DrawList::Build(scene));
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

// The same picture asked for again at the same size is the same pixels: a rasteriser that
// reads memory it never wrote (as its dashed strokes do) draws something else every time,
// and a frame drawn again in part then no longer matches the rest of the screen.
TEST_F(ShippedSprites, EverySvgRasterisesToTheSamePixelsEveryTime) {
    for (const auto& path : SpriteSvgs()) {
        SCOPED_TRACE(path);
        const SvgSize declared = DeclaredSize(ReadAll(fs::path(AssetsDir()) / path));
        ASSERT_GT(declared.width, 0);
        // Sizes the gallery and the close-up ask for, the banded one (from 512 x 512) included.
        for (const int width : {119, 120, 460, 768}) {
            const int height = static_cast<int>(std::lround(width * declared.height / declared.width));
            std::vector<uint32_t> first;
            for (int round = 0; round < 6; ++round) {
                SDL_Surface* made = dynamic_cast<sdl::SdlResources&>(platform->Resources()).RasteriseSvg(path, width, height);
                ASSERT_TRUE(made) << width << "x" << height;
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(made);
                ASSERT_TRUE(argb);
                std::vector<uint32_t> pixels;
                for (int y = 0; y < argb->h; ++y) {
                    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
                    pixels.insert(pixels.end(), row, row + argb->w);
                }
                SDL_FreeSurface(argb);
                if (round == 0) {
                    first = std::move(pixels);
                    continue;
                }
                const auto differing = std::inner_product(first.begin(), first.end(), pixels.begin(), size_t{0},
                                                          std::plus<>(), std::not_equal_to<>());
                ASSERT_EQ(differing, 0u) << "rasterised again at " << width << "x" << height << " (time " << round + 1
                                         << "), " << differing << " pixels come out otherwise";
            }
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
        // Drawn, but its last dash from stale memory: a stray block, bar or stroke that
        // changes from one run to the next.
        {std::regex(R"(stroke-dasharray)"), "dashed strokes (draw each dash as a path of its own)"},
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
