// The SDL machine run headless: drawing checked on screenshots, resources, text metrics,
// input from SDL events, the keyboard, sound, the browser, the device id and the store.
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "SdlTestSupport.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlServices.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace fs = std::filesystem;
using namespace vexla;

namespace {

using vexla::testing::TempDir;

void WriteFile(const std::string& file, const std::string& content) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

std::string Svg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body +
           "</svg>";
}

// A 16-bit mono PCM WAV file of a tone.
std::string Wav(int rate, float seconds, float amplitude = 8000) {
    const auto samples = static_cast<uint32_t>(static_cast<float>(rate) * seconds);
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff); };
    out += "RIFF";
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(static_cast<float>(i) * 0.1f))));
    return out;
}

struct Rgb {
    int r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

::testing::AssertionResult Near(const RgbaImage& image, int x, int y, Rgb want, int tolerance = 4) {
    const auto p = image.At(x, y);
    if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(p.r) << "," << int(p.g) << ","
                                         << int(p.b) << ", expected " << want.r << "," << want.g << "," << want.b;
}

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Run straight from the shell, the tests still need no display or sound card.
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        WriteFile(assets / "white.svg", Svg(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/>"));
        WriteFile(assets / "halves.svg", Svg(100, 100,
                                             "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
                                             "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#00ff00\"/>"));
    }

    SdlOptions Options(Vec2 size = {200, 200}) const {
        SdlOptions o;
        o.headless = true;
        o.size = size;
        o.dataDir = data.path;
        o.assetsDir = assets.path;
        o.seed = 7;
        return o;
    }

    std::unique_ptr<SdlPlatform> Make(const SdlOptions& o) {
        std::string error;
        // The programs keep their values in the SQLite store of the data folder.
        auto p = SdlPlatform::Create(o, std::make_unique<SqlitePreferenceStore>((fs::path(o.dataDir) / "prefs.sqlite3").string()),
                                     &error);
        EXPECT_TRUE(p) << error;
        return p;
    }

    // A scene whose camera shows 100 pixels per unit on a 200-pixel-high screen.
    static Camera* AddCamera(Scene& scene, Colour background = {0, 0, 1, 1}) {
        Node* node = scene.CreateNode("camera");
        node->localPosition = {0, 0, -10};
        auto* camera = node->AddComponent<Camera>();
        camera->orthographicSize = 1;
        camera->backgroundColour = background;
        scene.SetMainCamera(camera);
        return camera;
    }

    static SpriteDrawable* AddSprite(Scene& scene, const std::shared_ptr<Sprite>& sprite, Vec3 position, Colour tint,
                                     Node* parent = nullptr) {
        Node* node = scene.CreateNode("sprite", parent);
        node->localPosition = position;
        auto* d = node->AddComponent<SpriteDrawable>();
        d->sprite = sprite;
        d->tint = tint;
        return d;
    }

    RgbaImage Shot(SdlPlatform& p, Scene& scene) {
        p.Render(DrawList::Build(scene));
        const std::string file = data / "shot.png";
        EXPECT_TRUE(p.Screenshots().SaveScreenshot(file));
        auto image = ReadImageFile(file);
        EXPECT_TRUE(image.has_value());
        return image.value_or(RgbaImage{});
    }

    TempDir data, assets;
};

// ---- Drawing ---------------------------------------------------------------------------------

TEST_F(SdlPlatformTest, SpritesAreTintedAndDrawnInDepthOrder) {
    auto p = Make(Options());
    Scene scene(*p);
    AddCamera(scene);
    auto white = MakeSprite(p->Resources().LoadTexture("white.svg"), 100);
    ASSERT_TRUE(white);
    // Green comes first in the tree but has the smaller z, so it is in front of red.
    AddSprite(scene, white, {0.5f, 0.5f, 1}, {0, 1, 0, 1});
    AddSprite(scene, white, {0, 0, 5}, {1, 0, 0, 1});
    // Same z as red and later in the tree: drawn over red.
    AddSprite(scene, white, {-0.5f, -0.5f, 5}, {1, 1, 0, 1});
    // Nothing of these is drawn: an inactive node, a hidden drawable, the child of an
    // inactive node, a destroyed node.
    AddSprite(scene, white, {0.5f, -0.5f, 0}, {1, 0, 1, 1})->GetNode().SetActive(false);
    AddSprite(scene, white, {0.5f, -0.5f, 0}, {1, 0, 1, 1})->visible = false;
    Node* off = scene.CreateNode("off");
    off->SetActive(false);
    AddSprite(scene, white, {0.5f, -0.5f, 0}, {1, 0, 1, 1}, off);
    scene.Destroy(&AddSprite(scene, white, {0.5f, -0.5f, 0}, {1, 0, 1, 1})->GetNode());

    const RgbaImage image = Shot(*p, scene);
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 200);
    EXPECT_TRUE(Near(image, 125, 75, kGreen));    // green over red
    EXPECT_TRUE(Near(image, 75, 75, kRed));       // red alone
    EXPECT_TRUE(Near(image, 175, 25, kGreen));    // green alone
    EXPECT_TRUE(Near(image, 75, 125, kYellow));   // yellow over red (same z, later)
    EXPECT_TRUE(Near(image, 25, 175, kYellow));   // yellow alone
    EXPECT_TRUE(Near(image, 175, 175, kBlue));    // only hidden sprites here
    EXPECT_TRUE(Near(image, 25, 25, kBlue));      // background
    EXPECT_TRUE(Near(image, 195, 105, kBlue));
}

// The renderer itself takes nothing without a number for its place, nor coordinates far
// beyond any screen (whose arithmetic overflows in SDL), whatever list it is handed: those
// are not drawn, the rest is. (Run under UBSan this caught a signed overflow before.)
TEST_F(SdlPlatformTest, ThePlaceOfADrawableMustBeANumberOnAScreen) {
    auto p = Make(Options());
    Scene scene(*p);
    AddCamera(scene);
    auto white = MakeSprite(p->Resources().LoadTexture("white.svg"), 100);
    ASSERT_TRUE(white);
    AddSprite(scene, white, {0, 0, 1}, {1, 0, 0, 1});
    DrawList list = DrawList::Build(scene);
    ASSERT_EQ(list.items.size(), 1u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vec3 position : {Vec3{nan, 0, 0}, Vec3{0, nan, 0}, Vec3{3e38f, 0, 0}, Vec3{0, -1e30f, 0}}) {
        DrawItem odd = list.items.front();
        odd.position = position;
        list.items.push_back(odd);
    }
    DrawItem huge = list.items.front();
    huge.scale = {1e30f, 1e30f, 1};
    list.items.push_back(huge);
    DrawItem turned = list.items.front();
    turned.rotation = nan;
    list.items.push_back(turned);
    for (int frame = 0; frame < 2; ++frame) p->Render(list);  // a whole frame, then a partial one
    const std::string file = data / "odd.png";
    ASSERT_TRUE(p->Screenshots().SaveScreenshot(file));
    const auto image = ReadImageFile(file);
    ASSERT_TRUE(image);
    EXPECT_TRUE(Near(*image, 100, 100, kRed)) << "the sound sprite is drawn";
    EXPECT_TRUE(Near(*image, 5, 5, kBlue)) << "nothing else covers the screen";
}

TEST_F(SdlPlatformTest, TranslucentTintBlendsWithWhatIsBehind) {
    auto p = Make(Options());
    Scene scene(*p);
    AddCamera(scene, {0, 0, 0, 1});
    auto white = MakeSprite(p->Resources().LoadTexture("white.svg"), 100);
    SpriteDrawable* sprite = AddSprite(scene, white, {0, 0, 0}, {1, 1, 1, 0.5f});
    // An opaque picture is copied without blending, but never when its tint is translucent:
    // at its own size, and scaled (the second frame draws it from its copy at that size).
    for (float scale : {1.0f, 1.5f}) {
        sprite->GetNode().localScale = {scale, scale, 1};
        for (const char* frame : {"first frame", "steady frame"}) {
            SCOPED_TRACE(std::string(frame) + " at scale " + std::to_string(scale));
            const RgbaImage image = Shot(*p, scene);
            EXPECT_TRUE(Near(image, 100, 100, {128, 128, 128}, 3));
            EXPECT_TRUE(Near(image, 10, 10, {0, 0, 0}, 0));
        }
    }
    sprite->tint = Colour::White();
    for (int frame = 0; frame < 2; ++frame) EXPECT_TRUE(Near(Shot(*p, scene), 100, 100, {255, 255, 255}, 0));
}

