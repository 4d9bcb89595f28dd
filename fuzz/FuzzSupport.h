#pragma once
// Helpers shared by the fuzz targets.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vexla::fuzz {

// A broken invariant stops the fuzzer with a crash it reports and keeps.
inline void Check(bool condition) {
    if (!condition) std::abort();
}

// The input's lines (split at "\n"; a trailing empty line is kept).
inline std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace vexla::fuzz
