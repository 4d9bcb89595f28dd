// The lenient readers of stored values.
#include "core/StoredValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace vexla {
namespace {

TEST(StoredCounts, IncrementStopsAtTheLargestInt) {
    EXPECT_EQ(stored::Increment(4), 5);
    // Adding one to INT_MAX would overflow, which is undefined for a signed int, so the count
    // stays put.
    EXPECT_EQ(stored::Increment(INT_MAX), INT_MAX);
}

TEST(StoredNumbers, ParseInt) {
    EXPECT_EQ(stored::ParseInt("42"), 42);
    EXPECT_EQ(stored::ParseInt(" -7 "), -7);
    EXPECT_EQ(stored::ParseInt("+3"), 3);
    EXPECT_EQ(stored::ParseInt("2147483647"), INT_MAX);
    // Outer spaces and a single sign are allowed, but the rest must be digits only, and 2147483648
    // is one too large.
    for (const char* bad : {"", " ", "2147483648", "1e3", "0x10", "4 2", "--1", "+", "12abc"})
        EXPECT_EQ(stored::ParseInt(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace vexla
