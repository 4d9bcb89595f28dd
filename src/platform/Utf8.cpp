/*
 * Checks and cuts UTF-8 text byte by byte without decoding code points. ReplaceInvalidUtf8 tests
 * whole sequences; the counting and cutting functions only tell continuation bytes from others, so
 * their results match real characters only on well-formed text. They hold no state between calls.
 */
#include "platform/Utf8.h"

namespace vexla {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string ReplaceInvalidUtf8(std::string_view text, std::string_view replacement, size_t* replaced) {
    std::string out;
    out.reserve(text.size());
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned low = 0x80, high = 0xBF;  // the range of the second byte
        if (b < 0x80) length = 1;
        else if (b >= 0xC2 && b <= 0xDF) length = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;   // overlong
            if (b == 0xED) high = 0x9F;  // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;   // overlong
            if (b == 0xF4) high = 0x8F;  // past U+10FFFF
        }
        // Length is still 0 for a byte that cannot start a sequence, such as a stray continuation
        // byte. A sequence cut off by the end of the text fails here too, before its missing bytes
        // are read.
        bool whole = length > 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            whole = k == 1 ? c >= low && c <= high : (c & 0xC0) == 0x80;
        }
        if (whole) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append(replacement);
            ++count;
            // Skips one byte only, so a valid character after a broken sequence survives: E2 82 41
            // gives two replacements, then "A".
            ++i;
        }
    }
    if (replaced) *replaced = count;
    return out;
}

size_t CodePointCount(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if (!IsContinuationByte(c)) ++n;
    return n;
}

std::string TruncateCodePoints(std::string_view text, size_t maxCodePoints) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            // Cuts where the first surplus character starts, so the last kept one stays whole:
            // "aéb" with a limit of 2 keeps three bytes.
            if (n == maxCodePoints) return std::string(text.substr(0, i));
            ++n;
        }
    }
    return std::string(text);
}

std::string DropLastCodePoint(std::string_view text) {
    if (text.empty()) return {};
    size_t i = text.size() - 1;
    while (i > 0 && IsContinuationByte(text[i])) --i;
    return std::string(text.substr(0, i));
}

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // The rest is added even when empty: "a\n" gives "a" and "", and empty text gives one
            // empty line.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace vexla
