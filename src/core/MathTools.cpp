/*
 * Computes index orders, random letters and identifiers, colours and base-32 text, keeping no
 * state between calls. The random results come from the platform's source, so a platform must be
 * current before they are asked for.
 */
#include "core/MathTools.h"

#include <algorithm>

#include "platform/Platform.h"

namespace vexla {

// Moves one randomly drawn entry at a time from working to result. With 3 entries, drawing
// positions 1, 1, 0 gives 1, 2, 0. Erasing shifts the rest down, so the cost grows with the square
// of count.
std::vector<int> MathTools::ShuffledIndexList(int count) {
    std::vector<int> working, result;
    if (count <= 0) return result;
    working.reserve(count);
    result.reserve(count);
    for (int i = 0; i < count; ++i) working.push_back(i);
    IRandom& random = Platform::Current().Random();
    while (!working.empty()) {
        const int i = random.Range(0, static_cast<int>(working.size()));
        result.push_back(working[i]);
        working.erase(working.begin() + i);
    }
    return result;
}

std::vector<int> MathTools::FlipFloppingIndexList(int count) {
    std::vector<int> result;
    if (count <= 0) return result;
    int front = 0, back = count - 1;
    bool fromFront = true;
    // With an odd count both ends meet on the middle index, which is taken once.
    while (front <= back) {
        result.push_back(fromFront ? front++ : back--);
        fromFront = !fromFront;
    }
    return result;
}

std::string MathTools::RandomLetter(bool upperCase) {
    const int i = Platform::Current().Random().Range(0, 26);
    return std::string(1, static_cast<char>((upperCase ? 'A' : 'a') + i));
}

std::string MathTools::GenerateUniqueIdentifier(int segmentCount, int segmentLength) {
    std::string id;
    for (int s = 0; s < segmentCount; ++s) {
        if (s > 0) id += '-';
        for (int i = 0; i < segmentLength; ++i) id += RandomLetter(true);
    }
    return id;
}

Colour MathTools::ColourFromHex(int hexValue, float alpha) {
    // Division drops the lower channels and the remainder drops the higher ones: 0x336699 gives 51
    // / 256 = 0.19921875 for red.
    const float r = static_cast<float>((hexValue / 65536) % 256) / 256.0f;
    const float g = static_cast<float>((hexValue / 256) % 256) / 256.0f;
    const float b = static_cast<float>(hexValue % 256) / 256.0f;
    return {r, g, b, alpha};
}

std::string MathTools::IntToBase32(int sourceNumber) {
    if (sourceNumber <= 0) return "0";
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    std::string out;
    // Digits come out lowest first, hence the reversal below: 1000 gives '8', then 'V', and ends
    // as "V8".
    for (int n = sourceNumber; n > 0; n /= 32) out += kDigits[n % 32];
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace vexla
