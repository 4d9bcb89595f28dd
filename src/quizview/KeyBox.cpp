#include "quizview/KeyBox.h"

#include "core/Instantiate.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "quizview/KeypadButton.h"
#include "quizview/KeypadManager.h"

namespace vexla {

void KeyBox::Awake() { GenerateButtons(); }

void KeyBox::GenerateButtons() {
    // The template's key box builds once before the holder has chosen a layout: say so
    // only when there is a layout to name.
    if (!layout.layoutId.empty()) Log("Generating buttons for layout " + layout.layoutId);
    for (Ref<KeypadButton>& button : buttons)
        if (button) GetScene().Destroy(&button->GetNode());
    buttons.clear();
    Node* parent = keysHolder ? keysHolder.Get() : &GetNode();
    for (const KeypadButtonListing& listing : layout.buttons) {
        KeypadButton* button = Instantiate<KeypadButton>("KeypadButton", parent);
        if (!button) continue;
        button->PopulateButton(listing);
        buttons.emplace_back(button);
    }
}

void KeyBox::FitToScreen() {
    SpriteDrawable* box = backing.Get();
    if (!box || !box->sprite || layout.gridWidth < 1 || layout.gridHeight < 1) return;
    // The backing's size in the key box's space: its world size while the panel rests at
    // scale 1, and unskewed by the panel's pulse.
    const Vec2 unit = box->sprite->UnitSize();
    const Vec3 scale = &box->GetNode() == &GetNode() ? Vec3::One() : box->GetNode().localScale;
    const Vec2 size{unit.x * scale.x, unit.y * scale.y};
    const float i = unitInset;
    const float w = size.x - i;
    const float c = w / static_cast<float>(layout.gridWidth);
    const float h = c * static_cast<float>(layout.gridHeight);
    const float o = i + h / 2 - size.y / 2;
    const float gw = static_cast<float>(layout.gridWidth);
    const float gh = static_cast<float>(layout.gridHeight);
    for (Ref<KeypadButton>& ref : buttons) {
        KeypadButton* button = ref.Get();
        if (!button) continue;
        const KeypadButtonListing& l = button->listing;
        const float x = static_cast<float>(l.x), y = static_cast<float>(l.y);
        const float kw = static_cast<float>(l.width), kh = static_cast<float>(l.height);
        Node& node = button->GetNode();
        node.localPosition = {((x + kw / 2) / gw - 0.5f) * w, ((y + kh / 2) / gh - 0.5f) * h + o, 0};
        button->ApplyUnitDims({kw * c * (1 - relativeButtonSpacing), kh * c * (1 - relativeButtonSpacing)});
    }
}

KeypadButton* KeyBox::FindButton(std::string_view text) const {
    for (const Ref<KeypadButton>& ref : buttons)
        if (KeypadButton* b = ref.Get(); b && b->listing.text == text && b->listing.colour != KeypadButtonColour::NULL_KEY)
            return b;
    return nullptr;
}

void KeyBox::Update(float) {
    const KeypadManager* manager = KeypadManager::instance;
    if (!manager) return;
    Platform& platform = GetPlatform();
    // Typing into a text field must not type on the keypad too.
    if (platform.Keyboard().IsActive()) return;
    for (const DebugKeyMapping& mapping : manager->debugKeyMappings) {
        if (mapping.keyCode.empty() || !platform.Input().KeyPressed(mapping.keyCode)) continue;
        if (KeypadButton* button = FindButton(mapping.keyName)) button->PressFromKeyboard();
    }
}

}  // namespace vexla
