#pragma once
#include <string>

#include "platform/IOnScreenKeyboard.h"

namespace vexla {

class FakeKeyboard : public IOnScreenKeyboard {
public:
    void Open(const std::string& t, int limit) override;
    bool IsActive() const override { return active; }
    void SetActive(bool a) override;
    bool IsVisible() const override { return active; }
    bool ShowsOnScreen() const override { return onScreen; }
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override;
    int CharacterLimit() const override { return characterLimit; }
    void SetCharacterLimit(int limit) override { characterLimit = limit; }
    KeyboardStatus Status() const override { return status; }

    // The child types (appended, within the limit), confirms or cancels.
    void Type(const std::string& s);
    void Confirm();
    void Cancel();

    std::string text;
    bool active = false;
    // A phone's keyboard by default; false plays a desktop's.
    bool onScreen = true;
    // Zero or less means no limit; a change applies from the next SetText.
    int characterLimit = 0;
    int openCount = 0;
    KeyboardStatus status = KeyboardStatus::Done;
};

}  // namespace vexla
