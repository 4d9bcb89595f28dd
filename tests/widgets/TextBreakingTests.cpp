// Line-break candidates, their order, the choice of the best breaking and the inset box.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "widgets/CompareLengthOfFirstLine.h"
#include "widgets/TextBreaking.h"

namespace vexla::testing {
namespace {

using Lines = std::vector<std::string>;

// Fixed-width measure: each character 1 unit wide, each line 2 units high.
Vec2 Measure1x2(const std::string& text) {
    const auto lines = NonEmptyLines(text);
    size_t widest = 0;
    for (auto l : lines) widest = std::max(widest, CodePointCount(l));
    return {static_cast<float>(widest), 2.0f * static_cast<float>(lines.size())};
}

// The candidates with duplicates removed, first occurrence kept.
std::vector<std::string> Distinct(const std::vector<std::string>& all) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (auto& c : all)
        if (seen.insert(c).second) out.push_back(c);
    return out;
}

TEST(TextBreakingTest, WordsAndLinesDropEmptyPieces) {
    EXPECT_EQ(SplitWords("  seven  times eight "), (Lines{"seven", "times", "eight"}));
    EXPECT_TRUE(SplitWords("   ").empty());
    EXPECT_TRUE(SplitWords("").empty());
    const auto lines = NonEmptyLines("\nseven\n\ntimes eight\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "seven");
    EXPECT_EQ(lines[1], "times eight");
    // Characters, not bytes: "×" is two bytes in UTF-8.
    EXPECT_EQ(CodePointCount("7 × 8"), 5u);
}

TEST(TextBreakingTest, EnumerationFollowsTheWordCuts) {
    // Three lines asked of three words: the recursion cuts the first line after 1 or 2 words.
    EXPECT_EQ(AllWaysOfSplittingStringIntoLines("a b c", 3),
              (std::vector<Lines>{{"a", "b", "c"}, {"a b", "c"}}));
    // Fewer words than lines: the enumeration for as many lines as there are words.
    EXPECT_EQ(AllWaysOfSplittingStringIntoLines("a b", 4), AllWaysOfSplittingStringIntoLines("a b", 2));
    EXPECT_EQ(AllWaysOfSplittingStringIntoLines("a b", 2), (std::vector<Lines>{{"a", "b"}}));
    // One line: the text as it is, its own spacing kept.
    EXPECT_EQ(AllWaysOfSplittingStringIntoLines("a  b", 1), (std::vector<Lines>{{"a  b"}}));
    // Broken candidates use single spaces.
    EXPECT_EQ(AllWaysOfSplittingStringIntoLines("a  b  c", 2), (std::vector<Lines>{{"a", "b c"}, {"a b", "c"}}));
}

TEST(TextBreakingTest, ASingleWordIsNeverBroken) {
    for (int lines : {0, 1, 2, 4, 9}) {
        EXPECT_EQ(AllWaysOfSplittingStringIntoLines("multiplication", lines), (std::vector<Lines>{{"multiplication"}}))
            << "lines " << lines;
    }
    for (bool sorted : {false, true}) {
        const auto all = LineBreakCandidates("multiplication", 4, sorted);
        EXPECT_EQ(all.size(), 4u);  // one per line count, all the same word
        for (auto& c : all) EXPECT_EQ(c, "multiplication");
    }
}

TEST(TextBreakingTest, CandidatesCoverEveryBreakingIntoAtMostMaxLines) {
    // 12 words, 4 lines: every cut of the 11 gaps into at most 3 breaks, plus duplicates.
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    const auto all = LineBreakCandidates(text, 4, false);
    EXPECT_GE(all.size(), 232u);
    EXPECT_EQ(Distinct(all).size(), 1u + 11u + 55u + 165u);
    for (auto& c : all) EXPECT_LE(NonEmptyLines(c).size(), 4u);
}

TEST(TextBreakingTest, ScreenOrderOfSevenTimesEight) {
    const auto order = Distinct(LineBreakCandidates("seven times eight", 4, true));
    EXPECT_EQ(order, (std::vector<std::string>{"seven times eight", "seven times\neight", "seven\ntimes eight",
                                               "seven\ntimes\neight"}));
    // Unsorted, the enumeration meets the most lines first.
    EXPECT_EQ(Distinct(LineBreakCandidates("seven times eight", 4, false)).front(), "seven\ntimes\neight");
}

TEST(TextBreakingTest, ScreenOrderIsTheOrderOfCompareLengthOfFirstLine) {
    for (const std::string text : {"one two three four five six seven eight nine ten eleven twelve",
                                   "  seven  times\neight is  56 ", "7 × 8 = 56", "", "   ", "word"}) {
        for (int lines : {1, 2, 4}) {
            auto expected = LineBreakCandidates(text, lines, false);
            std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
                return CompareLengthOfFirstLine::Compare(a, b) < 0;
            });
            EXPECT_EQ(LineBreakCandidates(text, lines, true), expected) << "'" << text << "' in " << lines;
        }
    }
}

