#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/ITextMetrics.h"
#include "platform/Math.h"
#include "platform/sdl/SdlFonts.h"

namespace vexla::sdl {

class SdlTextMetrics final : public ITextMetrics {
public:
    explicit SdlTextMetrics(SdlFonts& fonts) : fonts(fonts) {}
    Vec2 Measure(const std::string& font, float fontSize, const std::string& text) override;
    float CapHeight(const std::string& font, float fontSize) override;
    // Measurements actually made (not answered from the cache).
    size_t MeasurementsTaken() const { return taken; }

    // Above this many cached measurements the cache starts again (ever-changing texts).
    static constexpr size_t kMaxCached = 50000;

private:
    struct Key {
        std::string font;
        float size;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    SdlFonts& fonts;
    std::unordered_map<Key, Vec2, KeyHash> cache;
    size_t taken = 0;
    bool fallbackReported = false;
};

}  // namespace vexla::sdl