TEST_F(SdlPlatformTest, FramesDrawnAgainInPartLeaveNoTrace) {
    auto p = Make(Options());
    Scene scene(*p);
    AddCamera(scene);
    auto white = MakeSprite(p->Resources().LoadTexture("white.svg"), 100);
    // A red square that stays, a half-transparent white one that moves over it and away,
    // a green one that turns. Each frame only draws again where something changed.
    AddSprite(scene, white, {-0.5f, 0.5f, 2}, {1, 0, 0, 1})->GetNode().localScale = {0.5f, 0.5f, 1};
    Node& ghost = AddSprite(scene, white, {-0.5f, 0.5f, 1}, {1, 1, 1, 0.5f})->GetNode();
    ghost.localScale = {0.3f, 0.3f, 1};
    Node& spinner = AddSprite(scene, white, {0.5f, -0.5f, 1}, {0, 1, 0, 1})->GetNode();
    spinner.localScale = {0.4f, 0.4f, 1};
    const Rgb pink{255, 128, 128};
    for (int frame = 0; frame < 3; ++frame) {
        const RgbaImage image = Shot(*p, scene);
        EXPECT_TRUE(Near(image, 50, 50, pink, 3)) << "frame " << frame << ": white over red, blended once";
    }
    ghost.localPosition = {0.5f, 0.5f, 1};
    spinner.localRotation = 45;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame) + " after the move");
        const RgbaImage image = Shot(*p, scene);
        EXPECT_TRUE(Near(image, 50, 50, kRed, 0)) << "the red square alone again";
        EXPECT_TRUE(Near(image, 150, 50, {128, 128, 255}, 3)) << "white over the blue sky";
        EXPECT_TRUE(Near(image, 150, 150, kGreen, 0));
        // The turned square's corner was here; turned by 45 degrees it no longer is.
        EXPECT_TRUE(Near(image, 133, 133, kBlue, 0));
        EXPECT_TRUE(Near(image, 150, 125, kGreen, 0)) << "its tip now";
    }
}

// What the window shows, as 0xRRGGBB for each pixel.
std::vector<uint32_t> WindowPixels(SdlPlatform& p) {
    SDL_Surface* shown = SDL_GetWindowSurface(p.Window());
    std::vector<uint32_t> out;
    if (!shown) return out;
    out.resize(static_cast<size_t>(shown->w) * static_cast<size_t>(shown->h));
    SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels, shown->pitch, SDL_PIXELFORMAT_RGB888,
                      out.data(), shown->w * 4);
    for (auto& v : out) v &= 0xFFFFFF;
    return out;
}
std::vector<uint32_t> FramePixels(const RgbaImage& image) {
    std::vector<uint32_t> out;
    for (const auto& px : image.pixels) out.push_back(uint32_t{px.r} << 16 | uint32_t{px.g} << 8 | px.b);
    return out;
}

// Sprites and a text that enter, move, fade, turn, pulse and leave over many frames: each
// frame drawn again only where it changed must read back as the same frame drawn whole.
TEST_F(SdlPlatformTest, PartialFramesMatchWholeFrames) {
    for (const Vec2 size : {Vec2{200, 200}, Vec2{320, 180}}) {
        SCOPED_TRACE("screen " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        TempDir wholeData;
        SdlOptions wholeOptions = Options(size);
        wholeOptions.dataDir = wholeData.path;
        wholeOptions.wholeFrames = true;
        auto partial = Make(Options(size)), whole = Make(wholeOptions);
        ASSERT_TRUE(partial && whole);
        struct World {
            Scene scene;
            SpriteDrawable *mover, *fader, *turner, *pulser, *late = nullptr;
            TextDrawable* text;
            std::shared_ptr<Sprite> white, halves;
            explicit World(SdlPlatform& p) : scene(p) {
                AddCamera(scene, {0.2f, 0.4f, 0.8f, 1});
                white = MakeSprite(p.Resources().LoadTexture("white.svg"), 100);
                halves = MakeSprite(p.Resources().LoadTexture("halves.svg"), 100);
                // A backdrop larger than the screen, as the game's sky is.
                AddSprite(scene, halves, {0, 0, 9}, Colour::White())->GetNode().localScale = {4, 2.5f, 1};
                AddSprite(scene, white, {0.2f, 0.3f, 8}, {0.9f, 0.9f, 0.2f, 1})->GetNode().localScale = {0.6f, 0.4f, 1};
                mover = AddSprite(scene, white, {-0.8f, 0.5f, 2}, {1, 1, 1, 0.5f});
                fader = AddSprite(scene, halves, {0.5f, 0.5f, 3}, {1, 1, 1, 1});
                turner = AddSprite(scene, halves, {0.4f, -0.4f, 1}, {1, 1, 0, 0.8f});
                // Part of a picture: its copies at each size are scaled on the renderer.
                pulser = AddSprite(scene, MakeSprite(halves->texture, Rect{25, 0, 50, 100}, 100), {-0.5f, -0.5f, 1},
                                   Colour::White());
                // A thin veil in front of them: blended twice wherever it is drawn again
                // beyond what changed.
                AddSprite(scene, white, {0, 0, 0.5f}, {1, 1, 1, 0.2f})->GetNode().localScale = {1.8f, 1.8f, 1};
                Node* node = scene.CreateNode("text");
                node->localPosition = {0, 0.1f, 0};
                text = node->AddComponent<TextDrawable>();
                text->fontSize = 30;
                text->colour = {1, 1, 1, 1};
            }
            void Step(int frame) {
                mover->GetNode().localPosition.x = -0.8f + 0.07f * static_cast<float>(frame);
                mover->GetNode().localScale = {0.3f, 0.3f, 1};
                fader->tint.a = std::max(0.0f, 1.0f - 0.06f * static_cast<float>(frame));
                fader->GetNode().localScale = {0.5f, 0.5f, 1};
                turner->GetNode().localRotation = 7.5f * static_cast<float>(frame);
                turner->GetNode().localScale = {0.6f, 0.6f, 1};
                // Holds its size for a few frames, then grows: stretched, then from its copy.
                const float pulse = 0.3f + 0.05f * static_cast<float>((frame / 3) % 4);
                pulser->GetNode().localScale = {pulse, pulse, 1};
                text->text = frame < 10 ? "7 x 8" : "56";
                if (frame == 6) {
                    late = AddSprite(scene, white, {0.7f, -0.7f, 0}, {1, 0, 1, 0.3f});
                    late->GetNode().localScale = {0.4f, 0.4f, 1};
                }
                if (late) late->GetNode().localPosition.y = -0.7f + 0.04f * static_cast<float>(frame - 6);
                if (frame == 16) scene.Destroy(&mover->GetNode());
            }
        };
        World a(*partial), b(*whole);
        for (int frame = 0; frame < 24; ++frame) {
            // Some frames are drawn again unchanged, as an idle loop would.
            if (frame % 5 != 4) {
                a.Step(frame);
                b.Step(frame);
            }
            // Resized and back, the window has a new surface that must take the whole frame.
            if (frame == 12) {
                partial->Resize(static_cast<int>(size.x) + 10, static_cast<int>(size.y));
                partial->Resize(static_cast<int>(size.x), static_cast<int>(size.y));
            }
            const RgbaImage got = Shot(*partial, a.scene), want = Shot(*whole, b.scene);
            ASSERT_EQ(got.width, want.width);
            ASSERT_EQ(got.height, want.height);
            // The window got the frame too, though only what changed was copied to it.
            EXPECT_EQ(WindowPixels(*partial), FramePixels(got)) << "frame " << frame;
            int differing = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < got.height; ++y)
                for (int x = 0; x < got.width; ++x) {
                    const auto g = got.At(x, y), w = want.At(x, y);
                    if (std::abs(g.r - w.r) > 2 || std::abs(g.g - w.g) > 2 || std::abs(g.b - w.b) > 2) {
                        if (differing++ == 0) firstX = x, firstY = y;
                    }
                }
            EXPECT_EQ(differing, 0) << "frame " << frame << ": first at (" << firstX << ", " << firstY << ")";
        }
    }
}

