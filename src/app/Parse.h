#pragma once
// Strict, locale-independent number parsing for command-line options and script lines:
// the whole text must be the number, and reals must be finite.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexla::app {

std::optional<double> ParseReal(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);
// Splits at every separator (empty parts are kept, so "1,,2" has three parts).
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace vexla::app
