/*
 * Lists the ways a text can be broken into lines and picks the one that can be drawn largest.
 * SplitWords gives the words, Enumerate yields break positions as word indices, and
 * LineBreakCandidates turns these into strings, sorted on request. ChooseBestBreaking then
 * measures each string against the available box; an equal scale does not replace the best so far,
 * so the order of the candidates decides ties.
 */
#include "widgets/TextBreaking.h"

#include <algorithm>


namespace vexla {

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        // Repeated spaces give end == start and add no word. When no space is left, start becomes
        // text.size() + 1 and the loop ends.
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The result holds views, not copies, so the characters behind text must outlive it.
std::vector<std::string_view> NonEmptyLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::string_view line : SplitLines(text))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

namespace {
using Words = std::vector<std::string>;

std::string Join(const Words& words, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) out += ' ';
        out += words[i];
    }
    return out;
}

// The enumeration for the words from `begin` on, each candidate given by where its lines
// end (word indices, the last one words.size()); strings are joined only at the end.
using Cuts = std::vector<size_t>;
// Picks where the first line ends, then recurses on the remaining words with one line fewer.
// prefix holds the cuts chosen so far, and each push is undone after use so that sibling
// candidates start from the same state. Three words on two lines give {1, 3} and {2, 3}.
void Enumerate(size_t wordCount, size_t begin, int lineCount, Cuts& prefix, std::vector<Cuts>& out) {
    const size_t n = wordCount - begin;
    if (lineCount <= 1 || n <= 1) {
        prefix.push_back(wordCount);
        out.push_back(prefix);
        prefix.pop_back();
        return;
    }
    if (n < static_cast<size_t>(lineCount)) lineCount = static_cast<int>(n);
    // A long first line can leave fewer words than lines, so breakings with fewer lines appear
    // too: three words on three lines give {1, 2, 3} and {2, 3}.
    for (size_t a = 1; a < n; ++a) {
        prefix.push_back(begin + a);
        Enumerate(wordCount, begin + a, lineCount - 1, prefix, out);
        prefix.pop_back();
    }
}

std::vector<Cuts> EnumerateCuts(const Words& words, int lineCount) {
    std::vector<Cuts> out;
    Cuts prefix;
    Enumerate(words.size(), 0, lineCount, prefix, out);
    return out;
}
}  // namespace

std::vector<std::vector<std::string>> AllWaysOfSplittingStringIntoLines(const std::string& text, int lineCount) {
    const Words words = SplitWords(text);
    // The text comes back with its own spacing here, while the lines built below have single
    // spaces between words.
    if (lineCount <= 1 || words.size() <= 1) return {{text}};
    std::vector<std::vector<std::string>> out;
    for (const Cuts& cuts : EnumerateCuts(words, lineCount)) {
        std::vector<std::string> lines;
        size_t from = 0;
        for (size_t to : cuts) {
            lines.push_back(Join(words, from, to));
            from = to;
        }
        out.push_back(std::move(lines));
    }
    return out;
}

std::vector<std::string> LineBreakCandidates(const std::string& text, int maxLines, bool sortByFirstLine) {
    std::string source = text;
    // Line breaks already in the text become spaces, so it is broken afresh.
    std::replace(source.begin(), source.end(), '\n', ' ');
    const Words words = SplitWords(source);
    std::vector<size_t> wordLength;
    for (const auto& w : words) wordLength.push_back(CodePointCount(w));

    // Each candidate as its line ends and its line lengths in characters (the one-line
    // text keeps its own spacing); strings are made once the order is known.
    struct Candidate {
        Cuts cuts;  // empty: the source text as it is
        std::vector<size_t> lengths;
    };
    std::vector<Candidate> candidates;
    // A breaking can occur in more than one pass: for three words and maxLines 3, the cuts {2, 3}
    // come from both the three-line and the two-line pass.
    for (int lines = std::max(maxLines, 1); lines >= 1; --lines) {
        if (lines <= 1 || words.size() <= 1) {
            Candidate c;
            if (!source.empty()) c.lengths.push_back(CodePointCount(source));
            candidates.push_back(std::move(c));
            continue;
        }
        for (Cuts& cuts : EnumerateCuts(words, lines)) {
            Candidate c;
            size_t from = 0;
            for (size_t to : cuts) {
                // Cuts rise strictly, so to - from is at least 1 and the unsigned subtraction
                // cannot wrap. "ab cde" counts 1 + 2 + 3 = 6.
                size_t length = to - from - 1;  // the spaces between the line's words
                for (size_t w = from; w < to; ++w) length += wordLength[w];
                c.lengths.push_back(length);
                from = to;
            }
            // Moved only now, because the loop above still reads the cuts.
            c.cuts = std::move(cuts);
            candidates.push_back(std::move(c));
        }
    }
    // The order of CompareLengthOfFirstLine: longest first line first, then the second
    // line, and so on; a line-for-line prefix first. Stable, so duplicates keep their order.
    if (sortByFirstLine)
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            // Lengths {7, 3} come before {5, 5}, and {7} before {7, 3}.
            for (size_t i = 0; i < a.lengths.size() && i < b.lengths.size(); ++i)
                if (a.lengths[i] != b.lengths[i]) return a.lengths[i] > b.lengths[i];
            return a.lengths.size() < b.lengths.size();
        });

    std::vector<std::string> out;
    out.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        if (c.cuts.empty()) {
            out.push_back(source);
            continue;
        }
        std::string joined;
        joined.reserve(source.size());
        size_t from = 0;
        for (size_t to : c.cuts) {
            // Cuts are at least 1, so from is 0 only for the first line.
            if (from > 0) joined += '\n';
            for (size_t w = from; w < to; ++w) {
                if (w > from) joined += ' ';
                joined += words[w];
            }
            from = to;
        }
        out.push_back(std::move(joined));
    }
    return out;
}

std::optional<float> InsideScale(Vec2 available, Vec2 measured) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes, before the divisions.
    if (!(measured.x > 0) || !(measured.y > 0)) return std::nullopt;
    // The smaller ratio keeps both directions inside: available (10, 4) and measured (5, 4) give
    // min(2, 1) = 1.
    return std::min(available.x / measured.x, available.y / measured.y);
}

std::optional<ScaleTextPair> ChooseBestBreaking(const std::vector<std::string>& candidates, Vec2 available,
                                                const std::function<Vec2(const std::string&)>& measure) {
    std::optional<ScaleTextPair> best;
    for (const std::string& candidate : candidates) {
        const std::optional<float> s = InsideScale(available, measure(candidate));
        // Candidates without a usable size are passed over; if none has one, the result is empty.
        if (!s) continue;
        if (!best || *s > best->scale) best = ScaleTextPair{candidate, *s};
    }
    return best;
}

Vec2 AvailableBox(Vec2 box, float unitInset) {
    // The inset comes off once per axis, not once per side: box (3, 0.5) with inset 1 gives (2,
    // 0).
    return {std::max(box.x - unitInset, 0.0f), std::max(box.y - unitInset, 0.0f)};
}

}  // namespace vexla