// A picture first drawn stretched at a new size asks for a frame drawn again from its copy
// once the size holds, when that copy looks any sharper: rasterised again from its SVG at its
// own proportions, or turned here. Only scaled to other proportions (a creeping timer meter),
// the copy is the same stretch, and no frame is drawn for it.
TEST_F(SdlPlatformTest, AStretchedPictureAsksForASharperFrameOnlyWhenItsCopyIsSharper) {
    struct Case {
        Vec2 scale;
        float rotation;
        bool sharper;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 0, true},    // its own proportions: rasterised again
        {{0.6f, 0.25f}, 0, false},  // squeezed: the same pixels either way
        {{0.6f, 0.25f}, 30, true},  // turned on the CPU from its copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale.x) + " x " + std::to_string(c.scale.y) + " turned " + std::to_string(c.rotation));
        auto p = Make(Options());
        Scene scene(*p);
        AddCamera(scene);
        auto white = MakeSprite(p->Resources().LoadTexture("white.svg"), 100);
        ASSERT_TRUE(white);
        Node& node = AddSprite(scene, white, {0, 0, 1}, Colour::White())->GetNode();
        node.localScale = {c.scale.x, c.scale.y, 1};
        node.localRotation = c.rotation;
        p->TakeRedrawRequest();  // the first frame's
        p->Render(DrawList::Build(scene));
        std::this_thread::sleep_for(std::chrono::duration<double>(sdl::SdlRenderer::kSteadySeconds * 1.5));
        EXPECT_EQ(p->TakeRedrawRequest(), c.sharper);
    }
}

TEST_F(SdlPlatformTest, RotationIsCounterClockwiseAndNegativeScaleMirrors) {
    auto p = Make(Options());
    Scene scene(*p);
    AddCamera(scene);
    // Left half red, right half green.
    auto halves = MakeSprite(p->Resources().LoadTexture("halves.svg"), 100);
    ASSERT_TRUE(halves);
    Node& node = AddSprite(scene, halves, {0, 0, 0}, Colour::White())->GetNode();

    struct Case {
        float rotation;
        Vec3 scale;
        const Rgb* left;  // nullptr: the sample lies on the seam
        const Rgb* right;
        const Rgb* top;
        const Rgb* bottom;
    };
    const Case cases[] = {
        {0, {1, 1, 1}, &kRed, &kGreen, nullptr, nullptr},
        {0, {-1, 1, 1}, &kGreen, &kRed, nullptr, nullptr},
        {180, {1, 1, 1}, &kGreen, &kRed, nullptr, nullptr},
        // A quarter turn counter-clockwise takes the left half to the bottom.
        {90, {1, 1, 1}, nullptr, nullptr, &kGreen, &kRed},
        {-90, {1, 1, 1}, nullptr, nullptr, &kRed, &kGreen},
        {90, {-1, 1, 1}, nullptr, nullptr, &kRed, &kGreen},
        {0, {1, -1, 1}, &kRed, &kGreen, nullptr, nullptr},
        {0, {1.5f, 1.5f, 1}, &kRed, &kGreen, nullptr, nullptr},
        {30, {1.5f, 1.2f, 1}, &kRed, &kGreen, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " scale " + std::to_string(c.scale.x) + "," +
                     std::to_string(c.scale.y));
        node.localRotation = c.rotation;
        node.localScale = c.scale;
        // The first frame at a new size or angle is drawn by SDL; the next ones from a copy
        // at the shown size, turned by the game's own code. Both must agree.
        for (const char* frame : {"first frame", "steady frame"}) {
            SCOPED_TRACE(frame);
            const RgbaImage image = Shot(*p, scene);
            if (c.left) {
                EXPECT_TRUE(Near(image, 70, 100, *c.left));
            }
            if (c.right) {
                EXPECT_TRUE(Near(image, 130, 100, *c.right));
            }
            if (c.top) {
                EXPECT_TRUE(Near(image, 100, 70, *c.top));
            }
            if (c.bottom) {
                EXPECT_TRUE(Near(image, 100, 130, *c.bottom));
            }
            EXPECT_TRUE(Near(image, 100, 185, kBlue));  // outside the sprite
        }
    }
}

// A sticker PNG keeps black in its clear pixels, as most do. Shown larger (smoothed) and
// turned (on the CPU), its white disc over a white screen stays white to its rim: no dark,
// hairy edge from the black mixed in.
TEST_F(SdlPlatformTest, APictureShownLargerOrTurnedKeepsItsEdgeColour) {
    {
        SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(disc);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
                // Opaque inside, a soft edge a pixel wide, clear black outside.
                const double a = std::clamp(28.5 - d, 0.0, 1.0);
                auto* px = static_cast<uint8_t*>(disc->pixels) + y * disc->pitch + x * 4;
                const auto v = static_cast<uint8_t>(a > 0 ? 255 : 0);
                px[0] = px[1] = px[2] = v;
                px[3] = static_cast<uint8_t>(std::lround(a * 255));
            }
        ASSERT_EQ(IMG_SavePNG(disc, (assets / "disc.png").c_str()), 0);
        SDL_FreeSurface(disc);
    }
    auto p = Make(Options());
    Scene scene(*p);
    AddCamera(scene, Colour::White());
    auto disc = MakeSprite(p->Resources().LoadTexture("disc.png"), 64);
    ASSERT_TRUE(disc);
    Node& node = AddSprite(scene, disc, {0, 0, 0}, Colour::White())->GetNode();
    for (const float rotation : {0.0f, 30.0f}) {
        SCOPED_TRACE("turned " + std::to_string(rotation));
        node.localScale = {2.7f, 2.7f, 1};
        node.localRotation = rotation;
        // The first frame stretches it, the next ones draw it from its copy at that size.
        for (const char* frame : {"first frame", "steady frame"}) {
            SCOPED_TRACE(frame);
            const RgbaImage image = Shot(*p, scene);
            int darkest = 255;
            for (const auto& px : image.pixels) darkest = std::min({darkest, int(px.r), int(px.g), int(px.b)});
            EXPECT_GE(darkest, 250) << "a dark rim round the disc";
        }
    }
}

TEST_F(SdlPlatformTest, SpriteRectAndPivotPlaceThePicture) {
    auto p = Make(Options());
    Scene scene(*p);
    AddCamera(scene);
    // The right (green) half of the picture, pivot at its bottom-left corner.
    auto green = MakeSprite(p->Resources().LoadTexture("halves.svg"), Rect{50, 0, 50, 100}, 100, {0, 0});
    AddSprite(scene, green, {0, 0, 0}, Colour::White());
    const RgbaImage image = Shot(*p, scene);
    // World x 0..0.5, y 0..1 → pixels x 100..150, rows 0..100.
    EXPECT_TRUE(Near(image, 105, 5, kGreen));
    EXPECT_TRUE(Near(image, 145, 95, kGreen));
    EXPECT_TRUE(Near(image, 155, 50, kBlue));
    EXPECT_TRUE(Near(image, 95, 50, kBlue));
    EXPECT_TRUE(Near(image, 125, 105, kBlue));
}

