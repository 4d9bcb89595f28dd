#pragma once
// The on-screen keyboard.
#include <string>

namespace vexla {

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

class IOnScreenKeyboard {
public:
    virtual ~IOnScreenKeyboard() = default;
    // Opens the keyboard editing the given text; characterLimit 0 = none.
    virtual void Open(const std::string& text, int characterLimit) = 0;
    // Whether the keyboard is open and taking keys; SetActive(false) closes it.
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsVisible() const = 0;
    // Whether an open keyboard is drawn over the game (a phone's or a tablet's), so that
    // the interface lifts above it and what it covers takes no presses. False on a
    // desktop, where the typing comes from the physical keys and nothing is covered.
    virtual bool ShowsOnScreen() const = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual int CharacterLimit() const = 0;
    virtual void SetCharacterLimit(int limit) = 0;
    virtual KeyboardStatus Status() const = 0;
};

}  // namespace vexla
