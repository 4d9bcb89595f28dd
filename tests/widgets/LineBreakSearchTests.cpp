// The line-breaking fitters' search (BestLineBreaking) against the exhaustive choice it
// replaces (ChooseBestBreaking over LineBreakCandidates): the same breaking and scale for
// every text the game shows and for random texts under odd metrics, pinned results for the
// game's texts, and long texts cut instead of freezing the game.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "platform/Log.h"
#include "fixtures/GameTexts.h"
#include "widgets/TextBreaking.h"

namespace vexla::testing {
namespace {

// Pixel metrics with the contract of ITextMetrics (widest line, height by line count), and
// a world size made of them.
struct Metrics {
    std::map<char, float> charWidth;      // others 1
    std::map<std::string, float> kerning; // pairs of characters
    float lineHeight = 2;
    // World size = (a·w + b·h, c·w + d·h): 1, 0, 0, 1 upright; others as a turned node.
    float a = 1, b = 0, c = 0, d = 1;

    float LineWidth(std::string_view line) const {
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            auto it = charWidth.find(line[i]);
            w += it == charWidth.end() ? 1 : it->second;
            if (i > 0)
                if (auto k = kerning.find(std::string(line.substr(i - 1, 2))); k != kerning.end()) w += k->second;
        }
        return std::max(w, 0.0f);
    }
    Vec2 Pixels(const std::string& text) const {
        const auto lines = SplitLines(text);
        float widest = 0;
        for (auto l : lines) widest = std::max(widest, LineWidth(l));
        return {widest, lineHeight * static_cast<float>(lines.size())};
    }
    Vec2 World(Vec2 p) const { return {a * p.x + b * p.y, c * p.x + d * p.y}; }
};

struct Choice {
    std::optional<ScaleTextPair> searched, exhaustive;
};

Choice BothWays(const std::string& text, int maxLines, bool screenOrder, Vec2 box, const Metrics& m) {
    Choice c;
    c.searched = BestLineBreaking(text, maxLines, screenOrder,
                                  {[&m](const std::string& t) { return m.Pixels(t); },
                                   [&m, box](Vec2 pixels) { return InsideScale(box, m.World(pixels)); }});
    c.exhaustive = ChooseBestBreaking(LineBreakCandidates(text, maxLines, screenOrder), box,
                                      [&m](const std::string& t) { return m.World(m.Pixels(t)); });
    return c;
}

void ExpectSameChoice(const Choice& c, const std::string& what) {
    ASSERT_EQ(c.searched.has_value(), c.exhaustive.has_value()) << what;
    if (!c.searched) return;
    EXPECT_EQ(c.searched->text, c.exhaustive->text) << what;
    EXPECT_EQ(c.searched->scale, c.exhaustive->scale) << what;
}

std::string Shown(std::string text) {
    for (char& ch : text)
        if (ch == '\n') ch = '|';
    return text;
}

// The word counts of a breaking's lines.
std::vector<size_t> WordCounts(const std::vector<std::string>& lines) {
    std::vector<size_t> counts;
    for (const auto& l : lines) counts.push_back(SplitWords(l).size());
    return counts;
}

// The search takes the enumeration for L lines to hold, in the order of their word counts
// (shortest first line first), every breaking into exactly L lines and every breaking into
// fewer lines (at least two) whose last line is a single word.
TEST(LineBreakSearchTest, TheEnumerationHoldsWhatTheSearchAssumes) {
    for (size_t n = 2; n <= 8; ++n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += (i ? " w" : "w") + std::to_string(i);
        for (int lines = 2; lines <= 6; ++lines) {
            std::vector<std::vector<size_t>> expected;
            // Every composition of n into at least two parts, in lexicographic order.
            std::vector<std::vector<size_t>> all{{}};
            for (size_t used = 0; used < n; ++used) {
                std::vector<std::vector<size_t>> next;
                for (auto& parts : all) {
                    size_t sum = 0;
                    for (size_t p : parts) sum += p;
                    if (sum == n) next.push_back(parts);
                    else
                        for (size_t p = 1; sum + p <= n; ++p) {
                            auto more = parts;
                            more.push_back(p);
                            next.push_back(more);
                        }
                }
                all = std::move(next);
            }
            std::sort(all.begin(), all.end());
            for (const auto& parts : all) {
                const int k = static_cast<int>(parts.size());
                if (k >= 2 && k <= lines && (k == lines || parts.back() == 1)) expected.push_back(parts);
            }
            std::vector<std::vector<size_t>> got;
            for (const auto& candidate : AllWaysOfSplittingStringIntoLines(text, lines))
                got.push_back(WordCounts(candidate));
            EXPECT_EQ(got, expected) << n << " words, " << lines << " lines";
        }
    }
}

// Random texts, line counts, boxes and metrics: narrow and wide letters, kerning that takes
// width back, letters of no width at all (a line of them has none), and a turned node whose
// drawn width grows with the text's height as well.
TEST(LineBreakSearchTest, RandomTextsBreakAsTheExhaustiveChoice) {
    std::mt19937 random(20);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Metrics plain, odd, turned, nothing;
    odd.charWidth = {{'i', 0.5f}, {'m', 3}, {'w', 2.5f}, {'z', 0}};
    odd.kerning = {{"av", -0.75f}, {"va", -0.5f}, {"mm", 0.25f}};
    turned = odd;
    turned.a = 0.8f, turned.b = 0.6f, turned.c = 0.6f, turned.d = 0.8f;
    nothing.charWidth = {{'a', 0}, {'i', 0}, {'m', 0}, {'v', 0}, {'w', 0}, {'z', 0}};
    const Metrics* metrics[] = {&plain, &odd, &turned, &nothing};
    const char letters[] = "aimvwz";
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const int words = pick(0, 9);
        for (int w = 0; w < words; ++w) {
            if (w > 0) text += pick(0, 5) == 0 ? (pick(0, 1) ? "  " : "\n") : " ";
            for (int l = pick(1, 4); l > 0; --l) text += letters[pick(0, 5)];
        }
        if (pick(0, 9) == 0) text = " " + text + " ";
        const int maxLines = pick(0, 6);
        const Vec2 box{static_cast<float>(pick(0, 40)) / 2, static_cast<float>(pick(0, 40)) / 2};
        const Metrics& m = *metrics[pick(0, 3)];
        for (bool screen : {true, false}) {
            std::ostringstream what;
            what << "'" << Shown(text) << "' in " << maxLines << " lines, box " << box.x << " x " << box.y
                 << (screen ? ", screen order" : ", unit order") << ", metrics " << (&m - &plain);
            ExpectSameChoice(BothWays(text, maxLines, screen, box, m), what.str());
        }
        if (::testing::Test::HasFailure()) return;
    }
}