TEST_F(SdlPlatformTest, TextIsDrawnInsideItsMeasuredBounds) {
    auto p = Make(Options());
    Scene scene(*p);
    Camera* camera = AddCamera(scene);
    Node* node = scene.CreateNode("text");
    node->localPosition = {0, 0.3f, 0};
    auto* text = node->AddComponent<TextDrawable>();
    text->text = "HH";
    text->fontSize = 48;
    text->colour = {1, 1, 0, 1};
    const RgbaImage image = Shot(*p, scene);

    // The world bounds in image pixels (rows from the top).
    const Rect bounds = text->WorldBounds();
    const Vec2 lo = camera->WorldToScreen({bounds.x, bounds.y}), hi = camera->WorldToScreen({bounds.x + bounds.w, bounds.y + bounds.h});
    const int x0 = static_cast<int>(lo.x), x1 = static_cast<int>(hi.x);
    const int y0 = 200 - static_cast<int>(hi.y), y1 = 200 - static_cast<int>(lo.y);
    ASSERT_GT(x1 - x0, 20);
    ASSERT_GT(y1 - y0, 30);
    int inside = 0, solid = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const auto px = image.At(x, y);
            const bool lit = px.r > 100;
            const bool within = x >= x0 - 2 && x <= x1 + 2 && y >= y0 - 2 && y <= y1 + 2;
            if (lit && within) ++inside;
            if (lit && !within) ++outside;
            if (within && px.r > 250 && px.g > 250 && px.b < 5) ++solid;
        }
    EXPECT_GT(inside, 150);  // two H strokes of a 48-pixel font
    EXPECT_GT(solid, 50);    // the glyphs' insides have the text colour
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlPlatformTest, ScreenshotFailsClearly) {
    auto p = Make(Options());
    Scene scene(*p);
    AddCamera(scene);
    LogCapture log;
    EXPECT_FALSE(p->Screenshots().SaveScreenshot(data / "early.png"));  // nothing drawn yet
    EXPECT_TRUE(log.Contains("no frame"));
    p->Render(DrawList::Build(scene));
    EXPECT_FALSE(p->Screenshots().SaveScreenshot(data / "no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("Could not save screenshot"));
    EXPECT_FALSE(fs::exists(data / "early.png"));
}

TEST_F(SdlPlatformTest, NoCameraDrawsBlack) {
    auto p = Make(Options());
    Scene scene(*p);
    const RgbaImage image = Shot(*p, scene);
    EXPECT_TRUE(Near(image, 100, 100, {0, 0, 0}, 0));
}

// ---- Screen ----------------------------------------------------------------------------------

TEST_F(SdlPlatformTest, ResizeChangesTheScreenAndTheFrame) {
    auto p = Make(Options({540, 960}));
    EXPECT_EQ(p->Screen().PixelSize(), Vec2(540, 960));
    Scene scene(*p);
    AddCamera(scene);
    p->Resize(300, 150);
    EXPECT_EQ(p->Screen().PixelSize(), Vec2(300, 150));
    EXPECT_EQ(p->Screen().SafeArea(), (Rect{0, 0, 300, 150}));
    const RgbaImage image = Shot(*p, scene);
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 150);
    LogCapture log;
    p->Resize(0, 100);
    EXPECT_EQ(p->Screen().PixelSize(), Vec2(300, 150));
    EXPECT_TRUE(log.Contains("Cannot resize"));
}

TEST_F(SdlPlatformTest, DpiSafeAreaAndFrameRate) {
    {
        LogCapture log;
        auto p = Make(Options());
        EXPECT_EQ(p->Screen().Dpi(), 160);  // the dummy display reports none
        EXPECT_EQ(log.Count("no dpi"), 1u);
        EXPECT_EQ(p->TargetFrameRate(), 60);
        p->Screen().SetTargetFrameRate(30);
        EXPECT_EQ(p->TargetFrameRate(), 30);
        p->Screen().SetTargetFrameRate(0);  // ignored
        EXPECT_EQ(p->TargetFrameRate(), 30);
    }
    auto o = Options();
    o.dpi = 326;
    o.safeArea = Rect{0, 20, 200, 160};
    auto p = Make(o);
    EXPECT_EQ(p->Screen().Dpi(), 326);
    EXPECT_EQ(p->Screen().SafeArea(), (Rect{0, 20, 200, 160}));
    p->SetSafeArea(Rect{10, 10, 50, 50});
    EXPECT_EQ(p->Screen().SafeArea(), (Rect{10, 10, 50, 50}));
    p->SetSafeArea(std::nullopt);
    EXPECT_EQ(p->Screen().SafeArea(), (Rect{0, 0, 200, 200}));
}

// ---- Resources -------------------------------------------------------------------------------

TEST_F(SdlPlatformTest, LoadsPicturesAndTexts) {
    WriteFile(assets / "data/info.json", "{\"a\": 1}");
    fs::create_directories(assets / "folder.json");
    auto p = Make(Options());
    auto& res = p->Resources();

    auto svg = res.LoadTexture("white.svg");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->width, 100);
    EXPECT_EQ(svg->height, 100);
    EXPECT_EQ(svg->path, "white.svg");
    EXPECT_EQ(res.LoadTexture("white.svg"), svg);  // shared while in use
    auto sized = res.LoadSvgTexture("white.svg", 37, 37);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width, 37);
    EXPECT_EQ(sized->height, 37);
    // A box of another shape keeps the picture's proportions, fitted inside.
    auto fitted = res.LoadSvgTexture("white.svg", 50, 20);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->width, 20);
    EXPECT_EQ(fitted->height, 20);

    // A PNG: a screenshot of this very machine.
    Scene scene(*p);
    AddCamera(scene);
    p->Render(DrawList::Build(scene));
    ASSERT_TRUE(p->Screenshots().SaveScreenshot(assets / "shot.png"));
    auto png = res.LoadTexture("shot.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 200);

    EXPECT_EQ(res.LoadText("data/info.json"), "{\"a\": 1}");
    EXPECT_EQ(res.PathOf("data/info.json"), assets / "data/info.json");
    LogCapture log;
    EXPECT_FALSE(res.LoadText("missing.json").has_value());
    EXPECT_FALSE(res.LoadText("folder.json").has_value());
    EXPECT_FALSE(res.LoadTexture("missing.png"));
    EXPECT_TRUE(log.Contains("missing.png"));
    EXPECT_FALSE(res.LoadSvgTexture("white.svg", 0, 10));
}

// A PNG is measured by its header before it is decoded: one wider or taller than the cap
// on pictures (the same as an SVG's) is refused with a line saying why, without the
// gigabytes and seconds its decoding would take; one just at the cap loads.
TEST_F(SdlPlatformTest, APictureLargerThanTheCapIsRefusedBeforeDecoding) {
    const auto savePng = [this](const char* name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, 0xffffffffu);
        ASSERT_EQ(IMG_SavePNG(s, (assets / name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    };
    savePng("wide.png", sdl::kMaxPictureSide + 1, 1);
    savePng("edge.png", sdl::kMaxPictureSide, 1);
    // A sticker of 20000 × 20000: its header alone (decoding it whole would take 1.6 GB).
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 29);
    huge += std::string(4, '\0');  // the chunk's CRC; the pixels never come
    WriteFile(assets / "huge.png", huge);
    auto p = Make(Options());
    auto& res = p->Resources();

    EXPECT_EQ(sdl::PngSize((assets / "huge.png")), (std::pair<long, long>{20000, 20000}));
    LogCapture log;
    EXPECT_FALSE(res.LoadTexture("huge.png"));
    EXPECT_EQ(log.Count("Refusing to load picture " + (assets / "huge.png") +
                        ": 20000x20000 is larger than 8192 pixels a side"),
              1u);
    EXPECT_FALSE(res.LoadTexture("wide.png"));
    EXPECT_TRUE(log.Contains("wide.png: 8193x1 is larger than 8192 pixels a side"));
    const auto edge = res.LoadTexture("edge.png");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->width, sdl::kMaxPictureSide);
    EXPECT_FALSE(sdl::PngSize((assets / "white.svg"))) << "not a PNG";
}

