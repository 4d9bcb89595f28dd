/*
 * Checks how the analytics scene values are read from JSON: the list of A/B tests and the limit on
 * promo codes reported. Load fetches the text through the platform's resources, while Parse takes
 * text and a file name for its messages. Neither fails outright: a problem is logged, the bad part
 * is left out and defaults stand in.
 */
#include "analytics/AnalyticsSceneValues.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/fake/FakePlatform.h"

namespace vexla::testing {
namespace {

TEST(AnalyticsSceneValuesTest, TheGamesFileLoadsCleanly) {
    const char* assets = std::getenv("VEXLA_ASSETS");
    // An empty variable counts as unset, and the folder fixed at build time is used instead.
    if (!assets || !*assets) assets = VEXLA_TEST_ASSETS;
    FakePlatform platform;
    platform.resources.fallbackDirectory = assets;
    LogCapture log;
    const auto values = AnalyticsSceneValues::Load(platform.resources);
    // Lines().front() is evaluated only when the expectation fails, which means there is at least
    // one line. It is never called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_EQ(values.maxCodesForAnalytics, 5);
}

TEST(AnalyticsSceneValuesTest, AMissingFileNamesItselfAndGivesTheDefaults) {
    FakePlatform platform;
    platform.resources.fallbackDirectory = "/nonexistent-folder";
    LogCapture log;
    const auto values = AnalyticsSceneValues::Load(platform.resources);
    // The message holds the full path, folder included, so a wrong asset folder can be seen from
    // the log.
    EXPECT_TRUE(log.Contains("/nonexistent-folder/scene/analytics.json: file missing or unreadable"));
    EXPECT_TRUE(values.abTests.empty());
    EXPECT_EQ(values.maxCodesForAnalytics, 5);
}

TEST(AnalyticsSceneValuesTest, AFullFileFillsTheTests) {
    LogCapture log;
    const auto values = AnalyticsSceneValues::Parse(R"({
        "abTests": [
          {"testId": "speed", "stringOptions": ["10", "20"], "defaultOption": "20", "shouldFixToDefault": true},
          {"testId": "colour", "stringOptions": ["a"]}
        ],
        "promoCodes": {"maxCodesForAnalytics": 3}
      })", "f.json");
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(values.abTests.size(), 2u);
    EXPECT_EQ(values.abTests[0].testId, "speed");
    EXPECT_EQ(values.abTests[0].stringOptions, (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(values.abTests[0].defaultOption, "20");
    EXPECT_TRUE(values.abTests[0].shouldFixToDefault);
    // The second test leaves out both optional fields. They become an empty string and false
    // without a log line.
    EXPECT_EQ(values.abTests[1].defaultOption, "");
    EXPECT_FALSE(values.abTests[1].shouldFixToDefault);
    EXPECT_EQ(values.maxCodesForAnalytics, 3);
}

// Each case has one fault and must give one log line. A faulty test entry is dropped by itself:
// where a number precedes the valid entry "ok", one test is kept.
TEST(AnalyticsSceneValuesTest, MalformedContentIsReportedAndSkipped) {
    struct Case {
        const char* text;
        const char* problem;
        size_t testsKept;
        int maxCodes;
    };
    // The limit has to be a non-negative whole number that fits. Both 1e30 and the twenty-digit
    // number are out of range and leave the default 5, not a wrapped or clipped value.
    const Case cases[] = {
        {"", "not valid JSON", 0, 5},
        {"{\"abTests\": [", "not valid JSON", 0, 5},
        {"[1, 2]", "the top level must be an object", 0, 5},
        {R"({"abTests": {}})", "abTests must be a list", 0, 5},
        {R"({"abTests": [3, {"testId": "ok", "stringOptions": ["x"]}]})", "abTests[0] is not an object", 1, 5},
        {R"({"abTests": [{"stringOptions": ["x"]}]})", "abTests[0].testId must be a non-empty string", 0, 5},
        {R"({"abTests": [{"testId": "", "stringOptions": ["x"]}]})", "testId must be a non-empty string", 0, 5},
        {R"({"abTests": [{"testId": "t"}]})", "(t).stringOptions must be a non-empty list", 0, 5},
        {R"({"abTests": [{"testId": "t", "stringOptions": []}]})", "stringOptions must be a non-empty list", 0, 5},
        {R"({"abTests": [{"testId": "t", "stringOptions": [1]}]})", "must hold only strings", 0, 5},
        {R"({"abTests": [{"testId": "t", "stringOptions": ["a"], "defaultOption": 1}]})", "defaultOption must be a string", 0, 5},
        {R"({"abTests": [{"testId": "t", "stringOptions": ["a"], "shouldFixToDefault": "yes"}]})", "shouldFixToDefault must be true or false", 0, 5},
        {R"({"promoCodes": 5})", "promoCodes must be an object", 0, 5},
        {R"({"promoCodes": {"maxCodesForAnalytics": -1}})", "maxCodesForAnalytics must be a whole number", 0, 5},
        {R"({"promoCodes": {"maxCodesForAnalytics": 2.5}})", "maxCodesForAnalytics must be a whole number", 0, 5},
        {R"({"promoCodes": {"maxCodesForAnalytics": 1e30}})", "maxCodesForAnalytics must be a whole number", 0, 5},
        {R"({"promoCodes": {"maxCodesForAnalytics": 99999999999999999999}})", "maxCodesForAnalytics must be a whole number", 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        AnalyticsSceneValues values;
        ASSERT_NO_THROW(values = AnalyticsSceneValues::Parse(c.text, "assets/scene/analytics.json"));
        // Asserted, not just expected, because the next line indexes the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        // rfind with position 0 can match only at the start, so this tests that the line begins
        // with the prefix and file name.
        EXPECT_EQ(log.Lines()[0].rfind("Analytics scene values assets/scene/analytics.json: ", 0), 0u) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(c.problem)) << log.Lines()[0];
        EXPECT_EQ(values.abTests.size(), c.testsKept);
        EXPECT_EQ(values.maxCodesForAnalytics, c.maxCodes);
    }
}

}  // namespace
}  // namespace vexla::testing
