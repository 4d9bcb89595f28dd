#include "widgets/TextBreaking.h"

#include <algorithm>


namespace vexla {

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {
using Words = std::vector<std::string>;
using Candidates = std::vector<std::vector<std::string>>;

std::string Join(const Words& words, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) out += ' ';
        out += words[i];
    }
    return out;
}

// The enumeration for the words from `begin` on, joined with single spaces.
Candidates Enumerate(const Words& words, size_t begin, int lineCount) {
    const size_t n = words.size() - begin;
    if (lineCount <= 1 || n <= 1) return {{Join(words, begin, words.size())}};
    if (n < static_cast<size_t>(lineCount)) lineCount = static_cast<int>(n);
    Candidates out;
    for (size_t a = 1; a < n; ++a) {
        std::string first = Join(words, begin, begin + a);
        for (auto& rest : Enumerate(words, begin + a, lineCount - 1)) {
            std::vector<std::string> lines;
            lines.reserve(rest.size() + 1);
            lines.push_back(first);
            for (auto& line : rest) lines.push_back(std::move(line));
            out.push_back(std::move(lines));
        }
    }
    return out;
}
}  // namespace

std::vector<std::vector<std::string>> AllWaysOfSplittingStringIntoLines(const std::string& text, int lineCount) {
    const Words words = SplitWords(text);
    if (lineCount <= 1 || words.size() <= 1) return {{text}};
    return Enumerate(words, 0, lineCount);
}

std::vector<std::string> LineBreakCandidates(const std::string& text, int maxLines, bool sortByFirstLine) {
    std::string source = text;
    std::replace(source.begin(), source.end(), '\n', ' ');
    std::vector<std::string> out;
    for (int lines = std::max(maxLines, 1); lines >= 1; --lines) {
        for (const auto& candidate : AllWaysOfSplittingStringIntoLines(source, lines)) {
            std::string joined;
            for (size_t i = 0; i < candidate.size(); ++i) {
                if (i > 0) joined += '\n';
                joined += candidate[i];
            }
            out.push_back(std::move(joined));
        }
    }
    if (!sortByFirstLine) return out;
    // The order of CompareLengthOfFirstLine, with each candidate's line lengths worked out
    // once rather than at every comparison.
    struct Keyed {
        std::vector<size_t> lengths;
        size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        Keyed k{{}, i};
        for (std::string_view line : SplitLines(out[i])) k.lengths.push_back(CharacterCount(line));
        keyed.push_back(std::move(k));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        for (size_t i = 0; i < a.lengths.size() && i < b.lengths.size(); ++i)
            if (a.lengths[i] != b.lengths[i]) return a.lengths[i] > b.lengths[i];
        return a.lengths.size() < b.lengths.size();
    });
    std::vector<std::string> sorted;
    sorted.reserve(out.size());
    for (const Keyed& k : keyed) sorted.push_back(std::move(out[k.index]));
    return sorted;
}

std::optional<float> InsideScale(Vec2 available, Vec2 measured) {
    if (!(measured.x > 0) || !(measured.y > 0)) return std::nullopt;
    return std::min(available.x / measured.x, available.y / measured.y);
}

std::optional<ScaleTextPair> ChooseBestBreaking(const std::vector<std::string>& candidates, Vec2 available,
                                                const std::function<Vec2(const std::string&)>& measure) {
    std::optional<ScaleTextPair> best;
    for (const std::string& candidate : candidates) {
        const std::optional<float> s = InsideScale(available, measure(candidate));
        if (!s) continue;
        if (!best || *s > best->scale) best = ScaleTextPair{candidate, *s};
    }
    return best;
}

Vec2 AvailableBox(Vec2 box, float unitInset) {
    return {std::max(box.x - unitInset, 0.0f), std::max(box.y - unitInset, 0.0f)};
}

}  // namespace vexla
