// The menus' scene values: the shipped file, and bad values falling back to the defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/SceneValues.h"
#include "menus/MenuSceneValues.h"
#include "platform/Log.h"
#include "platform/fake/FakePlatform.h"

namespace vexla::testing {
namespace {

// These tests check how the menus' settings are read from JSON, using default-constructed settings
// as the reference. Text is first loaded or parsed into scene values, then converted to menu
// settings, and errors are looked at on the scene values after the conversion so that faults found
// while reading the keys count too. One test requires the shipped file to equal the defaults
// without errors; the others feed in faulty text and expect defaults plus logged reports.
bool SameRows(const std::vector<PromptBannerHeightDefinition>& a, const std::vector<PromptBannerHeightDefinition>& b) {
    if (a.size() != b.size()) return false;
    // The sizes are equal by now, so b[i] is in range. Rows are paired by position: the same rows
    // in another order do not match.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].view != b[i].view || std::abs(a[i].height - b[i].height) > 1e-6f) return false;
    return true;
}

// Each channel may differ by up to 0.001, so 0.0005 off passes and 0.002 off fails. A failed
// channel does not stop the others from being checked.
void ExpectColour(Colour a, Colour b) {
    EXPECT_NEAR(a.r, b.r, 1e-3);
    EXPECT_NEAR(a.g, b.g, 1e-3);
    EXPECT_NEAR(a.b, b.b, 1e-3);
    EXPECT_NEAR(a.a, b.a, 1e-3);
}

TEST(MenuSceneValues, TheShippedFileReadsCleanlyAndMatchesTheBuiltInCopy) {
    FakePlatform platform;
    const char* assets = std::getenv("VEXLA_ASSETS");
    // An unset variable gives null; the test ends here, before null reaches fallbackDirectory.
    ASSERT_NE(assets, nullptr);
    platform.resources.fallbackDirectory = assets;
    LogCapture log;
    const SceneValues values = SceneValues::Load(platform.Resources(), "scene/menus.json");
    ASSERT_TRUE(values.IsLoaded());
    const MenuSceneValues shipped = MenuSceneValues::FromSceneValues(values);
    // On failure the first captured log line is printed; front() must not be called on an empty
    // list.
    EXPECT_FALSE(values.HasErrors()) << (log.Lines().empty() ? "" : log.Lines().front());
    const MenuSceneValues builtIn;
    EXPECT_EQ(shipped.sourceTables, builtIn.sourceTables);
    EXPECT_EQ(shipped.tableSelectDims.x, builtIn.tableSelectDims.x);
    EXPECT_EQ(shipped.tableSelectDims.y, builtIn.tableSelectDims.y);
    EXPECT_TRUE(SameRows(shipped.promptBannerHeights, builtIn.promptBannerHeights));
    EXPECT_FLOAT_EQ(shipped.topBannerHeight, builtIn.topBannerHeight);
    ExpectColour(shipped.topBannerColour, builtIn.topBannerColour);
    ExpectColour(shipped.backingBannerColour, builtIn.backingBannerColour);
    ExpectColour(shipped.galleryBackingColour, builtIn.galleryBackingColour);
}

TEST(MenuSceneValues, BadValuesAreReportedAndKeepTheirDefaults) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(R"({
        "sourceTables": [2, 0],
        "promptBannerHeights": [{"view": "LOBBY", "height": 0.2}, {"view": "GALLERY", "height": 0.3}],
        "backingBannerColour": {"hex": "2B2D42"},
        "tableSelectDims": [1],
        "topBannerHieght": 0.2
    })", "menus.json");
    const MenuSceneValues m = MenuSceneValues::FromSceneValues(values);
    const MenuSceneValues builtIn;
    // One bad entry refuses the whole list: the 2 is not kept beside the rejected 0.
    EXPECT_EQ(m.sourceTables, builtIn.sourceTables);
    // The bad row is skipped; the good one stays.
    ASSERT_EQ(m.promptBannerHeights.size(), 1u);
    EXPECT_EQ(m.promptBannerHeights[0].view, GameMenuViewID::GALLERY);
    ExpectColour(m.backingBannerColour, builtIn.backingBannerColour);
    EXPECT_EQ(m.tableSelectDims.x, builtIn.tableSelectDims.x);
    // One error for each of the five keys: the 0, the LOBBY row, the colour, the one-number dims
    // and the unknown key.
    EXPECT_EQ(values.ErrorCount(), 5);
    EXPECT_TRUE(log.Contains("topBannerHieght"));
    EXPECT_TRUE(log.Contains("LOBBY"));
}

// No table on offer would leave table select with nothing to tick and no way on: an empty
// list is reported, and the built-in tables stand.
TEST(MenuSceneValues, AnEmptyListOfTablesIsReportedAndTheBuiltInOneStands) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(R"({"sourceTables": []})", "menus.json");
    const MenuSceneValues m = MenuSceneValues::FromSceneValues(values);
    EXPECT_EQ(m.sourceTables, MenuSceneValues{}.sourceTables);
    // The comparison above would also pass if both lists were empty.
    EXPECT_FALSE(m.sourceTables.empty());
    EXPECT_EQ(values.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("sourceTables: expected a non-empty list of integers"));
}

}  // namespace
}  // namespace vexla::testing
