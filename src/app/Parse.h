#pragma once
// Strict, locale-independent number parsing for command-line options and script lines:
// the whole text must be the number, and reals must be finite.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace vexla::app {

// Largest screen side, in pixels, that the options and the driver accept.
constexpr long long kMaxScreenSide = 16384;

std::optional<double> ParseReal(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);
// Splits at every separator (empty parts are kept, so "1,,2" has three parts).
std::vector<std::string_view> Split(std::string_view text, char separator);
// A safe area "X,Y,W,H": whole pixels from the bottom-left corner, X and Y from 0, W and H
// from 1. Nothing when the text is not one.
std::optional<Rect> ParseSafeArea(std::string_view text);
// What is wrong with a safe area on a screen of that size, or nothing when it fits.
std::optional<std::string> SafeAreaOutside(const Rect& safeArea, Vec2 screen);

}  // namespace vexla::app
