// The line-breaking fitters' choice without trying every breaking: the candidates of
// LineBreakCandidates are exponentially many (every way of cutting n words into up to
// maxLines lines), but which of them is drawn largest, and which of the largest comes
// first, follows from the widths of single lines.
//
// What it rests on (the contract of ITextMetrics): a text of several lines is as wide as its
// widest line and as tall as its number of lines makes it. So a candidate of k lines has the
// pixel size (widest of its lines, height of k lines), and its scale only shrinks as its
// widest line grows. Then, per line count k:
//   - the largest scale is that of the narrowest widest line over all breakings into k lines
//     (a min-max over where lines end, by dynamic programming);
//   - a breaking is among the largest exactly when each of its lines, alone, is narrow
//     enough for that scale;
//   - the first such breaking in the fitter's order is found line by line, keeping the
//     longest (screen fitter: longest first line first) or the shortest (unit fitter: its
//     enumeration takes a first line of one word first) line that still leaves a breaking
//     of the rest.
// The unit fitter's enumeration for L lines holds the breakings into exactly L lines and
// those into fewer whose last line is a single word (see Enumerate in TextBreaking.cpp); the
// screen fitter's sorted list holds every breaking into at most maxLines lines, the one-line
// text (with its own spacing) first.
#include <algorithm>
#include <array>
#include <limits>

#include "platform/Log.h"
#include "widgets/TextBreaking.h"

namespace vexla {

namespace {

constexpr float kNoWidth = std::numeric_limits<float>::infinity();

// The cut text and a warning when it is longer than the breakers take.
std::string CutToBreakableLength(std::string source) {
    const size_t length = CodePointCount(source);
    if (length <= kMaxBreakableCodePoints) return source;
    std::string cut = TruncateCodePoints(source, kMaxBreakableCodePoints);
    // At the last space, when that keeps most of it: no word is cut in half.
    if (const size_t space = cut.rfind(' '); space != std::string::npos && space > cut.size() / 2) cut.resize(space);
    LogWarning("A text of " + std::to_string(length) + " characters is longer than the " +
               std::to_string(kMaxBreakableCodePoints) + " that are broken into lines; it is cut to \"" +
               TruncateCodePoints(cut, 40) + "...\"");
    return cut + "\u2026";
}

class Search {
public:
    Search(std::vector<std::string> words, const BreakingMeasures& m) : words(std::move(words)), measures(m) {
        const size_t n = this->words.size();
        width.assign(n * (n + 1), 0);
        for (size_t i = 0; i < n; ++i) {
            std::string line;
            for (size_t j = i + 1; j <= n; ++j) {
                if (j > i + 1) line += ' ';
                line += this->words[j - 1];
                width[Index(i, j)] = measures.pixels(line).x;
            }
        }
    }

    size_t WordCount() const { return words.size(); }
    float Width(size_t i, size_t j) const { return width[Index(i, j)]; }

    // The height in pixels of a text of k lines (the metrics give it by the line count).
    float Height(int k) {
        if (static_cast<size_t>(k) < heights.size() && heights[k] >= 0) return heights[k];
        if (heights.size() <= static_cast<size_t>(k)) heights.resize(static_cast<size_t>(k) + 1, -1);
        std::vector<size_t> ends;
        for (int line = 1; line < k; ++line) ends.push_back(static_cast<size_t>(line));
        ends.push_back(words.size());
        return heights[k] = measures.pixels(Text(ends)).y;
    }

    std::optional<float> ScaleOf(float widest, int k) { return measures.scaleOfPixels({widest, Height(k)}); }

