#pragma once
// Remembers text measurements by font, font size and string, so that fitting code that
// tries hundreds of line breakings of one text measures each distinct candidate once.
// One cache belongs to one user (a fitter); it forgets everything when it is asked to
// measure with other metrics than before, and starts again when it grows too large.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/Math.h"

namespace vexla {

class ITextMetrics;

class TextMeasureCache {
public:
    // Above this many entries the cache starts again (texts that change all the time).
    static constexpr size_t kMaxEntries = 4096;

    // The text's size in pixels, as metrics.Measure gives it.
    Vec2 Measure(ITextMetrics& metrics, const std::string& font, float fontSize, const std::string& text);

    void Clear();
    size_t Size() const { return entries.size(); }

private:
    struct Key {
        std::string font;
        float fontSize;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, Vec2, KeyHash> entries;
    const ITextMetrics* metricsInUse = nullptr;
};

}  // namespace vexla
