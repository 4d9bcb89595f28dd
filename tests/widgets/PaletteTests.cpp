// The game's palette file: every colour readable, and text colours that can be read.
#include <gtest/gtest.h>

#include "core/SceneValues.h"
#include "platform/Log.h"
#include "platform/fake/FakePlatform.h"
#include "widgets/Palette.h"

namespace vexla::testing {
namespace {

// The first match wins when an identifier is listed twice. An absent one gives nullopt, so callers
// can either assert on the result or pick a fallback with value_or.
std::optional<Colour> Find(const std::vector<ColourListing>& listings, const std::string& id) {
    for (auto& l : listings)
        if (l.identifier == id) return l.colour;
    return std::nullopt;
}

TEST(PaletteTest, ShippedPaletteLoadsWithoutErrorsAndHasTheNamedColours) {
    FakePlatform platform;
    platform.resources.fallbackDirectory = VEXLA_TEST_ASSETS;
    LogCapture log;
    const auto listings = LoadPalette(platform.resources);
    // Each captured log line becomes its own failure, so a listing that was skipped with an error
    // fails the test even if no check below looks it up.
    for (auto& line : log.Lines()) ADD_FAILURE() << line;
    ASSERT_TRUE(Find(listings, "BTN_ORANGE"));
    const Colour orange = *Find(listings, "BTN_ORANGE");
    EXPECT_GT(orange.r, orange.g);
    EXPECT_GT(orange.g, orange.b);
    EXPECT_FLOAT_EQ(orange.a, 1);
}

TEST(PaletteTest, LabelsHaveEnoughContrast) {
    FakePlatform platform;
    platform.resources.fallbackDirectory = VEXLA_TEST_ASSETS;
    const auto listings = LoadPalette(platform.resources);
    const Colour light = Find(listings, "TEXT_LIGHT").value_or(Colour::Black());
    const Colour dark = Find(listings, "TEXT_DARK").value_or(Colour::White());
    int buttons = 0;
    for (auto& l : listings) {
        // rfind with position 0 can match at the start only, which makes this a prefix test.
        if (l.identifier.rfind("BTN_", 0) != 0) continue;
        ++buttons;
        // Large labels: at least 3.5:1 with white or with the dark ink (yellow).
        const float best = std::max(ContrastRatio(l.colour, light), ContrastRatio(l.colour, dark));
        EXPECT_GE(best, 3.5f) << l.identifier;
    }
    // Without this count a palette with no BTN_ entries would pass, because the loop above would
    // have compared nothing.
    EXPECT_GE(buttons, 5);
    for (const char* bg : {"BACKGROUND_SKY", "BACKGROUND_CREAM"})
        EXPECT_GE(ContrastRatio(Find(listings, bg).value_or(Colour::Black()), dark), 7.0f) << bg;
}

TEST(PaletteTest, BadListingsAreSkippedWithAnError) {
    LogCapture log;
    const auto listings = ParsePalette(SceneValues::Parse(R"({"colours": [
        {"identifier": "GOOD", "hex": "#ff8000", "alpha": 0.5},
        {"identifier": "BAD_HEX", "hex": "#ff80"},
        {"identifier": "WORSE_HEX", "hex": "zz8000"},
        {"hex": "#000000"},
        {"identifier": "BAD_ALPHA", "hex": "#000000", "alpha": 3}
    ]})", "colours.json"));
    // Of the five listings, the two with an unreadable hex and the one without an identifier are
    // dropped. A bad alpha costs only the alpha, not the listing.
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_EQ(listings[0].identifier, "GOOD");
    // Hex 80 is 128, so green is 128/255, slightly more than one half. The alpha comes from its
    // own key.
    EXPECT_EQ(listings[0].colour, (Colour{1, 128 / 255.0f, 0, 0.5f}));
    EXPECT_EQ(listings[1].identifier, "BAD_ALPHA");
    EXPECT_FLOAT_EQ(listings[1].colour.a, 1) << "a bad alpha falls back to opaque";
    EXPECT_TRUE(log.Contains("BAD_HEX"));
    EXPECT_TRUE(log.Contains("WORSE_HEX"));
    EXPECT_TRUE(log.Contains("alpha"));

    // A separate capture, so the errors logged for the bad listings above cannot satisfy the check
    // on the missing file.
    LogCapture missing;
    FakePlatform platform;
    EXPECT_TRUE(LoadPalette(platform.resources, "scene/none.json").empty());
    EXPECT_FALSE(missing.Lines().empty()) << "a missing file is reported";
}

TEST(PaletteTest, ContrastRatioOfBlackAndWhiteIs21) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance: 1.05 / 0.05 = 21 for
    // these two, and 1 for equal colours.
    EXPECT_NEAR(ContrastRatio(Colour::Black(), Colour::White()), 21, 1e-3f);
    EXPECT_NEAR(ContrastRatio(Colour::White(), Colour::White()), 1, 1e-6f);
}

}  // namespace
}  // namespace vexla::testing