    // The largest scale of the breakings into exactly k lines, or nothing when none has a size.
    std::optional<float> BestScale(int k) {
        const size_t n = words.size();
        // narrowest[i]: the narrowest widest line of words 0..i cut into `lines` lines;
        // narrowestSized[i] the same among those with a line of some width.
        std::vector<float> narrowest(n + 1, kNoWidth), narrowestSized(n + 1, kNoWidth);
        for (size_t i = 1; i <= n; ++i) {
            narrowest[i] = Width(0, i);
            if (Width(0, i) > 0) narrowestSized[i] = Width(0, i);
        }
        for (int lines = 2; lines <= k; ++lines) {
            std::vector<float> next(n + 1, kNoWidth), nextSized(n + 1, kNoWidth);
            for (size_t i = static_cast<size_t>(lines); i <= n; ++i)
                for (size_t j = static_cast<size_t>(lines) - 1; j < i; ++j) {
                    const float w = Width(j, i);
                    next[i] = std::min(next[i], std::max(narrowest[j], w));
                    nextSized[i] = std::min(nextSized[i], std::max(narrowestSized[j], w));
                    if (w > 0) nextSized[i] = std::min(nextSized[i], std::max(narrowest[j], w));
                }
            narrowest = std::move(next);
            narrowestSized = std::move(nextSized);
        }
        if (narrowest[n] < kNoWidth)
            if (auto s = ScaleOf(narrowest[n], k)) return s;
        if (narrowestSized[n] < kNoWidth) return ScaleOf(narrowestSized[n], k);
        return std::nullopt;
    }

    // The ends of the lines (word indices, the last one the word count) of the first breaking
    // into exactly k lines, all drawn at scale `best`, in the order that prefers longer
    // (longestFirst) or shorter lines from the first line on; lastLineOneWord keeps only
    // those whose last line is one word. Nothing when there is none.
    std::optional<std::vector<size_t>> FirstAtScale(int k, float best, bool longestFirst, bool lastLineOneWord) {
        const size_t n = words.size();
        const auto scale0 = ScaleOf(0, k);
        const bool zeroWidthFits = scale0 && *scale0 >= best;
        // A line fits when it is no wider than a breaking at scale `best` may be; a line of
        // no width fits any breaking that has a line of some width.
        std::vector<bool> fitting(width.size(), false);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j <= n; ++j) {
                const float w = Width(i, j);
                const auto s = w > 0 ? ScaleOf(w, k) : std::nullopt;
                fitting[Index(i, j)] = w <= 0 || (s && *s >= best);
            }
        const auto fits = [&](size_t i, size_t j) { return static_cast<bool>(fitting[Index(i, j)]); };
        // possible[r][i][sized]: words i.. can be cut into r lines that fit (the last one a
        // single word when asked), given whether a line of some width came before.
        const size_t lines = static_cast<size_t>(k);
        std::vector<std::vector<std::array<bool, 2>>> possible(lines + 1,
                                                               std::vector<std::array<bool, 2>>(n + 1, {false, false}));
        for (size_t i = 0; i < n; ++i) {
            if (lastLineOneWord && n - i != 1) continue;
            if (!fits(i, n)) continue;
            for (int sized = 0; sized < 2; ++sized) possible[1][i][sized] = sized || Width(i, n) > 0 || zeroWidthFits;
        }
        for (size_t r = 2; r <= lines; ++r)
            for (size_t i = 0; i + r <= n; ++i)
                for (size_t j = i + 1; j + r - 1 <= n; ++j) {
                    if (!fits(i, j)) continue;
                    const bool sizedHere = Width(i, j) > 0;
                    for (int sized = 0; sized < 2; ++sized)
                        if (possible[r - 1][j][sized || sizedHere]) possible[r][i][sized] = true;
                }
        if (!possible[lines][0][0]) return std::nullopt;
        std::vector<size_t> ends;
        size_t at = 0;
        bool sized = false;
        for (size_t r = lines; r >= 2; --r) {
            std::optional<size_t> chosen;
            const size_t last = n - (r - 1);  // the latest end that leaves a word for each line after
            for (size_t step = 0; step < last - at; ++step) {
                const size_t j = longestFirst ? last - step : at + 1 + step;
                if (fits(at, j) && possible[r - 1][j][sized || Width(at, j) > 0]) {
                    chosen = j;
                    break;
                }
            }
            // possible[r][at][sized] holds, so some end was found.
            sized = sized || Width(at, *chosen) > 0;
            ends.push_back(*chosen);
            at = *chosen;
        }
        ends.push_back(n);
        return ends;
    }

