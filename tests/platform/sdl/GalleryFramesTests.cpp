// The real game in the headless driver, run twice on the same script with the same seed:
// once as the window draws (each frame drawn again only where it changed) and once with
// every frame drawn whole (--whole-frames). Through pack select, the gallery of a pack with
// empty, owned, multi-copy and shiny stickers as it slides in, a close-up moved in, turned
// by two fingers and sent back, and the way out, every screenshot of the first run must be
// the second run's, on every screen the menus are tested on. The pictures of the first run
// are kept in build/tests/gallery_frames/ for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace vexla {
namespace {

namespace fs = std::filesystem;

struct Screen {
    const char* name;
    const char* size;
    const char* dpi;
    const char* safeArea;  // nullptr: the whole screen
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name << " " << screen.size; }

const Screen kScreens[] = {
    {"window", "540x960", "160", nullptr},
    {"small_portrait", "360x640", "320", nullptr},
    {"small_landscape", "640x360", "320", nullptr},
    {"notch_portrait", "1080x2340", "420", "0,60,1080,2150"},
    {"notch_landscape", "2340x1080", "420", "130,0,2150,1080"},
    {"tablet_portrait", "1536x2048", "264", nullptr},
    {"tablet_landscape", "2048x1536", "264", nullptr},
};

// Screenshots at moments where much is drawn again in part: pages turning, stickers sliding
// in, a sticker growing, turning and shrinking, the gallery leaving.
const char* const kScript = R"(wait 3.2
tap startButton
wait 2.5
tap continueButton
wait 2.5
screenshot packs
tap rightArrow
wait 0.3
screenshot packs-turning
wait 1.2
tap leftArrow
wait 1.5
tap pack:animals
wait 1.45
screenshot gallery-opening-1
wait 0.05
screenshot gallery-opening-2
wait 0.3
screenshot gallery-opening-3
wait 2
screenshot gallery
tap sticker:animals:cat
wait 0.2
screenshot closeup-moving
wait 1.3
screenshot closeup
press2 -0.1 0 0.1 0
move2 -0.1 -0.03 0.1 0.03
move2 -0.12 -0.06 0.12 0.06
screenshot closeup-turning
release2
wait 0.3
screenshot closeup-turned
tap sticker:animals:cat
wait 0.2
screenshot closeup-returning
wait 1.2
screenshot gallery-again
tap backButton
wait 0.4
screenshot gallery-leaving
wait 2
screenshot packs-again
)";

const char* const kShots[] = {"packs", "packs-turning", "gallery-opening-1", "gallery-opening-2",
                              "gallery-opening-3", "gallery", "closeup-moving", "closeup",
                              "closeup-turning", "closeup-turned", "closeup-returning", "gallery-again",
                              "gallery-leaving", "packs-again"};

// A collection of Animal Friends with every kind of tile: three copies, a shiny one, single
// copies and stickers not owned yet.
void SeedCollection(const std::string& dataDir) {
    fs::create_directories(dataDir);
    SqlitePreferenceStore store((fs::path(dataDir) / "prefs.sqlite3").string());
    for (const auto& [sticker, value] :
         {std::pair{"cat", "3_0"}, {"dog", "1_1"}, {"hamster", "1_0"}, {"mouse", "2_0"}, {"hen", "1_0"}})
        store.SetString(std::string("stickercollector_animals_") + sticker, value);
    store.Commit();
}

// Runs the script on the screen; what the driver printed, when it failed.
std::string RunDriver(const Screen& screen, const std::string& work, const std::string& shots, bool whole) {
    const std::string data = work + (whole ? "/data-whole" : "/data-partial");
    SeedCollection(data);
    const std::string script = work + "/gallery.vxs";
    std::ofstream(script) << kScript;
    const std::string log = work + (whole ? "/whole.log" : "/partial.log");
    std::string command = std::string("SDL_VIDEODRIVER=dummy '") + VEXLA_HEADLESS + "' --size " + screen.size +
                          " --dpi " + screen.dpi + " --dt 0.05 --seed 7 --assets '" + VEXLA_TEST_ASSETS +
                          "' --data-dir '" + data + "' --script '" + script + "' --screenshots '" + shots + "'";
    if (screen.safeArea) command += std::string(" --safe-area ") + screen.safeArea;
    if (whole) command += " --whole-frames";
    command += " > '" + log + "' 2>&1";
    if (std::system(command.c_str()) == 0) return "";
    std::ifstream in(log);
    return "the run failed:\n" + std::string(std::istreambuf_iterator<char>(in), {});
}

class GalleryFrames : public ::testing::TestWithParam<Screen> {};

TEST_P(GalleryFrames, FramesDrawnAgainInPartAreTheFramesDrawnWhole) {
    const Screen& screen = GetParam();
    testing::TempDir work;
    const std::string kept = (fs::path(VEXLA_TEST_OUTPUT) / screen.name).string();
    fs::remove_all(kept);
    fs::create_directories(kept);
    const std::string reference = work / "whole";
    ASSERT_EQ(RunDriver(screen, work.path, kept, false), "");
    ASSERT_EQ(RunDriver(screen, work.path, reference, true), "");
    for (const char* shot : kShots) {
        SCOPED_TRACE(shot);
        const auto got = ReadImageFile(kept + "/" + shot + ".png");
        const auto want = ReadImageFile(reference + "/" + std::string(shot) + ".png");
        ASSERT_TRUE(got && want);
        ASSERT_EQ(got->width, want->width);
        ASSERT_EQ(got->height, want->height);
        int differing = 0, firstX = -1, firstY = -1, worst = 0;
        for (int y = 0; y < got->height; ++y)
            for (int x = 0; x < got->width; ++x) {
                const auto g = got->At(x, y), w = want->At(x, y);
                const int d = std::max({std::abs(g.r - w.r), std::abs(g.g - w.g), std::abs(g.b - w.b)});
                if (d <= 2) continue;
                if (differing++ == 0) firstX = x, firstY = y;
                worst = std::max(worst, d);
            }
        EXPECT_EQ(differing, 0) << "pixels differ from the frame drawn whole, by up to " << worst << ", the first at ("
                                << firstX << ", " << firstY << ") from the top left; whole frame: " << reference;
        if (differing) {
            // Kept beside the partial one for looking at (the temporary folder goes).
            fs::copy_file(reference + "/" + shot + ".png", kept + "/" + shot + "-whole.png",
                          fs::copy_options::overwrite_existing);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryFrames, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexla
