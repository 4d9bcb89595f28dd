#pragma once
// Turns one keypad layout into key buttons and fits them into its backing sprite: the
// grid spans the backing's width less unitInset, its cells are square, and its bottom
// edge lies unitInset above the backing's bottom edge. On a computer the desktop keys of
// the keypad manager press the matching key, as a finger would.
#include <vector>

#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"
#include "quizview/KeypadLayout.h"

namespace vexla {

class KeypadButton;

class KeyBox : public CustomBehaviour {
public:
    Ref<Node> keysHolder;
    KeypadLayout layout;
    std::vector<Ref<KeypadButton>> buttons;
    Ref<SpriteDrawable> backing;
    float unitInset = 0.1f;
    float relativeButtonSpacing = 0.1f;

    // Builds whatever layout the template holds.
    void Awake() override;
    void Update(float dt) override;

    void GenerateButtons();
    void FitToScreen();

    // The first live, pressable button with that text, or nothing.
    KeypadButton* FindButton(std::string_view text) const;
};

}  // namespace vexla
