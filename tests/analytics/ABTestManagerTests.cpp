/*
 * Checks how A/B test options are drawn, stored, pinned and looked up. Each case starts a manager
 * in a fresh scene over the fixture's platform, whose preference store outlives Shutdown. That
 * lets a test imitate several runs of the game, or plant a stored value under "ABTest:" plus the
 * test id before the manager starts.
 */
#include "analytics/ABTestManager.h"

#include <gtest/gtest.h>

#include <set>

#include "AnalyticsFixture.h"

namespace vexla::testing {
namespace {

ABTestSettings MakeTest(std::string id, std::vector<std::string> options, std::string def = "", bool pinned = false) {
    ABTestSettings t;
    t.testId = std::move(id);
    t.stringOptions = std::move(options);
    t.defaultOption = std::move(def);
    t.shouldFixToDefault = pinned;
    return t;
}

class ABTestManagerTest : public AnalyticsTest {
protected:
    // The manager lives on the scene's managers node, so the returned pointer must not be used
    // after Shutdown.
    ABTestManager* StartManager(std::vector<ABTestSettings> tests) {
        Boot();
        return managers->AddComponent<ABTestManager>(std::move(tests));
    }
};

TEST_F(ABTestManagerTest, FirstStartDrawsAnOptionAndLaterStartsKeepIt) {
    auto* m = StartManager({MakeTest("colour", {"a", "b"})});
    const std::string chosen = m->GetTestValue("colour");
    EXPECT_TRUE(chosen == "a" || chosen == "b") << chosen;
    EXPECT_EQ(platform.prefs.GetString("ABTest:colour", ""), chosen);
    EXPECT_EQ(ABTestManager::instance, m);

    // Five other seeds could each draw differently; an unchanged answer shows that the stored
    // choice wins over a new draw.
    for (unsigned seed : {2u, 3u, 4u, 5u, 6u}) {
        Shutdown();
        platform.random.Seed(seed);
        m = StartManager({MakeTest("colour", {"a", "b"})});
        EXPECT_EQ(m->GetTestValue("colour"), chosen);
    }
}

TEST_F(ABTestManagerTest, TheDrawIsRandomOverTheOptions) {
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // An empty store forces a new draw for each seed. Otherwise the first choice would be kept
        // and the set would hold one option.
        platform.prefs = MemoryPreferenceStore();
        platform.random.Seed(seed);
        seen.insert(StartManager({MakeTest("t", {"a", "b", "c"})})->GetTestValue("t"));
        Shutdown();
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(ABTestManagerTest, PinnedTestTakesTheDefaultAndOverwritesTheStoredChoice) {
    platform.prefs.SetString("ABTest:colour", "b");
    auto* m = StartManager({MakeTest("colour", {"a", "b"}, "", true), MakeTest("size", {"10", "20"}, "20", true)});
    EXPECT_EQ(m->GetTestValue("colour"), "a");  // empty default: the first option
    EXPECT_EQ(platform.prefs.GetString("ABTest:colour", ""), "a");
    EXPECT_EQ(m->GetTestValue("size"), "20");
    // The resolved default is also written back into the manager's own settings.
    EXPECT_EQ(m->testSettings[0].defaultOption, "a");
}

// The values probe exact matching: other case, a leading space, a joined list, invalid UTF-8 and a
// very long string. The last has an explicit length of 2 to keep its null byte, since a comparison
// stopping there would take it for "a".
TEST_F(ABTestManagerTest, StoredChoiceNoLongerAmongTheOptionsIsDrawnAgain) {
    // Damaged or outdated stored values, each replaced by a draw from the options.
    const std::string stored[] = {"c", "", "<<<NONE>>>", " a", "A", "a,b", "\xFF\xFE", std::string(10000, 'a'),
                                  std::string("a\0", 2)};
    for (const std::string& value : stored) {
        SCOPED_TRACE(value.substr(0, 20));
        platform.prefs.SetString("ABTest:colour", value);
        auto* m = StartManager({MakeTest("colour", {"a", "b"})});
        const std::string chosen = m->GetTestValue("colour");
        EXPECT_TRUE(chosen == "a" || chosen == "b") << chosen;
        EXPECT_EQ(platform.prefs.GetString("ABTest:colour", ""), chosen);
        Shutdown();
    }
}

// Tests with a single option make the draw predictable. Ids match by exact case, and a repeated id
// is hidden from lookups but still appears in the summary, which numbers tests by position: the
// second "colour" is 3:z.
TEST_F(ABTestManagerTest, LookupsByIdAndTheAnalyticsSummary) {
    auto* m = StartManager({MakeTest("colour", {"b"}), MakeTest("count", {"20"}), MakeTest("negative", {"-7"}),
                            MakeTest("colour", {"z"})});
    EXPECT_EQ(m->GetTestValue("colour"), "b");  // the first test with that id
    EXPECT_EQ(m->GetTestValue("unknown"), "");
    EXPECT_EQ(m->GetTestValue("Colour"), "");
    EXPECT_EQ(m->GetTestIntValue("count"), 20);
    EXPECT_EQ(m->GetTestIntValue("negative"), -7);
    EXPECT_EQ(m->GetTestIntValue("unknown"), 0);
    EXPECT_EQ(m->GetAnalyticsValue(), "0:b,1:20,2:-7,3:z");
}

TEST_F(ABTestManagerTest, IntValueOfAnOptionThatIsNotANumberIsZeroWithAWarning) {
    // The whole string must be a plain number: "12x" is not read as 12, nor is a leading space or
    // plus accepted. 99999999999 has only digits but does not fit a 32-bit int.
    for (const std::string option : {"abc", "", "12x", " 12", "+5", "1.5", "99999999999", "0x10"}) {
        SCOPED_TRACE(option);
        auto* m = StartManager({MakeTest("t", {option})});
        // Capturing after the start is enough here, because the warning comes from the lookup.
        LogCapture log;
        EXPECT_EQ(m->GetTestIntValue("t"), 0);
        EXPECT_TRUE(log.Contains("is not a whole number"));
        Shutdown();
    }
}

TEST_F(ABTestManagerTest, NoTestsGiveAnEmptySummary) {
    auto* m = StartManager({});
    EXPECT_EQ(m->GetAnalyticsValue(), "");
    EXPECT_EQ(platform.prefs.Entries().size(), 1u);  // only the analytics identifier
}

TEST_F(ABTestManagerTest, ATestWithoutOptionsChoosesNothingAndSaysSo) {
    // Capturing must begin before the manager starts, as the message is expected before any lookup
    // is made.
    LogCapture log;
    auto* m = StartManager({MakeTest("empty", {}), MakeTest("ok", {"x"})});
    EXPECT_TRUE(log.Contains("A/B test empty has no options"));
    EXPECT_EQ(m->GetTestValue("empty"), "");
    EXPECT_EQ(m->GetTestValue("ok"), "x");
    // The test without options keeps its position with nothing after the colon, so the next one is
    // still numbered 1.
    EXPECT_EQ(m->GetAnalyticsValue(), "0:,1:x");
}

}  // namespace
}  // namespace vexla::testing