// A build that delivers some files after the start lists them: what asks for one before it
// has come gets a picture of the listed size that draws nothing, or a silent clip, and both
// get the file once it is there; an unlisted missing file is still missing.
TEST_F(SdlPlatformTest, LateFilesReachWhatAskedForThemBefore) {
    WriteFile(assets / sdl::SdlResources::kLateFilesList,
              "late/red.svg\t100\t100\nlate/tone.wav\nlate/unsized.svg\nlate/broken.png\t10\t10\n");
    auto p = Make(Options());
    auto& res = dynamic_cast<sdl::SdlResources&>(p->Resources());
    auto& audio = dynamic_cast<sdl::SdlAudio&>(p->Audio());
    p->OpenSound();
    ASSERT_TRUE(audio.Audible());

    auto early = res.LoadTexture("late/red.svg");
    ASSERT_TRUE(early);
    EXPECT_EQ(early->width, 100);
    EXPECT_EQ(early->height, 100);
    EXPECT_FALSE(early->handle);
    EXPECT_EQ(res.LoadTexture("late/red.svg"), early);
    auto clip = audio.LoadClip("late/tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(audio.Play(*clip, 1, 1), 0);
    {
        LogCapture log;
        // Without a size a picture cannot be laid out ahead: missing, as before.
        EXPECT_FALSE(res.LoadTexture("late/unsized.svg"));
        EXPECT_FALSE(res.LoadTexture("late/unlisted.svg"));
        EXPECT_FALSE(audio.LoadClip("late/unlisted"));
    }

    Scene scene(*p);
    AddCamera(scene);
    AddSprite(scene, MakeSprite(early, 100), {0, 0, 0}, {1, 1, 1, 1});
    p->PumpEvents();
    EXPECT_TRUE(Near(Shot(*p, scene), 100, 100, kBlue));
    p->TakeRedrawRequest();
    p->PumpEvents();
    EXPECT_FALSE(p->TakeRedrawRequest()) << "nothing came, nothing to draw again";

    WriteFile(assets / "late/red.svg", Svg(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"));
    WriteFile(assets / "late/tone.wav", Wav(22050, 0.5f));
    EXPECT_FALSE(res.IsLate("late/red.svg"));
    p->PumpEvents();
    EXPECT_TRUE(early->handle);
    // Nothing else on screen changed, yet the frame must be drawn again to show it.
    EXPECT_TRUE(p->TakeRedrawRequest()) << "a picture that came is not drawn until something else moves";
    EXPECT_TRUE(Near(Shot(*p, scene), 100, 100, kRed));
    EXPECT_NEAR(clip->length, 0.5f, 0.01f);
    EXPECT_EQ(audio.LoadClip("late/tone"), clip);
    EXPECT_GT(audio.Play(*clip, 1, 1), 0);

    // A late file that comes damaged is missing from then on, not an empty picture for good.
    auto broken = res.LoadTexture("late/broken.png");
    ASSERT_TRUE(broken);
    WriteFile(assets / "late/broken.png", "not a picture");
    LogCapture log;
    p->PumpEvents();
    EXPECT_FALSE(broken->handle);
    EXPECT_TRUE(log.Contains("Could not load picture"));
    EXPECT_FALSE(res.LoadTexture("late/broken.png"));
}

TEST_F(SdlPlatformTest, RefusesResourcePathsOutsideTheAssets) {
    WriteFile(data / "secret.txt", "secret");
    auto p = Make(Options());
    auto& res = p->Resources();
    const std::string escape = "../" + fs::path(data.path).filename().string() + "/secret.txt";
    ASSERT_TRUE(fs::exists(assets / escape));  // the file is really there
    LogCapture log;
    EXPECT_FALSE(res.LoadText(escape).has_value());
    EXPECT_FALSE(res.LoadText(data / "secret.txt").has_value());
    EXPECT_FALSE(res.LoadTexture("../white.svg"));
    EXPECT_FALSE(res.LoadSvgTexture("sprites/../../white.svg", 10, 10));
    EXPECT_FALSE(p->Audio().LoadClip("../sound"));
    EXPECT_EQ(res.PathOf("/etc/passwd"), "");
    EXPECT_GE(log.Count("Refusing resource path"), 5u);
}

// A spoken sentence cut short (a copy or download that broke off) plays only its start:
// the log says so, naming the file; a whole file says nothing.
TEST_F(SdlPlatformTest, ASoundFileCutShortIsNamedInTheLog) {
    std::ifstream in(std::string(VEXLA_TEST_ASSETS) + "/chant/7x8equals56.ogg", std::ios::binary);
    const std::string ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(ogg.size(), 1000u);
    const std::string wav = Wav(22050, 0.5f);
    const size_t lastPage = ogg.rfind("OggS");
    EXPECT_EQ(sdl::CutShortReason(ogg), "");
    EXPECT_EQ(sdl::CutShortReason(wav), "");
    EXPECT_EQ(sdl::CutShortReason(ogg.substr(0, ogg.size() / 2)), "its last Ogg page is cut off");
    EXPECT_EQ(sdl::CutShortReason(ogg.substr(0, lastPage)), "its stream has no last page");
    EXPECT_EQ(sdl::CutShortReason(ogg.substr(0, lastPage + 10)), "its Ogg pages stop at byte " +
                                                                     std::to_string(lastPage) + " of " +
                                                                     std::to_string(lastPage + 10));
    EXPECT_EQ(sdl::CutShortReason(wav.substr(0, wav.size() - 100)), "it holds fewer samples than its header says");

    WriteFile(assets / "chant/7x8equals56.ogg", ogg.substr(0, ogg.size() * 2 / 3));
    WriteFile(assets / "chant/6x7equals42.ogg", ogg);
    auto p = Make(Options());
    p->OpenSound();
    LogCapture log;
    EXPECT_TRUE(p->Audio().LoadClip("chant/7x8equals56"));
    EXPECT_TRUE(p->Audio().LoadClip("chant/6x7equals42"));
    EXPECT_EQ(log.Count("is cut short"), 1u);
    EXPECT_TRUE(log.Contains("Sound " + (assets / "chant/7x8equals56.ogg") + " is cut short (its last Ogg page is cut "
                             "off): only what is there plays"));
}

// ---- Text metrics ------------------------------------------------------------------------------

TEST_F(SdlPlatformTest, MeasuresTextWithRealMetricsOnce) {
    auto p = Make(Options());
    auto& metrics = dynamic_cast<sdl::SdlTextMetrics&>(p->Text());
    const Vec2 one = metrics.Measure("", 48, "Hello");
    const Vec2 two = metrics.Measure("", 48, "Hello\nHi");
    EXPECT_GT(one.x, 48);
    EXPECT_GT(one.y, 40);
    EXPECT_LT(one.y, 100);
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_FLOAT_EQ(two.x, one.x);  // the widest line
    EXPECT_GT(metrics.Measure("", 48, "Hello, world").x, one.x);
    const Vec2 big = metrics.Measure("", 96, "Hello");
    EXPECT_NEAR(big.x, 2 * one.x, 4);
    EXPECT_NEAR(big.y, 2 * one.y, 3);

    const size_t taken = metrics.MeasurementsTaken();
    EXPECT_EQ(metrics.Measure("", 48, "Hello\nHi"), two);
    EXPECT_EQ(metrics.Measure("", 48, "Hello"), one);
    EXPECT_EQ(metrics.MeasurementsTaken(), taken);
    EXPECT_EQ(metrics.Measure("", 0, "Hello"), Vec2(0, 0));
}

TEST_F(SdlPlatformTest, UnknownFontFallsBackToTheDefault) {
    auto p = Make(Options());
    LogCapture log;
    const Vec2 fallback = p->Text().Measure("fonts/missing.ttf", 48, "Hello");
    EXPECT_EQ(fallback, p->Text().Measure("", 48, "Hello"));
    EXPECT_EQ(p->Text().Measure("fonts/missing.ttf", 30, "Other"), p->Text().Measure("", 30, "Other"));
    EXPECT_EQ(log.Count("fonts/missing.ttf"), 1u);
}

// A damaged bundled font gives way to the system's copy of the same font, never to a game
// without words.
TEST_F(SdlPlatformTest, ADamagedBundledFontFallsBackToTheSystemFont) {
    std::ifstream shipped(std::string(VEXLA_TEST_ASSETS) + "/fonts/Andika-Regular.ttf", std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    ASSERT_GT(real.size(), 10000u);
    const std::pair<const char*, std::string> damages[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"empty", ""},
        {"cut short", real.substr(0, 3000)},
        {"tables zeroed", real.substr(0, 400) + std::string(real.size() - 400, '\0')},
    };
    for (const auto& [name, bytes] : damages) {
        SCOPED_TRACE(name);
        WriteFile(assets / "fonts/Andika-Regular.ttf", bytes);
        LogCapture log;
        auto p = Make(Options());
        ASSERT_TRUE(p);
        const Vec2 size = p->Text().Measure("", 48, "Hello");
        EXPECT_EQ(log.Count("The bundled font"), 1u);
        EXPECT_EQ(log.Count("using estimated sizes"), 0u) << "no font was found to measure with";
        EXPECT_GT(size.x, 48);
        EXPECT_NE(size.y, 48.0f) << "an estimate, not real metrics";
    }
}

// ---- Input -------------------------------------------------------------------------------------

TEST_F(SdlPlatformTest, MouseAndFingersBecomeTouchesTakenOnce) {
    auto p = Make(Options());
    using Phase = TouchEvent::Phase;
    sdl::synthetic::MouseButton(true, 10, 20);
    sdl::synthetic::MouseButton(true, 50, 50, /*fromTouch=*/true);  // a finger's copy: ignored
    sdl::synthetic::MouseButton(true, 60, 60, false, /*leftButton=*/false);
    sdl::synthetic::MouseMotion(30, 40);
    sdl::synthetic::MouseMotion(90, 90, /*fromTouch=*/true);
    sdl::synthetic::Finger(Phase::Began, 77, 0.25f, 0.75f);
    sdl::synthetic::Finger(Phase::Began, 99, 0.5f, 0.5f);
    ASSERT_TRUE(p->PumpEvents());

    auto touches = p->Input().Touches();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].id, 0);
    EXPECT_EQ(touches[0].pixel, Vec2(30.5f, 159.5f));
    EXPECT_EQ(touches[1].id, 1);
    EXPECT_EQ(touches[1].pixel, Vec2(50, 50));
    EXPECT_EQ(touches[2].id, 2);

    auto events = p->Input().TakeTouchEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].phase, Phase::Began);
    EXPECT_EQ(events[0].id, 0);
    EXPECT_EQ(events[0].pixel, Vec2(10.5f, 179.5f));
    EXPECT_EQ(events[1].phase, Phase::Moved);
    EXPECT_EQ(events[1].pixel, Vec2(30.5f, 159.5f));
    EXPECT_EQ(events[2].id, 1);
    EXPECT_EQ(events[3].id, 2);
    EXPECT_TRUE(p->Input().TakeTouchEvents().empty());

    // A lifted finger frees its id for the next one.
    sdl::synthetic::Finger(Phase::Ended, 77, 0.3f, 0.7f);
    sdl::synthetic::Finger(Phase::Began, 55, 0.1f, 0.1f);
    sdl::synthetic::MouseButton(false, 30, 40);
    p->PumpEvents();
    events = p->Input().TakeTouchEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, Phase::Ended);
    EXPECT_EQ(events[0].id, 1);
    EXPECT_NEAR(events[0].pixel.x, 60, 1e-3);
    EXPECT_EQ(events[1].phase, Phase::Began);
    EXPECT_EQ(events[1].id, 1);
    EXPECT_EQ(events[2].phase, Phase::Ended);
    EXPECT_EQ(events[2].id, 0);
    touches = p->Input().Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].id, 2);
    EXPECT_EQ(touches[1].id, 1);

    sdl::synthetic::Quit();
    EXPECT_FALSE(p->PumpEvents());
}

