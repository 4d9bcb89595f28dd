/*
 * Cuts, counts and splits byte strings without decoding them: the top two bits of a byte tell
 * whether a character starts there, and the views from SplitLines point into the caller's text.
 */
#include "platform/Utf8.h"

namespace vexla {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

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
            // Stopping only at the next lead byte keeps the last character whole: "×a" cut to 1
            // returns at i = 2, after both bytes of "×".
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

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace vexla
