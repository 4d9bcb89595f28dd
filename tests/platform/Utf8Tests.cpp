// UTF-8 text by code point and text by line.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vexla {
namespace {

TEST(Utf8, EditsWholeCodePoints) {
    const std::string times = "\xC3\x97";  // ×
    EXPECT_EQ(CodePointCount("a" + times + "b"), 3u);
    EXPECT_EQ(CodePointCount(""), 0u);
    // A malformed byte counts as one: here a lead byte without its continuation.
    EXPECT_EQ(CodePointCount("\xC3"), 1u);
    EXPECT_EQ(TruncateCodePoints("a" + times + "b", 2), "a" + times);
    EXPECT_EQ(TruncateCodePoints("a" + times + "b", 1), "a");
    EXPECT_EQ(TruncateCodePoints("abc", 5), "abc");
    EXPECT_EQ(TruncateCodePoints("abc", 0), "");
    EXPECT_EQ(DropLastCodePoint("a" + times), "a");
    EXPECT_EQ(DropLastCodePoint(times), "");
    EXPECT_EQ(DropLastCodePoint("ab"), "a");
    EXPECT_EQ(DropLastCodePoint(""), "");
}

TEST(Lines, SplitAtNewlinesOnlyKeepingEmptyLines) {
    EXPECT_EQ(SplitLines("one"), (std::vector<std::string_view>{"one"}));
    EXPECT_EQ(SplitLines("one\ntwo words"), (std::vector<std::string_view>{"one", "two words"}));
    EXPECT_EQ(SplitLines("one\n"), (std::vector<std::string_view>{"one", ""}));
    EXPECT_EQ(SplitLines("\n\n"), (std::vector<std::string_view>{"", "", ""}));
    EXPECT_EQ(SplitLines(""), (std::vector<std::string_view>{""}));
}

}  // namespace
}  // namespace vexla