TEST_F(SdlPlatformTest, OnlyRealFingersCountWheelAndRightButtonAreKeptApart) {
    auto p = Make(Options());
    using Phase = TouchEvent::Phase;
    sdl::synthetic::Finger(Phase::Began, 5, 0.5f, 0.5f, /*fromMouse=*/true);  // the mouse as a finger
    sdl::synthetic::Finger(Phase::Began, 6, 0.25f, 0.5f);
    sdl::synthetic::Finger(Phase::Began, 7, 0.75f, 0.5f);
    sdl::synthetic::MouseButton(true, 60, 60, false, /*leftButton=*/false);
    sdl::synthetic::MouseMotion(70, 80);
    sdl::synthetic::Wheel(0, 1, 10, 20);
    sdl::synthetic::Wheel(0, 2, 10, 20, /*flipped=*/true);
    ASSERT_TRUE(p->PumpEvents());

    auto touches = p->Input().Touches();
    ASSERT_EQ(touches.size(), 2u);  // two fingers; neither the mouse copy nor the right button
    EXPECT_EQ(touches[0].id, 1);
    EXPECT_EQ(touches[1].id, 2);
    ASSERT_TRUE(p->Input().RightDrag());
    EXPECT_EQ(*p->Input().RightDrag(), Vec2(70.5f, 119.5f));
    auto wheel = p->Input().Wheel();
    ASSERT_EQ(wheel.size(), 2u);
    EXPECT_EQ(wheel[0].scroll, Vec2(0, 1));
    EXPECT_EQ(wheel[0].pixel, Vec2(10.5f, 179.5f));
    EXPECT_EQ(wheel[1].scroll, Vec2(0, -2));  // "natural" scrolling turned back

    // The wheel counts for one frame; the right button until it is released.
    p->Input().EndFrame();
    EXPECT_TRUE(p->Input().Wheel().empty());
    sdl::synthetic::Finger(Phase::Ended, 5, 0.5f, 0.5f, true);
    sdl::synthetic::MouseButton(false, 70, 80, false, false);
    p->PumpEvents();
    EXPECT_FALSE(p->Input().RightDrag());
    EXPECT_EQ(p->Input().Touches().size(), 2u);
}

TEST_F(SdlPlatformTest, InjectedTouchesAndKeys) {
    auto p = Make(Options());
    using Phase = TouchEvent::Phase;
    p->InjectTouch({Phase::Began, 3, {10, 20}});
    p->InjectTouch({Phase::Moved, 3, {15, 25}});
    p->InjectTouch({Phase::Began, 4, {100, 100}});
    ASSERT_EQ(p->Input().Touches().size(), 2u);
    EXPECT_EQ(p->Input().Touches()[0].pixel, Vec2(15, 25));
    p->InjectTouch({Phase::Ended, 3, {16, 26}});
    ASSERT_EQ(p->Input().Touches().size(), 1u);
    EXPECT_EQ(p->Input().Touches()[0].id, 4);
    EXPECT_EQ(p->Input().TakeTouchEvents().size(), 4u);

    p->InjectKey("F12");
    sdl::synthetic::Key("S");
    sdl::synthetic::Key("Space", /*repeat=*/true);  // a held key counts once
    p->PumpEvents();
    EXPECT_TRUE(p->Input().KeyPressed("f12"));
    EXPECT_TRUE(p->Input().KeyPressed("S"));
    EXPECT_TRUE(p->Input().KeyPressed("s"));
    EXPECT_FALSE(p->Input().KeyPressed("Space"));
    p->Input().EndFrame();
    EXPECT_FALSE(p->Input().KeyPressed("F12"));
}

