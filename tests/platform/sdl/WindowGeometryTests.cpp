// The window's place between runs: the saved line, fitting it onto the displays there are,
// the file, and the SDL machine opening, tracking, saving and F11.
#include "platform/sdl/WindowGeometry.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlServices.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "SdlTestSupport.h"

using namespace vexla;
using namespace vexla::sdl;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WindowGeometry, SavedLineRoundTripsAndDamagedLinesAreRefused) {
    for (const WindowGeometry& g : {WindowGeometry{{10, 20, 540, 960}}, WindowGeometry{{-1900, 0, 800, 600}, true},
                                    WindowGeometry{{0, 0, 1920, 1080}, true, true}}) {
        const std::string line = FormatWindowGeometry(g);
        EXPECT_EQ(ParseWindowGeometry(line), g) << line;
    }
    EXPECT_EQ(FormatWindowGeometry({{1, 2, 300, 400}, false, true}), "1 2 300 400 fullscreen\n");
    EXPECT_EQ(ParseWindowGeometry("5 6 300 400 fullscreen maximized"), (WindowGeometry{{5, 6, 300, 400}, true, true}));

    for (const char* bad : {"", "\n", "garbage", "1 2 300", "1 2 300 400 500", "1 2 300 400 tiny", "a 2 300 400",
                            "1 2 300.5 400", "1 2 0 400", "1 2 300 -400", "1 2 100 400" /* below the smallest */,
                            "1 2 99999 400", "1 2 300 400 fullscreen fullscreen", "99999999 2 300 400",
                            "1 2 300 400\n5 6 300 400", "1\t2 300 400", "1 2 300 400x"})
        EXPECT_EQ(ParseWindowGeometry(bad), std::nullopt) << '"' << bad << '"';
}

struct PlaceCase {
    const char* what;
    ScreenRect saved;
    std::vector<ScreenRect> displays;
    ScreenRect placed;
};

TEST(WindowGeometry, PlacedOntoADisplayItShowsOnElseCentredOnThePrimary) {
    const ScreenRect laptop{0, 0, 1366, 768}, right{1366, 0, 1920, 1080};
    const std::vector<PlaceCase> cases = {
        {"wholly on the display: kept", {100, 50, 540, 700}, {laptop}, {100, 50, 540, 700}},
        {"on the second display: kept", {2000, 100, 540, 960}, {laptop, right}, {2000, 100, 540, 960}},
        {"partly off the edge: moved in", {1200, 600, 540, 700}, {laptop}, {826, 68, 540, 700}},
        {"above the top: moved down", {100, -40, 540, 700}, {laptop}, {100, 0, 540, 700}},
        {"taller than the display: shrunk", {100, 0, 540, 960}, {laptop}, {100, 0, 540, 768}},
        {"on a monitor since unplugged: centred on the primary", {2000, 100, 540, 700}, {laptop}, {413, 34, 540, 700}},
        {"only a sliver shows: centred", {1340, 100, 540, 700}, {laptop}, {413, 34, 540, 700}},
        {"far away: centred", {-50000, 90000, 540, 700}, {right, laptop}, {2056, 190, 540, 700}},
        {"across two displays: onto the one it covers most", {1200, 100, 600, 600}, {laptop, right}, {1366, 100, 600, 600}},
        {"the other way", {1000, 100, 600, 600}, {laptop, right}, {766, 100, 600, 600}},
        {"no display known: as saved", {-5000, 0, 540, 700}, {}, {-5000, 0, 540, 700}},
    };
    for (const auto& c : cases) {
        const WindowGeometry placed = PlaceWindow({c.saved, true, false}, c.displays);
        EXPECT_EQ(placed.normal, c.placed) << c.what << ": " << FormatWindowGeometry(placed);
        EXPECT_TRUE(placed.maximized) << c.what;  // the state is kept
    }
}

