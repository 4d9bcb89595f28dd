// The browser build's stand-in for floating-point to_chars/from_chars, held against the
// desktop's real ones.
#include "platform/web/CharconvCompat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Formats value into a 64-character stack buffer and builds the string from the returned end
// pointer, so no terminator is relied on. A failed write is reported but does not stop the calling
// test.
template <typename T>
std::string Written(T value) {
    char buffer[64];
    const auto [end, ec] = vexla::charconv::ToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

// NaN cannot go through here, because it never equals itself. Negative zero passes the value check
// even if its sign is lost (-0.0 == 0.0), so the text comparison is what holds the sign.
template <typename T>
void ExpectRoundTrip(T value) {
    const std::string text = Written(value);
    T back{};
    const auto [ptr, ec] = vexla::charconv::FromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(ec, std::errc()) << text;
    EXPECT_EQ(ptr, text.data() + text.size()) << text;
    EXPECT_EQ(back, value) << text;
    char real[64];
    const auto r = std::to_chars(real, real + sizeof real, value);
    EXPECT_EQ(text, std::string(real, r.ptr));
}

// Same text as the real shortest to_chars, and it reads back exactly.
TEST(CharconvCompat, WritesWhatTheRealToCharsWrites) {
    // Shortest form also chooses the notation: 1e7f is "1e+07" (5 characters) rather than
    // "10000000" (8), while 540 stays fixed. 16777216 is 2^24, above which floats are 2 apart.
    for (float v : {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 7.5f, -42.0f, 540.0f, 960.0f, 1e-4f, 1e-5f, 1e7f, 1e-30f,
                    3.4e38f, 16777216.0f, 123456.7f, std::numeric_limits<float>::min(),
                    std::numeric_limits<float>::denorm_min()})
        ExpectRoundTrip(v);
    // 0.1 + 0.2 needs 17 digits (0.30000000000000004). The last literal is 2^53 + 1, which a
    // double cannot hold, so it arrives as 9007199254740992.
    for (double v : {0.1, 0.1 + 0.2, 1.0 / 3.0, 100.0, 1200.0, 123456789.125, 1e21, 1e22, 1e-7, -1e-300,
                     1.7976931348623157e308, 5e-324, 9007199254740993.0})
        ExpectRoundTrip(v);
    EXPECT_EQ(Written(0.1f), "0.1");  // not 0.100000001
    EXPECT_EQ(Written(540.0f), "540");
    EXPECT_EQ(Written(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(Written(std::nan("")).find("nan") != std::string::npos, true);
}

TEST(CharconvCompat, ReportsAFullBuffer) {
    char buffer[3];
    const auto [ptr, ec] = vexla::charconv::ToChars(buffer, buffer + sizeof buffer, 1.0 / 3.0);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(ptr, buffer + sizeof buffer);
}

// Each text is read by the stand-in and by the real from_chars: same error, same stop, and
// the same value when it succeeds.
TEST(CharconvCompat, ReadsWhatTheRealFromCharsReads) {
    for (std::string_view text : {"1.5", "-0.25", "1e3", "1E-3", ".5", "5.", "12abc", "1e", "1e+", "0x1p3",
                                  "inf", "-infinity", "nan", " 1", "+1", "", "-", "abc", ".", "1e400", "-1e400", "1e-400", "4e-320",
                                  "3.4028235e38", "1,5"}) {
        // No text in the list reads as -7, so a value still at -7 means that nothing was stored.
        double mine = -7, real = -7;
        const auto m = vexla::charconv::FromChars(text.data(), text.data() + text.size(), mine);
        const auto r = std::from_chars(text.data(), text.data() + text.size(), real);
        EXPECT_EQ(m.ec, r.ec) << '"' << text << '"';
        // Offsets show where reading stopped: "12abc" stops at 2, "1e+" at 1 because the exponent
        // has no digits, and "0x1p3" at 1 after the zero.
        EXPECT_EQ(m.ptr - text.data(), r.ptr - text.data()) << '"' << text << '"';
        if (r.ec == std::errc() && !std::isnan(real)) {
            EXPECT_EQ(mine, real) << '"' << text << '"';
        }
        if (r.ec != std::errc()) {
            EXPECT_EQ(mine, -7) << "value changed on error for \"" << text << '"';
        }
    }
    float f = 0;
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the range must be judged
    // for the target type.
    const std::string_view big = "1e39";
    EXPECT_EQ(vexla::charconv::FromChars(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
}

}  // namespace
