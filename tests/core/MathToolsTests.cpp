// Random orders, identifiers, colours from hex and base-32 strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "core/MathTools.h"
#include "platform/fake/FakePlatform.h"

namespace vexla::testing {
namespace {

using Ints = std::vector<int>;

// Indices are taken from the two ends towards the middle: for 5 that is 0, 4, 1, 3, and the middle
// one, 2, comes last. A count of zero or less gives an empty list.
TEST(MathToolsTest, FlipFloppingIndexListTakesFrontAndBackInTurn) {
    const std::vector<std::pair<int, Ints>> cases = {
        {5, {0, 4, 1, 3, 2}}, {6, {0, 5, 1, 4, 2, 3}}, {1, {0}}, {2, {0, 1}}, {3, {0, 2, 1}}, {0, {}}, {-4, {}},
    };
    for (const auto& [count, expected] : cases) EXPECT_EQ(MathTools::FlipFloppingIndexList(count), expected) << count;
}

// The digits run from 0 to 9 and then A to V. 1023 is 31 * 32 + 31, so "VV", and 1024 is 32 * 32,
// so "100". The largest int has 31 bits: six full digits of five bits each and a leading 1.
// Negative numbers give "0", even the smallest int, which has no positive counterpart.
TEST(MathToolsTest, IntToBase32) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"}, {-3, "0"}, {-2147483647 - 1, "0"}, {5, "5"}, {10, "A"}, {31, "V"}, {32, "10"},
        {33, "11"}, {1023, "VV"}, {1024, "100"}, {(1 << 30) - 1, "VVVVVV"}, {2147483647, "1VVVVVV"},
    };
    for (const auto& [n, expected] : cases) EXPECT_EQ(MathTools::IntToBase32(n), expected) << n;
}

TEST(MathToolsTest, ColourFromHexDividesEachByteBy256) {
    // The three bytes are 0x1C = 28, 0x58 = 88 and 0x69 = 105, in the order red, green, blue.
    // Alpha is passed through undivided.
    const Colour c = MathTools::ColourFromHex(0x1C5869, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 28.0f / 256);
    EXPECT_FLOAT_EQ(c.g, 88.0f / 256);
    EXPECT_FLOAT_EQ(c.b, 105.0f / 256);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_EQ(MathTools::ColourFromHex(1857641, 0.5f), c);  // the same value in decimal

    const Colour white = MathTools::ColourFromHex(0xFFFFFF, 1);
    // A full byte gives 255 / 256 = 0.99609375, so a channel from hex stays just below 1. Floats
    // hold this value exactly, which is why a plain comparison works.
    EXPECT_EQ(white, (Colour{0.99609375f, 0.99609375f, 0.99609375f, 1}));
    EXPECT_EQ(MathTools::ColourFromHex(0x000000, 0.25f), (Colour{0, 0, 0, 0.25f}));
    EXPECT_EQ(MathTools::ColourFromHex(0xFF0000, 1), (Colour{0.99609375f, 0, 0, 1}));
    EXPECT_EQ(MathTools::ColourFromHex(0x0000FF, 1), (Colour{0, 0, 0.99609375f, 1}));
}

TEST(MathToolsTest, NonBreakingSpaceIsU00A0) {
    // These two bytes are the UTF-8 form of the character.
    EXPECT_EQ(SpecialCharacters::NON_BREAKING_SPACE, "\xC2\xA0");
}

class RandomTools : public ::testing::Test {
protected:
    // MathTools draws from this platform's random source although its functions take no generator,
    // so the fixed seed makes each test repeatable.
    FakePlatform platform{12345};
};

TEST_F(RandomTools, ShuffledIndexListIsAPermutation) {
    EXPECT_EQ(MathTools::ShuffledIndexList(1), Ints{0});
    EXPECT_TRUE(MathTools::ShuffledIndexList(0).empty());
    EXPECT_TRUE(MathTools::ShuffledIndexList(-2).empty());
    for (int n : {2, 3, 7, 12, 144}) {
        for (int round = 0; round < 20; ++round) {
            Ints list = MathTools::ShuffledIndexList(n);
            ASSERT_EQ(static_cast<int>(list.size()), n);
            // Once sorted, a permutation of n indices must read 0 to n - 1; a duplicate or a gap
            // would shift some entry.
            std::sort(list.begin(), list.end());
            for (int i = 0; i < n; ++i) ASSERT_EQ(list[i], i) << "n=" << n;
        }
    }
}