TEST_F(SdlPlatformTest, KeyboardEditsConfirmsAndCancels) {
    auto p = Make(Options());
    auto& kb = p->Keyboard();
    EXPECT_FALSE(kb.IsActive());

    kb.Open("ab", 4);
    EXPECT_TRUE(kb.IsActive());
    EXPECT_TRUE(kb.IsVisible());
    EXPECT_EQ(kb.Status(), KeyboardStatus::Visible);
    p->InjectText("cdef");  // within the limit
    EXPECT_EQ(kb.Text(), "abcd");
    p->InjectKey("Backspace");
    sdl::synthetic::Text("Z");
    sdl::synthetic::Key("S");  // the keyboard takes keys while open
    p->PumpEvents();
    EXPECT_EQ(kb.Text(), "abcZ");
    EXPECT_FALSE(p->Input().KeyPressed("S"));
    sdl::synthetic::Key("Return");
    p->PumpEvents();
    EXPECT_FALSE(kb.IsActive());
    EXPECT_FALSE(kb.IsVisible());
    EXPECT_EQ(kb.Status(), KeyboardStatus::Done);
    EXPECT_EQ(kb.Text(), "abcZ");
    EXPECT_FALSE(p->Input().KeyPressed("Return"));
    p->InjectText("more");  // closed: nothing typed
    sdl::synthetic::Text("x");
    p->PumpEvents();
    EXPECT_EQ(kb.Text(), "abcZ");

    kb.Open("", 2);
    p->InjectText("\xC3\x97\xC3\x97x");  // the limit counts characters, not bytes
    EXPECT_EQ(kb.Text(), "\xC3\x97\xC3\x97");
    p->InjectKey("Backspace");
    EXPECT_EQ(kb.Text(), "\xC3\x97");
    p->InjectKey("Escape");
    EXPECT_EQ(kb.Status(), KeyboardStatus::Canceled);
    EXPECT_FALSE(kb.IsActive());

    kb.Open("hello", 3);
    EXPECT_EQ(kb.Text(), "hel");
    kb.SetActive(false);
    EXPECT_EQ(kb.Status(), KeyboardStatus::LostFocus);
    EXPECT_FALSE(kb.IsVisible());
    kb.SetActive(true);
    EXPECT_TRUE(kb.IsActive());
    EXPECT_EQ(kb.Status(), KeyboardStatus::Visible);
    kb.SetCharacterLimit(2);
    EXPECT_EQ(kb.Text(), "he");
}

// ---- Sound ---------------------------------------------------------------------------------------

TEST_F(SdlPlatformTest, SoundsThatMeetAreMixedWithoutClipping) {
    // Three sounds at 0.8 of full scale at once, recorded by SDL's disk driver: added up
    // they would be 2.4 times full scale.
    const fs::path recording = data / "mix.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    WriteFile(assets / "sounds/loud.wav", Wav(44100, 0.3f, 0.8f * 32767));
    {
        auto p = Make(Options());
        auto& audio = dynamic_cast<sdl::SdlAudio&>(p->Audio());
        ASSERT_TRUE(audio.Audible());
        auto clip = audio.LoadClip("sounds/loud");
        ASSERT_TRUE(clip);
        for (int i = 0; i < 3; ++i) EXPECT_GT(audio.Play(*clip, 1, 1), 0);
        // The disk driver takes the mix as a sound card would, in real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(recording, std::ios::binary);
    std::vector<int16_t> samples;
    for (int16_t s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    ASSERT_GT(samples.size(), 44100u / 2) << "a quarter of a second of stereo at least";
    int peak = 0, atFullScale = 0;
    for (int16_t s : samples) {
        peak = std::max(peak, std::abs(int(s)));
        atFullScale += s >= 32767 || s <= -32767;
    }
    EXPECT_EQ(atFullScale, 0);
    EXPECT_GT(peak, int(0.8f * 32767)) << "loud all the same";
}

TEST_F(SdlPlatformTest, PlaysClipsWithVolumeAndPitch) {
    WriteFile(assets / "sounds/tone.wav", Wav(22050, 0.5f));
    auto p = Make(Options());
    auto& audio = dynamic_cast<sdl::SdlAudio&>(p->Audio());
    ASSERT_TRUE(audio.Audible());

    auto clip = audio.LoadClip("sounds/tone");  // the extension is found
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "sounds/tone");
    EXPECT_NEAR(clip->length, 0.5f, 0.01f);
    EXPECT_TRUE(audio.LoadClip("sounds/tone.wav"));
    LogCapture log;
    EXPECT_FALSE(audio.LoadClip("sounds/missing"));

    const int a = audio.Play(*clip, 0.5f, 1);
    const int b = audio.Play(*clip, 2.0f, 1.5f);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_FALSE(audio.IsPlaying(0));

    // Pitch by resampling: higher is shorter; copies are kept per pitch to 0.01.
    EXPECT_NEAR(audio.LengthAtPitch(*clip, 2), 0.25f, 0.01f);
    EXPECT_NEAR(audio.LengthAtPitch(*clip, 0.5f), 1.0f, 0.01f);
    EXPECT_NEAR(audio.LengthAtPitch(*clip, 1), 0.5f, 0.01f);
    EXPECT_EQ(audio.ChunkAtPitch(*clip, 1.5f), audio.ChunkAtPitch(*clip, 1.502f));
    EXPECT_NE(audio.ChunkAtPitch(*clip, 1.5f), audio.ChunkAtPitch(*clip, 1.0f));
    EXPECT_EQ(audio.ChunkAtPitch(*clip, -3), audio.ChunkAtPitch(*clip, 1.0f));  // nonsense pitch plays as is
}

TEST_F(SdlPlatformTest, DeferredDeviceLoadsEarlierClipsWhenItOpens) {
    WriteFile(assets / "sounds/tone.wav", Wav(22050, 0.5f));
    auto o = Options();
    o.deferSound = true;
    auto p = Make(o);
    auto& audio = dynamic_cast<sdl::SdlAudio&>(p->Audio());
    EXPECT_FALSE(audio.DeviceOpened());
    EXPECT_FALSE(audio.MixerOpen());

    // Before the device: a clip for a file that exists, silent for now; none for a missing one.
    auto early = audio.LoadClip("sounds/tone");
    ASSERT_TRUE(early);
    EXPECT_EQ(audio.LoadClip("sounds/tone"), early);
    EXPECT_FALSE(audio.LoadClip("sounds/missing"));
    EXPECT_EQ(audio.Play(*early, 1, 1), 0);
    early->name = "tone";  // callers may rename what they hold; the file is still found

    p->OpenSound();
    ASSERT_TRUE(audio.Audible());
    EXPECT_NEAR(early->length, 0.5f, 0.01f);
    const int id = audio.Play(*early, 1, 1.5f);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(audio.IsPlaying(id));
    EXPECT_NEAR(audio.LengthAtPitch(*early, 2), 0.25f, 0.01f);

    // Opening again changes nothing; clips asked for now load at once.
    p->OpenSound();
    EXPECT_TRUE(audio.IsPlaying(id));
    EXPECT_EQ(audio.LoadClip("sounds/tone"), early);
    WriteFile(assets / "sounds/late.wav", Wav(22050, 0.25f));
    auto late = audio.LoadClip("sounds/late");
    ASSERT_TRUE(late);
    EXPECT_NEAR(late->length, 0.25f, 0.01f);
}

TEST_F(SdlPlatformTest, DeferredWithoutSoundClipsStillGetTheirLengths) {
    WriteFile(assets / "tone.wav", Wav(22050, 0.5f));
    WriteFile(assets / "broken.wav", "not a sound");
    auto o = Options();
    o.audio = false;
    o.deferSound = true;
    auto p = Make(o);
    auto clip = p->Audio().LoadClip("tone");
    auto broken = p->Audio().LoadClip("broken");
    ASSERT_TRUE(clip);
    ASSERT_TRUE(broken);  // a damaged file is only found out when it is read
    LogCapture log;
    p->OpenSound();
    EXPECT_NEAR(clip->length, 0.5f, 0.01f);
    EXPECT_EQ(p->Audio().Play(*clip, 1, 1), 0);
    EXPECT_EQ(p->Audio().Play(*broken, 1, 1), 0);
    EXPECT_FALSE(broken->handle);
    EXPECT_TRUE(log.Contains("Could not load sound"));
    EXPECT_FALSE(p->Audio().LoadClip("broken"));  // asked for again: none, as without deferring
    EXPECT_EQ(p->Audio().LoadClip("tone"), clip);
}

TEST_F(SdlPlatformTest, WithoutSoundClipsLoadButNothingPlays) {
    WriteFile(assets / "tone.wav", Wav(22050, 0.5f));
    auto o = Options();
    o.audio = false;
    auto p = Make(o);
    auto clip = p->Audio().LoadClip("tone");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.5f, 0.01f);  // still known, for timing
    EXPECT_EQ(p->Audio().Play(*clip, 1, 1), 0);
    EXPECT_FALSE(p->Audio().IsPlaying(0));
}

