/*
 * Turns palette listings into colours, looks colours up by identifier and measures contrast.
 * ParsePalette judges each listing by itself, so a bad one is reported and left out while the
 * others are kept. PaletteColour searches the list held by ColourManager, so what LoadPalette
 * returns has no effect on lookups until it is placed there.
 */
#include "widgets/Palette.h"

#include <algorithm>
#include <cmath>

#include "core/SceneValues.h"

namespace vexla {

std::optional<Colour> ColourFromHexText(std::string_view hex, float alpha) {
    // Only one leading # is dropped; a second one would leave seven characters and fail the length
    // test.
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6) return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        int v = 0;
        for (int j = 0; j < 2; ++j) {
            const char c = hex[static_cast<size_t>(2 * i + j)];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return std::nullopt;
            // The first digit ends up as the sixteens: "E8" gives 14, then 14 * 16 + 8 = 232.
            v = v * 16 + d;
        }
        channels[i] = v;
    }
    return Colour{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, alpha};
}

std::vector<ColourListing> ParsePalette(const SceneValues& values) {
    values.CheckKnownKeys({"_about", "colours"});
    std::vector<ColourListing> out;
    for (const SceneValues& item : values.GetObjectList("colours")) {
        item.CheckKnownKeys({"identifier", "hex", "alpha"});
        const std::string id = item.GetString("identifier", "");
        const std::string hex = item.GetString("hex", "");
        const float alpha = item.GetFloat("alpha", 1, {.min = 0, .max = 1});
        if (id.empty()) {
            item.ReportError("identifier", "a colour needs an identifier; listing skipped");
            continue;
        }
        const std::optional<Colour> colour = ColourFromHexText(hex, alpha);
        if (!colour) {
            item.ReportError("hex", "\"" + hex + "\" is not a colour #RRGGBB; " + id + " skipped");
            continue;
        }
        out.push_back({id, *colour});
    }
    return out;
}

std::vector<ColourListing> LoadPalette(IResources& resources, const std::string& resourcePath) {
    return ParsePalette(SceneValues::Load(resources, resourcePath));
}

Colour PaletteColour(std::string_view identifier, Colour fallback) {
    if (!ColourManager::instance) return fallback;
    // The first match wins; ParsePalette does not remove duplicate identifiers.
    for (const auto& c : ColourManager::instance->colours)
        if (c.identifier == identifier) return c.colour;
    return fallback;
}

namespace {
// Relative luminance: the sRGB channels are made linear before they are weighted. The weights add
// up to 1, so black gives 0 and white 1; alpha is ignored.
float Luminance(Colour c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
}  // namespace

float ContrastRatio(Colour a, Colour b) {
    const float la = Luminance(a), lb = Luminance(b);
    // Lighter over darker makes the order of the arguments irrelevant; black and white give 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace vexla
