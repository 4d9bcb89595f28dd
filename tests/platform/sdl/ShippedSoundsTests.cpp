// The shipped sounds decode on the SDL machine: every sound effect and every spoken
// sentence of Talk-and-Learn loads by its resource path (no extension, as the game asks
// for it) and lasts as long as a sound of its kind should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "fixtures/ScratchDir.h"

namespace vexla {
namespace {

TEST(ShippedSounds, EverySoundEffectAndSpokenSentenceLoads) {
    const char* assets = std::getenv("VEXLA_ASSETS");
    if (!assets) assets = VEXLA_TEST_ASSETS;
    const fixtures::ScratchDir scratch("vexla-shipped-sounds");
    const std::filesystem::path data = scratch.path;

    SdlOptions options;
    options.headless = true;
    options.audio = false;  // the mixer still opens on the dummy driver, so clips decode
    options.size = {64, 64};
    options.assetsDir = assets;
    options.dataDir = data.string();
    std::string error;
    auto platform = SdlPlatform::Create(options, std::make_unique<SqlitePreferenceStore>((data / "prefs.sqlite3").string()), &error);
    ASSERT_TRUE(platform) << error;
    LogCapture log;  // none of them is cut short

    struct Kind {
        const char* folder;
        float minSeconds, maxSeconds;
        int atLeast;
    };
    for (const Kind& kind : {Kind{"sounds", 0.03f, 1.0f, 9}, Kind{"chant", 1.0f, 6.0f, 144}}) {
        int loaded = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assets) / kind.folder)) {
            if (entry.path().extension() != ".ogg") continue;
            const std::string path = std::string(kind.folder) + "/" + entry.path().stem().string();
            auto clip = platform->Audio().LoadClip(path);
            ASSERT_TRUE(clip) << path;
            EXPECT_GE(clip->length, kind.minSeconds) << path;
            EXPECT_LE(clip->length, kind.maxSeconds) << path;
            ++loaded;
        }
        EXPECT_GE(loaded, kind.atLeast) << kind.folder;
    }
    EXPECT_EQ(log.Count("is cut short"), 0u);
    platform.reset();
}

}  // namespace
}  // namespace vexla