// ---- Browser, device, store, random ----------------------------------------------------------------

// Sets PATH for one test and puts the old value back.
class PathVariable {
public:
    explicit PathVariable(const std::string& value) : previous(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", value.c_str(), 1);
    }
    ~PathVariable() { ::setenv("PATH", previous.c_str(), 1); }

private:
    std::string previous;
};

TEST_F(SdlPlatformTest, OpensOnlyWebAddressesAndOnlyWithAHandler) {
    auto p = Make(Options());
    LogCapture log;
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://example.org/$(reboot)'x'"})
        EXPECT_FALSE(p->Browser().OpenUrl(bad)) << bad;
    EXPECT_EQ(log.Count("Refusing to open"), 3u);

    TempDir bin;
    {
        PathVariable path(bin.path);  // no xdg-open anywhere
        EXPECT_FALSE(p->Browser().OpenUrl("https://example.org/privacy"));
        EXPECT_TRUE(log.Contains("no xdg-open"));
    }
    // A stand-in handler that writes down what it was asked to open.
    const std::string opened = bin / "opened.txt";
    const std::string handler = bin / "xdg-open";
    WriteFile(handler, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + opened + ".part\" && mv \"" + opened + ".part\" \"" +
                           opened + "\"\n");
    ::chmod(handler.c_str(), 0755);
    {
        PathVariable path(bin.path + ":/usr/bin:/bin");
        EXPECT_TRUE(p->Browser().OpenUrl("https://example.org/feedback?a=1&b=2"));
    }
    const auto handed = [&] {
        for (int i = 0; i < 300 && !fs::exists(opened); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(opened);
        std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(opened);
        return got;
    };
    EXPECT_EQ(handed(), "https://example.org/feedback?a=1&b=2");

    // The game's own pages open as file:// addresses of the assets folder.
    fs::create_directories(assets / "pages");
    WriteFile(assets / "pages/privacy.html", "<p>policy</p>");
    {
        PathVariable path(bin.path + ":/usr/bin:/bin");
        EXPECT_TRUE(p->Browser().OpenUrl("file:pages/privacy.html"));
        EXPECT_FALSE(p->Browser().OpenUrl("file:pages/../../etc/passwd"));
    }
    EXPECT_EQ(handed(), "file://" + fs::canonical(assets.path).string() + "/pages/privacy.html");
}

// xdg-open runs and ends in failure (no browser would start, or one refused to run as
// root): the opening is reported as failed a moment later, with the reason in the log. A
// handler that succeeds, or one still running once the watch is over, reports nothing.
TEST_F(SdlPlatformTest, AHandlerThatFailsAMomentLaterIsReportedWithItsReason) {
    auto p = Make(Options());
    auto& browser = static_cast<sdl::SdlBrowser&>(p->Browser());
    browser.watchFor = std::chrono::milliseconds(1500);
    TempDir bin;
    const std::string handler = bin / "xdg-open";
    PathVariable path(bin.path + ":/usr/bin:/bin");
    const auto failuresWithin = [&](std::chrono::milliseconds wait) {
        std::vector<std::string> all;
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            for (auto& f : browser.TakeLaunchFailures()) all.push_back(f);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return all;
    };
    const struct {
        const char* what;
        const char* script;
        size_t failures;
        const char* reason;
    } cases[] = {
        {"gives up", "#!/bin/sh\nexit 4\n", 1, "exit status 4: the browser it started failed"},
        {"finds nothing", "#!/bin/sh\nexit 3\n", 1, "exit status 3: no program to open it was found"},
        {"opens it", "#!/bin/sh\nexit 0\n", 0, ""},
        {"gives up after the watch", "#!/bin/sh\nsleep 2\nexit 4\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(handler, c.script);
        ::chmod(handler.c_str(), 0755);
        LogCapture log;
        EXPECT_TRUE(browser.OpenUrl("https://example.org/privacy"));
        const auto failures = failuresWithin(std::chrono::milliseconds(2600));
        ASSERT_EQ(failures.size(), c.failures);
        if (c.failures) {
            EXPECT_NE(failures[0].find(c.reason), std::string::npos) << failures[0];
            EXPECT_TRUE(log.Contains("Cannot open https://example.org/privacy: xdg-open gave up"));
            if (::geteuid() == 0) {
                EXPECT_NE(failures[0].find("root"), std::string::npos);
            }
        }
        EXPECT_TRUE(browser.TakeLaunchFailures().empty()) << "each failure is told once";
    }
}

TEST_F(SdlPlatformTest, WithoutBrowserLaunchesAddressesAreCheckedAndReportedNotOpened) {
    SdlOptions o = Options();
    o.openUrls = false;
    auto p = Make(o);
    fs::create_directories(assets / "pages");
    WriteFile(assets / "pages/feedback.html", "<p>feedback</p>");
    LogCapture log;
    EXPECT_FALSE(p->Browser().OpenUrl("file:pages/feedback.html"));
    EXPECT_TRUE(log.Contains("Not opening file://"));
    EXPECT_FALSE(p->Browser().OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("Refusing to open"));
}

TEST_F(SdlPlatformTest, DeviceIdIsKeptPerDataFolder) {
    std::string first;
    {
        auto p = Make(Options());
        first = p->Device().DeviceUniqueIdentifier();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(p->Device().AppVersion(), VEXLA_VERSION);
    }
    {
        auto p = Make(Options());
        EXPECT_EQ(p->Device().DeviceUniqueIdentifier(), first);
    }
    TempDir other;
    auto o = Options();
    o.dataDir = other.path;
    auto p = Make(o);
    EXPECT_NE(p->Device().DeviceUniqueIdentifier(), first);
}

TEST_F(SdlPlatformTest, PreferencesPersistInTheDataFolder) {
    {
        auto p = Make(Options());
        p->Prefs().SetString("name", "Ada");
        p->Prefs().SetInt("count", 3);
        p->Prefs().Commit();
    }
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite3"));
    auto p = Make(Options());
    EXPECT_EQ(p->Prefs().GetString("name", ""), "Ada");
    EXPECT_EQ(p->Prefs().GetInt("count", 0), 3);
}

TEST_F(SdlPlatformTest, RandomNumbersFollowTheSeed) {
    std::vector<int> first;
    {
        auto p = Make(Options());
        for (int i = 0; i < 20; ++i) first.push_back(p->Random().Range(0, 1000));
        EXPECT_EQ(p->Random().Range(5, 5), 5);
        const float v = p->Random().Value();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
    auto p = Make(Options());
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) again.push_back(p->Random().Range(0, 1000));
    EXPECT_EQ(again, first);
    for (int i = 0; i < 200; ++i) {
        const int r = p->Random().Range(-3, 3);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 3);
    }
}

}  // namespace