// Boxes around a text's one-line size (one unit a character, two a line): wide and low,
// half and a third as wide, narrow and tall, square.
std::vector<Vec2> BoxesFor(const std::string& text) {
    const float length = static_cast<float>(CodePointCount(text));
    return {{length, 2}, {40, 3}, {length / 2, 8}, {length / 3, 12}, {12, 40}, {20, 20}};
}

TEST(LineBreakSearchTest, EveryGameTextBreaksAsTheExhaustiveChoice) {
    const auto texts = fixtures::GameTexts(VEXLA_GAME_TEXTS, VEXLA_TEST_ASSETS);
    ASSERT_GT(texts.size(), 100u) << "the list of the game's texts or the sticker collection is missing";
    Metrics plain, odd;
    odd.charWidth = {{'i', 0.4f}, {'l', 0.4f}, {'m', 1.6f}, {'w', 1.5f}, {' ', 0.5f}};
    for (const fixtures::GameText& t : texts)
        for (const Metrics* m : {&plain, &odd})
            for (Vec2 box : BoxesFor(t.text))
                ExpectSameChoice(BothWays(t.text, t.maxLines, t.screenOrder, box, *m),
                                 "'" + t.text + "' in a box of " + std::to_string(box.x) + " x " + std::to_string(box.y));
}

// What the fitters made of the game's texts before the search replaced the exhaustive
// choice, kept in tests/widgets/fixtures/game_texts_broken.tsv: maxLines, fitter, box width
// and height, the text, and its breaking ("|" for a line break), one unit a character.
TEST(LineBreakSearchTest, GameTextsBreakAsPinned) {
    std::ifstream pinned(VEXLA_GAME_TEXTS_BROKEN);
    ASSERT_TRUE(pinned) << VEXLA_GAME_TEXTS_BROKEN;
    Metrics plain;
    std::string line;
    size_t rows = 0;
    while (std::getline(pinned, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string lines, order, w, h, text, broken;
        for (std::string* field : {&lines, &order, &w, &h, &text}) std::getline(fields, *field, '\t');
        std::getline(fields, broken);
        const Vec2 box{std::stof(w), std::stof(h)};
        const auto best = BestLineBreaking(text, std::stoi(lines), order == "1",
                                           {[&plain](const std::string& t) { return plain.Pixels(t); },
                                            [box](Vec2 pixels) { return InsideScale(box, pixels); }});
        ASSERT_TRUE(best) << text;
        EXPECT_EQ(Shown(best->text), broken) << "'" << text << "' in a box of " << w << " x " << h;
        ++rows;
    }
    EXPECT_GT(rows, 300u);
}

// A text far longer than any on screen (a damaged or hostile pack title) is cut to the
// breakable length, at a space, with a warning, and broken from there: no search over its
// whole length, however long.
TEST(LineBreakSearchTest, AVeryLongTextIsCutWithAWarning) {
    Metrics plain;
    const BreakingMeasures measures{[&plain](const std::string& t) { return plain.Pixels(t); },
                                    [](Vec2 pixels) { return InsideScale({60, 20}, pixels); }};
    for (size_t length : {kMaxBreakableCodePoints + 1, size_t{1000}, size_t{1} << 20}) {
        std::string title;
        while (title.size() < length) title += "Sparkly ";
        title.resize(length);
        LogCapture log;
        const auto best = BestLineBreaking(title, 4, true, measures);
        ASSERT_TRUE(best) << length;
        EXPECT_EQ(log.Count("characters is longer than the " + std::to_string(kMaxBreakableCodePoints) +
                            " that are broken into lines"),
                  1u)
            << length;
        const std::string kept = best->text.substr(0, best->text.size() - std::string("\u2026").size());
        EXPECT_EQ(best->text.substr(kept.size()), "\u2026");
        EXPECT_LE(CodePointCount(kept), kMaxBreakableCodePoints);
        EXPECT_GT(CodePointCount(kept), kMaxBreakableCodePoints - 10);
        EXPECT_EQ(kept.back(), 'y') << "cut at a space, not inside a word";
        EXPECT_LE(NonEmptyLines(best->text).size(), 4u);
    }
    // Up to the breakable length nothing is cut or logged.
    std::string longest(kMaxBreakableCodePoints, 'a');
    for (size_t i = 7; i < longest.size(); i += 8) longest[i] = ' ';
    LogCapture log;
    const auto best = BestLineBreaking(longest, 4, true, measures);
    ASSERT_TRUE(best);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(best->text.find("\u2026"), std::string::npos);
}

}  // namespace
}  // namespace vexla::testing
