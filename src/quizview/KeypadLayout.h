#pragma once
// The plain records that describe keypads: a layout (grid size and keys), one key of a
// layout, the sprite sets and icons of the key template, and the desktop keys that type
// on the keypad. Layouts and key mappings are scene data (assets/scene/keypad.json).
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace vexla {

struct Sprite;

enum class KeypadButtonColour { WHITE = 0, BLUE = 1, RED = 2, GREEN = 3, NULL_KEY = 4 };

struct KeypadButtonListing {
    // The key id: the text sent with "OnKeypadPressed", and the key's label.
    std::string text;
    // Grid column of the left edge and row of the bottom edge (0 = leftmost, bottom).
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    // NULL_KEY makes an inert placeholder.
    KeypadButtonColour colour = KeypadButtonColour::WHITE;
};

struct KeypadLayout {
    std::string layoutId;
    int gridWidth = 1;
    int gridHeight = 1;
    std::vector<KeypadButtonListing> buttons;
};

// A desktop key that types a key text. keyCode is the platform's key name ("7",
// "Backspace", "Return"); empty means no key.
struct DebugKeyMapping {
    std::string keyName;
    std::string keyCode;
};

struct KeypadButtonSpriteListing {
    KeypadButtonColour colour = KeypadButtonColour::WHITE;
    int width = 1;
    int height = 1;
    std::shared_ptr<Sprite> topSprite;
    std::shared_ptr<Sprite> bottomSprite;
    Colour textColour = Colour::White();
};

struct KeyTextToSpriteMap {
    std::string text;
    std::shared_ptr<Sprite> sprite;
};

}  // namespace vexla