    std::string Text(const std::vector<size_t>& ends) const {
        std::string out;
        size_t from = 0;
        for (size_t to : ends) {
            if (from > 0) out += '\n';
            for (size_t w = from; w < to; ++w) {
                if (w > from) out += ' ';
                out += words[w];
            }
            from = to;
        }
        return out;
    }

private:
    size_t Index(size_t i, size_t j) const { return i * (words.size() + 1) + j; }

    std::vector<std::string> words;
    const BreakingMeasures& measures;
    std::vector<float> width;  // width[Index(i, j)]: the line of words i..j-1
    std::vector<float> heights;
};

// Word counts of the lines, compared from the first line on.
bool WordCountsBefore(const std::vector<size_t>& a, const std::vector<size_t>& b, bool longestFirst) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return longestFirst ? a[i] > b[i] : a[i] < b[i];
    return a.size() < b.size();
}

}  // namespace

std::optional<ScaleTextPair> BestLineBreaking(const std::string& text, int maxLines, bool sortByFirstLine,
                                              const BreakingMeasures& measures) {
    std::string source = text;
    std::replace(source.begin(), source.end(), '\n', ' ');
    source = CutToBreakableLength(std::move(source));
    Search search(SplitWords(source), measures);
    const size_t n = search.WordCount();
    const auto whole = [&]() -> std::optional<ScaleTextPair> {
        if (const auto s = measures.scaleOfPixels(measures.pixels(source))) return ScaleTextPair{source, *s};
        return std::nullopt;
    };
    if (n <= 1 || maxLines <= 1) return whole();

    // The largest scale of any candidate: of the text on one line and of the breakings into
    // each line count.
    const int most = static_cast<int>(std::min<size_t>(static_cast<size_t>(maxLines), n));
    const std::optional<ScaleTextPair> oneLine = whole();
    bool found = oneLine.has_value();
    float best = found ? oneLine->scale : 0;
    for (int k = 2; k <= most; ++k)
        if (const auto s = search.BestScale(k); s && (!found || *s > best)) {
            best = *s;
            found = true;
        }
    if (!found) return std::nullopt;

    const auto result = [&](const std::vector<size_t>& ends) { return ScaleTextPair{search.Text(ends), best}; };
    if (sortByFirstLine) {
        // The one-line text sorts first (its line is the longest); then the breakings by the
        // lengths of their lines, longest first.
        if (oneLine && oneLine->scale >= best) return oneLine;
        std::optional<std::vector<size_t>> first;
        for (int k = 2; k <= most; ++k)
            if (auto ends = search.FirstAtScale(k, best, true, false))
                if (!first || WordCountsBefore(*ends, *first, true)) first = std::move(ends);
        if (first) return result(*first);
        return std::nullopt;
    }
    // The unit fitter's order: the enumerations for maxLines, maxLines − 1, …, 2 lines, each
    // by the length of its lines, shortest first; then the one-line text.
    // (With more lines on offer than words, every enumeration is that of one line more than
    // there are words.)
    for (int lines = std::min(maxLines, most + 1); lines >= 2; --lines) {
        std::optional<std::vector<size_t>> first;
        for (int k = 2; k <= std::min(lines, most); ++k)
            if (auto ends = search.FirstAtScale(k, best, false, k < lines))
                if (!first || WordCountsBefore(*ends, *first, false)) first = std::move(ends);
        if (first) return result(*first);
    }
    if (oneLine && oneLine->scale >= best) return oneLine;
    return std::nullopt;
}

}  // namespace vexla
