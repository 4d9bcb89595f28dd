#pragma once
// Static helpers for random orders, identifiers, colours and compact number strings.
// All randomness comes from the platform's random source.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace vexla {

class MathTools {
public:
    // A uniformly random permutation of 0 … count−1 (empty for count <= 0).
    static std::vector<int> ShuffledIndexList(int count);
    // 0 … count−1 taken alternately from the front and the back: 5 gives 0, 4, 1, 3, 2.
    static std::vector<int> FlipFloppingIndexList(int count);
    // segmentCount groups of segmentLength capital letters joined by "-".
    static std::string GenerateUniqueIdentifier(int segmentCount, int segmentLength);
    static std::string RandomLetter(bool upperCase);
    // 0xRRGGBB to a colour; channels are divided by 256, so 0xFF gives 0.99609375.
    static Colour ColourFromHex(int hexValue, float alpha);
    // Base-32 digits 0-9A-V, most significant first; "0" for 0 or less.
    static std::string IntToBase32(int sourceNumber);
};

struct SpecialCharacters {
    // U+00A0, for texts that must not wrap between two words.
    static inline const std::string NON_BREAKING_SPACE = "\xC2\xA0";
};

}  // namespace vexla