TEST(WindowGeometry, FileIsReplacedWholeAndAMissingOrDamagedOneIsIgnored) {
    vexla::testing::TempDir dir;
    const std::string file = dir / "window-geometry";
    LogCapture log;
    EXPECT_EQ(LoadWindowGeometry(file), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());  // no file yet is no news

    ASSERT_TRUE(SaveWindowGeometry(file, {{3, 4, 500, 600}, false, true}));
    EXPECT_EQ(LoadWindowGeometry(file), (WindowGeometry{{3, 4, 500, 600}, false, true}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);  // no temporary left

    std::ofstream(file, std::ios::binary) << std::string(5000, '7');
    EXPECT_EQ(LoadWindowGeometry(file), std::nullopt);
    EXPECT_TRUE(log.Contains("is damaged")) << ::testing::PrintToString(log.Lines());

    EXPECT_FALSE(SaveWindowGeometry(dir / "no-such-folder/window-geometry", {{0, 0, 500, 600}}));
    EXPECT_TRUE(log.Contains("Could not save the window size"));
}

// The SDL machine on the dummy video driver (one 1024 × 768 display).
class SdlWindowStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    std::unique_ptr<SdlPlatform> Make(bool restore = true, Vec2 size = {300, 400},
                                      std::vector<std::string> screenPictures = {}) {
        SdlOptions o;
        o.screenPictures = std::move(screenPictures);
        o.headless = true;
        o.size = size;
        o.dataDir = data.path;
        o.assetsDir = data.path;
        o.audio = false;
        o.windowGeometryFile = file;
        o.restoreWindow = restore;
        std::string error;
        auto p = SdlPlatform::Create(o, std::make_unique<SqlitePreferenceStore>(data / "prefs.sqlite3"), &error);
        EXPECT_TRUE(p) << error;
        return p;
    }
    vexla::testing::TempDir data;
    std::string file = data / "window-geometry";
};

TEST_F(SdlWindowStateTest, WindowOpensWhereItWasAndIsSavedOnClose) {
    Make().reset();
    // First run: the asked-for size, saved when the machine goes.
    auto first = ParseWindowGeometry(ReadAll(file));
    ASSERT_TRUE(first) << ReadAll(file);
    EXPECT_EQ(first->normal.w, 300);
    EXPECT_EQ(first->normal.h, 400);

    ASSERT_TRUE(SaveWindowGeometry(file, {{40, 30, 500, 600}}));
    {
        auto p = Make();
        EXPECT_EQ(p->Screen().PixelSize(), (Vec2{500, 600}));
        p->Resize(520, 610);  // as the user drags the corner
        p->PumpEvents();
    }
    EXPECT_EQ(ParseWindowGeometry(ReadAll(file)), (WindowGeometry{{40, 30, 520, 610}}));

    // Off every screen: brought onto the display.
    ASSERT_TRUE(SaveWindowGeometry(file, {{5000, 5000, 500, 600}}));
    Make().reset();
    const auto back = ParseWindowGeometry(ReadAll(file));
    ASSERT_TRUE(back);
    EXPECT_LE(back->normal.x + back->normal.w, 1024);
    EXPECT_LE(back->normal.y + back->normal.h, 768);

    // A size given on the command line wins over the remembered one.
    auto p = Make(false, {320, 480});
    EXPECT_EQ(p->Screen().PixelSize(), (Vec2{320, 480}));
}

