#pragma once
// The pure arithmetic of text fitting: words, lines, every way of breaking a text into
// lines, the order the fitters try them in, and the box left after an inset.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Utf8.h"
#include "widgets/ScaleTextPair.h"

namespace vexla {

// Pieces of text between single spaces, empty pieces dropped.
std::vector<std::string> SplitWords(std::string_view text);
// Lines of text between "\n", empty lines dropped.
std::vector<std::string_view> NonEmptyLines(std::string_view text);

// The candidate breakings of text into (at most) lineCount lines, each a list of lines:
// the words are cut, in order, into lines joined by single spaces. A text of one word, or
// a line count of 1 or less, gives the one candidate [text], spacing kept. Some candidates
// occur more than once.
std::vector<std::vector<std::string>> AllWaysOfSplittingStringIntoLines(const std::string& text, int lineCount);

// Every candidate text for fitting `text` into at most maxLines lines: line breaks in the
// text become spaces, candidates for maxLines, maxLines − 1, …, 1 lines follow each other,
// each joined with "\n". With sortByFirstLine they are ordered by CompareLengthOfFirstLine
// (stable, so duplicates keep their order). maxLines below 1 counts as 1. Their number grows
// exponentially with the words: the fitters use BestLineBreaking, which picks the same one
// as ChooseBestBreaking over these would.
std::vector<std::string> LineBreakCandidates(const std::string& text, int maxLines, bool sortByFirstLine);

// How a line-breaking fitter measures: a text's size in pixels (the widest line by the
// height of its lines, as ITextMetrics gives it), and the scale at which a text of that
// size fits the fitter's box (nothing when it has no size).
struct BreakingMeasures {
    std::function<Vec2(const std::string&)> pixels;
    std::function<std::optional<float>(Vec2 pixels)> scaleOfPixels;
};

// Longer texts are cut to this many characters (at a space when one is near the end, with
// "…" after) before they are broken into lines, with a warning: a text on screen is never
// near this long.
inline constexpr size_t kMaxBreakableCodePoints = 200;

// The breaking of `text` into at most maxLines lines that ChooseBestBreaking would pick from
// LineBreakCandidates(text, maxLines, sortByFirstLine), with its scale: the candidate drawn
// largest, ties to the first. Found from the widths of single lines, with dynamic
// programming over where lines end: for n words it measures n (n + 1) / 2 lines and takes
// about maxLines² n² steps. Nothing when no candidate has a size.
std::optional<ScaleTextPair> BestLineBreaking(const std::string& text, int maxLines, bool sortByFirstLine,
                                              const BreakingMeasures& measures);

// The largest uniform scale at which a text of that measured size fits the box; nothing
// when the text has no size in either direction.
std::optional<float> InsideScale(Vec2 available, Vec2 measured);

// The candidate drawn largest inside the box (ties to the earliest). measure gives a
// candidate's size at scale 1. Nothing when no candidate has a size.
std::optional<ScaleTextPair> ChooseBestBreaking(const std::vector<std::string>& candidates, Vec2 available,
                                                const std::function<Vec2(const std::string&)>& measure);

// The box left after taking the inset once off each axis; never negative.
Vec2 AvailableBox(Vec2 box, float unitInset);

}  // namespace vexla
