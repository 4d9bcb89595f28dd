#pragma once
// The game's named colours, read from assets/scene/colours.json:
//   { "colours": [ { "identifier": "BTN_ORANGE", "hex": "#E8590C", "alpha": 1 }, … ] }
// A listing with a bad hex value or alpha is skipped with an error line naming it; a
// missing or damaged file gives no listings (every lookup then gives opaque black).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ColourManager.h"

namespace vexla {

class IResources;
class SceneValues;

inline constexpr const char* kPaletteResource = "scene/colours.json";

std::vector<ColourListing> LoadPalette(IResources& resources, const std::string& resourcePath = kPaletteResource);
std::vector<ColourListing> ParsePalette(const SceneValues& values);

// "#RRGGBB" or "RRGGBB" (channels / 255), nothing when malformed.
std::optional<Colour> ColourFromHexText(std::string_view hex, float alpha = 1);

// The colour of that id from the scene's colour manager, or the fallback when there is no
// manager or no such listing.
Colour PaletteColour(std::string_view identifier, Colour fallback);

// Contrast ratio of two opaque colours (1 to 21), as used for readable text.
float ContrastRatio(Colour a, Colour b);

}  // namespace vexla