TEST(TextBreakingTest, ExistingLineBreaksAreIgnored) {
    const auto candidates = LineBreakCandidates("seven\ntimes eight", 4, true);
    EXPECT_EQ(Distinct(candidates), Distinct(LineBreakCandidates("seven times eight", 4, true)));
    // A wide, low box: one line is drawn largest.
    const auto best = ChooseBestBreaking(candidates, {100, 2}, Measure1x2);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->text, "seven times eight");
}

TEST(TextBreakingTest, IDoNotKnowBestBreakingPerFitterOrder) {
    const Vec2 box{20, 20};
    const auto screen = ChooseBestBreaking(LineBreakCandidates("I do not know", 4, true), box, Measure1x2);
    const auto unit = ChooseBestBreaking(LineBreakCandidates("I do not know", 4, false), box, Measure1x2);
    ASSERT_TRUE(screen && unit);
    EXPECT_FLOAT_EQ(screen->scale, 20.0f / 6.0f);
    EXPECT_FLOAT_EQ(unit->scale, 20.0f / 6.0f);
    EXPECT_EQ(screen->text, "I do\nnot\nknow");
    EXPECT_EQ(unit->text, "I\ndo not\nknow");
}

TEST(TextBreakingTest, DoubleSpacesSurviveOnlyOnTheOneLineCandidate) {
    const auto candidates = LineBreakCandidates("seven  times", 4, true);
    // Wide box: the one-line text (its two spaces kept) wins.
    auto best = ChooseBestBreaking(candidates, {100, 2}, Measure1x2);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->text, "seven  times");
    // Narrow, tall box: the broken candidate, without any space.
    best = ChooseBestBreaking(candidates, {5, 100}, Measure1x2);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->text, "seven\ntimes");
}

TEST(TextBreakingTest, TiesGoToTheEarliestAndSizelessCandidatesAreSkipped) {
    const std::vector<std::string> candidates = {"", "ab", "ba", "abc"};
    const auto best = ChooseBestBreaking(candidates, {4, 4}, Measure1x2);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->text, "ab");  // "ba" scales the same; "" has no size
    EXPECT_FLOAT_EQ(best->scale, 2);
    EXPECT_FALSE(ChooseBestBreaking({""}, {4, 4}, Measure1x2));
    EXPECT_FALSE(InsideScale({4, 4}, {0, 2}));
    // A box with no room: scale 0, drawn at no size rather than overflowing.
    EXPECT_EQ(InsideScale({0, 4}, {2, 2}), 0.0f);
}

TEST(CompareLengthOfFirstLineTest, OrdersByLinesLongestFirstThenFewerLines) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"seven times\neight", "seven\ntimes eight", -1},  // longer first line first
        {"seven\ntimes eight", "seven times\neight", 1},
        {"seven\ntimes eight", "seven\ntimes\neight", -1},  // second line decides
        {"seven", "seven\ntimes", -1},                      // a prefix comes first
        {"seven\ntimes", "seven", 1},
        {"ab\ncd", "ab\ncd", 0},
        {"ab\n\ncd", "ab\ncd", 0},     // empty lines do not count
        {"×\n", "x", 0},               // characters, not bytes
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        const int got = CompareLengthOfFirstLine::Compare(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.expected) << "'" << c.a << "' vs '" << c.b << "'";
    }
}

TEST(TextBreakingTest, InsetIsTakenOnceOffEachAxisAndNeverGoesNegative) {
    const Vec2 box = AvailableBox({2, 0.5f}, 0.1f);
    EXPECT_FLOAT_EQ(box.x, 1.9f);
    EXPECT_FLOAT_EQ(box.y, 0.4f);
    EXPECT_EQ(AvailableBox({2, 0.05f}, 0.1f), (Vec2{1.9f, 0}));
    EXPECT_EQ(AvailableBox({1, 1}, 0), (Vec2{1, 1}));
}

}  // namespace
}  // namespace vexla::testing

#include "platform/fake/FakePlatform.h"
#include "widgets/TextMeasureCache.h"

namespace vexla::testing {
namespace {

TEST(TextMeasureCacheTest, MeasuresEachFontSizeAndTextOnceAndForgetsOtherMetrics) {
    FakeTextMetrics narrow, wide;
    wide.charWidth = 1;
    TextMeasureCache cache;
    EXPECT_EQ(cache.Measure(narrow, "", 100, "abc"), (Vec2{150, 100}));
    EXPECT_EQ(cache.Measure(narrow, "", 100, "abc"), (Vec2{150, 100}));
    EXPECT_EQ(narrow.measureCount, 1);
    // Another size, font or text is another measurement.
    cache.Measure(narrow, "", 50, "abc");
    cache.Measure(narrow, "other.ttf", 100, "abc");
    cache.Measure(narrow, "", 100, "abcd");
    EXPECT_EQ(narrow.measureCount, 4);
    // Other metrics: nothing measured before counts.
    EXPECT_EQ(cache.Measure(wide, "", 100, "abc"), (Vec2{300, 100}));
    EXPECT_EQ(wide.measureCount, 1);
    EXPECT_EQ(cache.Size(), 1u);
}

}  // namespace
}  // namespace vexla::testing
