#pragma once
// UTF-8 text by code point, and text by line. Code points are counted by their lead
// bytes, so "×" (two bytes) is one character and a malformed byte counts as one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vexla {

size_t CodePointCount(std::string_view text);
// The first maxCodePoints code points (the whole text when it has fewer).
std::string TruncateCodePoints(std::string_view text, size_t maxCodePoints);
// The text without its last code point (empty stays empty).
std::string DropLastCodePoint(std::string_view text);

// The text split at "\n", empty lines kept: "" is one empty line, "a\n" is "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace vexla
