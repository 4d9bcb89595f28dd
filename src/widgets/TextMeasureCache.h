#pragma once
// Remembers text measurements by font, font size and string, so that fitting code that
// tries hundreds of line breakings of one text measures each distinct candidate once.
// One cache belongs to one user (a fitter); it forgets everything when it is asked to
// measure with other metrics than before, and starts again when it grows too large.
#include <cstddef>
#include <string>
#include <string_view>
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
    };
    // Looked up without copying the strings.
    struct KeyView {
        std::string_view font;
        float fontSize;
        std::string_view text;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.font, k.fontSize, k.text}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.font, k.fontSize, k.text}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.fontSize == y.fontSize && x.text == y.text && x.font == y.font;
        }
    };
    std::unordered_map<Key, Vec2, KeyHash, KeyEqual> entries;
    const ITextMetrics* metricsInUse = nullptr;
};

}  // namespace vexla