// A window system may say nothing of where a window nobody moved is (SDL then reports 0, 0):
// the first run's centred window was saved at 0 0 and opened in the corner next time. Until
// the window system reports a place, the window is where it was opened; once it reports one
// (the user moved the window), that place is kept.
TEST_F(SdlWindowStateTest, APlaceNobodyReportedIsWhereTheWindowOpened) {
    {
        auto p = Make();
        SDL_SetWindowPosition(p->Window(), 0, 0);  // what SDL says of it, with no event
        p->PumpEvents();
    }
    const auto first = ParseWindowGeometry(ReadAll(file));
    ASSERT_TRUE(first) << ReadAll(file);
    SDL_Rect display{};
    {
        auto p = Make();  // SDL's video is up while the machine lives
        ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    }
    EXPECT_EQ(first->normal, (ScreenRect{display.x + (display.w - 300) / 2, display.y + (display.h - 400) / 2, 300, 400}))
        << "the centred place it opened at";

    {
        auto p = Make();
        SDL_SetWindowPosition(p->Window(), 100, 50);
        SDL_Event moved{};
        moved.type = SDL_WINDOWEVENT;
        moved.window.event = SDL_WINDOWEVENT_MOVED;
        moved.window.windowID = SDL_GetWindowID(p->Window());
        moved.window.data1 = 100;
        moved.window.data2 = 50;
        ASSERT_EQ(SDL_PushEvent(&moved), 1);
        p->PumpEvents();
    }
    EXPECT_EQ(ParseWindowGeometry(ReadAll(file)), (WindowGeometry{{100, 50, 300, 400}}));
}

// The pictures that cover the first frame are rasterised while SDL starts, at the size the
// window will open at: the remembered one, or the one asked for. Asked for at that size, the
// picture made beforehand is used; at another, it is made then. A path leaving the assets
// folder is not read.
TEST_F(SdlWindowStateTest, ScreenPicturesAreMadeBeforehandAtTheSizeTheWindowOpensAt) {
    struct Case {
        bool restore;
        Vec2 asked;
        int w, h;
    };
    const Case cases[] = {{true, {300, 400}, 500, 600}, {false, {320, 480}, 320, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restore ? "restored" : "size given");
        ASSERT_TRUE(SaveWindowGeometry(file, {{40, 30, 500, 600}}));
        // Large enough to be drawn in bands.
        std::ofstream(data / "sky.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="60" )"
                                           R"(viewBox="0 0 50 60"><rect width="50" height="60" fill="#3080f0"/></svg>)";
        auto p = Make(c.restore, c.asked, {"sky.svg", "../outside.svg"});
        ASSERT_TRUE(p);
        auto& resources = dynamic_cast<SdlResources&>(p->Resources());
        EXPECT_EQ(p->Screen().PixelSize(), (Vec2{static_cast<float>(c.w), static_cast<float>(c.h)}));
        EXPECT_TRUE(resources.Prepared("sky.svg", c.w, c.h));
        EXPECT_FALSE(resources.Prepared("../outside.svg", c.w, c.h));
        const auto made = resources.LoadSvgTexture("sky.svg", c.w, c.h);
        ASSERT_TRUE(made);
        EXPECT_FALSE(resources.Prepared("sky.svg", c.w, c.h));  // taken
        // The picture keeps its proportions inside the box.
        EXPECT_EQ(made->width, std::min(c.w, c.h * 5 / 6));
        const auto half = resources.LoadSvgTexture("sky.svg", c.w / 2, c.h / 2);
        ASSERT_TRUE(half);
        EXPECT_EQ(half->width, std::min(c.w, c.h * 5 / 6) / 2);
    }
}

TEST_F(SdlWindowStateTest, F11SwitchesFullScreenAndTheStateIsRemembered) {
    {
        auto p = Make();
        ASSERT_FALSE(p->FullScreen());
        synthetic::Key("F11");
        p->PumpEvents();
        EXPECT_TRUE(p->FullScreen());
        EXPECT_FALSE(p->Input().KeyPressed("F11"));  // the game does not see it
        synthetic::Key("F11", true);  // a held key does not flicker
        p->PumpEvents();
        EXPECT_TRUE(p->FullScreen());
    }
    const auto saved = ParseWindowGeometry(ReadAll(file));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_EQ(saved->normal.w, 300);  // the window's own size, for leaving full screen
    {
        auto p = Make();
        EXPECT_TRUE(p->FullScreen());
        synthetic::Key("F11");
        p->PumpEvents();
        EXPECT_FALSE(p->FullScreen());
    }
    EXPECT_FALSE(ParseWindowGeometry(ReadAll(file))->fullscreen);
}

}  // namespace
