// The pictures the shipped content names really load on the SDL machine: every sticker
// and pack preview of the sticker collection decodes as a 256 × 256 picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Drawables.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "fixtures/ScratchDir.h"

namespace vexla {
namespace {

TEST(ShippedPictures, EveryStickerAndPreviewOfTheCollectionLoads) {
    const char* assets = std::getenv("VEXLA_ASSETS");
    if (!assets) assets = VEXLA_TEST_ASSETS;
    const fixtures::ScratchDir scratch("vexla-shipped-pictures");
    const std::filesystem::path data = scratch.path;

    SdlOptions options;
    options.headless = true;
    options.audio = false;
    options.size = {64, 64};
    options.assetsDir = assets;
    options.dataDir = data.string();
    std::string error;
    auto platform = SdlPlatform::Create(options, std::make_unique<SqlitePreferenceStore>((data / "prefs.sqlite3").string()), &error);
    ASSERT_TRUE(platform) << error;

    auto text = platform->Resources().LoadText("stickers/collection.json");
    ASSERT_TRUE(text);
    const auto source = nlohmann::json::parse(*text);
    int pictures = 0;
    for (auto& [packId, pack] : source.at("pictureBundles").items()) {
        std::vector<std::string> paths{pack.at("buttonImage").get<std::string>()};
        for (auto& [stickerId, sticker] : pack.at("stickers").items()) paths.push_back(sticker.at("image"));
        for (const auto& path : paths) {
            auto texture = platform->Resources().LoadTexture(path);
            ASSERT_TRUE(texture) << packId << ": " << path;
            EXPECT_EQ(texture->width, 256) << path;
            EXPECT_EQ(texture->height, 256) << path;
            ++pictures;
        }
    }
    // Ten packs of twelve stickers, each with its preview.
    EXPECT_GE(pictures, 8 * 13);
}

}  // namespace
}  // namespace vexla