TEST_F(RandomTools, ShuffledIndexListPutsEveryValueEverywhere) {
    // The seed is fixed, so this cannot flake; the bounds are wide (about 7 standard
    // deviations) and still catch a biased or incomplete shuffle.
    constexpr int kCount = 5, kDraws = 5000;
    // Counts how often each value lands in each position. With 5000 draws and 5 values, an even
    // shuffle puts about 1000 in each cell.
    int seen[kCount][kCount] = {};
    std::set<Ints> orders;
    for (int d = 0; d < kDraws; ++d) {
        const Ints list = MathTools::ShuffledIndexList(kCount);
        for (int pos = 0; pos < kCount; ++pos) ++seen[pos][list[pos]];
        orders.insert(list);
    }
    for (int pos = 0; pos < kCount; ++pos)
        for (int v = 0; v < kCount; ++v) {
            EXPECT_GT(seen[pos][v], 800) << "position " << pos << " value " << v;
            EXPECT_LT(seen[pos][v], 1200) << "position " << pos << " value " << v;
        }
    EXPECT_EQ(orders.size(), 120u);  // every one of the 5! orders turns up
}

TEST_F(RandomTools, SameSeedGivesTheSameOrder) {
    const Ints first = MathTools::ShuffledIndexList(20);
    // Seeding again rewinds the source, so the second list starts from the same state as the
    // first.
    platform.random.Seed(12345);
    // The fixture's seed again: the same draws.
    EXPECT_EQ(MathTools::ShuffledIndexList(20), first);
}

TEST_F(RandomTools, GenerateUniqueIdentifierHasTheForm) {
    const std::regex fourByThree("^[A-Z]{3}-[A-Z]{3}-[A-Z]{3}-[A-Z]{3}$");
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        const std::string id = MathTools::GenerateUniqueIdentifier(4, 3);
        EXPECT_TRUE(std::regex_match(id, fourByThree)) << id;
        ids.insert(id);
    }
    // Twelve letters allow 26^12 identifiers, so a repeat among 50 would point to a poor generator
    // and not to chance.
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_TRUE(std::regex_match(MathTools::GenerateUniqueIdentifier(1, 6), std::regex("^[A-Z]{6}$")));
    EXPECT_TRUE(std::regex_match(MathTools::GenerateUniqueIdentifier(3, 1), std::regex("^[A-Z]-[A-Z]-[A-Z]$")));
    EXPECT_EQ(MathTools::GenerateUniqueIdentifier(0, 3), "");
    // Dashes go between groups only: two empty groups still leave one dash, and no groups leave an
    // empty string.
    EXPECT_EQ(MathTools::GenerateUniqueIdentifier(2, 0), "-");
}

TEST_F(RandomTools, RandomLetterCoversTheAlphabetInTheAskedCase) {
    std::set<char> upper, lower;
    for (int i = 0; i < 2000; ++i) {
        const std::string u = MathTools::RandomLetter(true), l = MathTools::RandomLetter(false);
        ASSERT_EQ(u.size(), 1u);
        ASSERT_EQ(l.size(), 1u);
        ASSERT_TRUE(u[0] >= 'A' && u[0] <= 'Z') << u;
        ASSERT_TRUE(l[0] >= 'a' && l[0] <= 'z') << l;
        upper.insert(u[0]);
        lower.insert(l[0]);
    }
    // With 2000 draws in each case, a fair generator practically cannot miss a letter, so a
    // smaller set means that one end of the range is out of reach.
    EXPECT_EQ(upper.size(), 26u);
    EXPECT_EQ(lower.size(), 26u);
}

}  // namespace
}  // namespace vexla::testing
