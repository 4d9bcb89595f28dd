#pragma once
#include <string>

#include "platform/IOnScreenKeyboard.h"

namespace vexla::sdl {

class SdlKeyboard final : public IOnScreenKeyboard {
public:
    void Open(const std::string& text, int characterLimit) override;
    bool IsActive() const override { return active; }
    void SetActive(bool active) override;
    bool IsVisible() const override { return active; }
    // The browser build on a touch screen, and SDL's own on-screen keyboards (phones).
    bool ShowsOnScreen() const override;
    std::string Text() const override { return text; }
    void SetText(const std::string& text) override;
    int CharacterLimit() const override { return characterLimit; }
    void SetCharacterLimit(int limit) override;
    KeyboardStatus Status() const override { return status; }

    // Typed text (control characters dropped), appended within the limit.
    void Type(const std::string& typed);
    // A key while the keyboard is open: Return / Keypad Enter confirm, Escape / AC Back
    // cancel, Backspace deletes. True when the keyboard took the key.
    bool HandleKey(const std::string& keyName);
    // The platform's keyboard was hidden by the user.
    void Close(KeyboardStatus how);

private:
    std::string text;
    bool active = false;
    int characterLimit = 0;
    KeyboardStatus status = KeyboardStatus::Done;
};

}  // namespace vexla::sdl
