/*
 * Turns option and script text into numbers, lists and rectangles, with an empty optional for a
 * number or rectangle that does not parse in full. ParseSafeArea builds on Split and ParseInteger,
 * and SafeAreaOutside can then check its result against a screen size.
 */
#include "app/Parse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vexla::app {

std::optional<double> ParseReal(std::string_view text) {
    // from_chars takes no leading '+'; allow one, as people write "+0.25".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would pass, since from_chars accepts the minus left after the
        // plus is removed.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // ptr != end refuses trailing text such as "1.5x"; the isfinite test is needed because
    // from_chars also reads "inf" and "nan".
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // A number too large for long long sets ec and is refused, not clamped.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The parts are views into text, which must outlive them. Empty text gives one empty part, and
// "a," gives "a" and an empty one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<Rect> ParseSafeArea(std::string_view text) {
    const auto parts = Split(text, ',');
    if (parts.size() != 4) return std::nullopt;
    float n[4];
    for (size_t i = 0; i < 4; ++i) {
        auto x = ParseInteger(parts[i]);
        if (!x || *x < (i < 2 ? 0 : 1) || *x > kMaxScreenSide) return std::nullopt;
        n[i] = static_cast<float>(*x);
    }
    return Rect{n[0], n[1], n[2], n[3]};
}

std::optional<std::string> SafeAreaOutside(const Rect& s, Vec2 screen) {
    // Touching the edge still fits: x 100 with w 980 gives 1080, which passes on a screen 1080
    // wide, while x 101 does not.
    if (s.x + s.w <= screen.x && s.y + s.h <= screen.y) return std::nullopt;
    return "the safe area does not fit in the " + std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y)) + " screen";
}

}  // namespace vexla::app
