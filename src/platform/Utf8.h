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

// The text with every byte that does not belong to a well-formed UTF-8 sequence (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF) replaced
// by `replacement`; *replaced counts them when given.
std::string ReplaceInvalidUtf8(std::string_view text, std::string_view replacement, size_t* replaced = nullptr);

// The text split at "\n", empty lines kept: "" is one empty line, "a\n" is "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace vexla
