/*
 * Answers repeated text measurements from a hash map and asks the metrics only on a miss.
 */
#include "widgets/TextMeasureCache.h"

#include <functional>

#include "platform/Platform.h"

namespace vexla {

size_t TextMeasureCache::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    // The shifts of the running hash make the order count, so swapping font and text normally
    // changes the result.
    h ^= std::hash<std::string_view>{}(k.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<float>{}(k.fontSize) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

Vec2 TextMeasureCache::Measure(ITextMetrics& metrics, const std::string& font, float fontSize,
                               const std::string& text) {
    // Metrics are told apart by address; sizes from another object must not answer for this one.
    if (&metrics != metricsInUse) {
        entries.clear();
        metricsInUse = &metrics;
    }
    if (auto it = entries.find(KeyView{font, fontSize, text}); it != entries.end()) return it->second;
    const Vec2 size = metrics.Measure(font, fontSize, text);
    // Emptied before the insertion, so the map never holds more than kMaxEntries.
    if (entries.size() >= kMaxEntries) entries.clear();
    entries.emplace(Key{font, fontSize, text}, size);
    return size;
}

void TextMeasureCache::Clear() {
    entries.clear();
    metricsInUse = nullptr;
}

}  // namespace vexla
