#pragma once
// The text entry field: the typed text in an outlined rounded box with a flashing caret.
// Touching it opens the platform's on-screen keyboard; only ASCII letters and digits get
// through (upper-cased by default). It reports the text by named events (on each change,
// when the keyboard closes, on submission) and, while it has focus, lifts the whole
// interface so the field stays above the keyboard.
#include <functional>
#include <string>

#include "core/EventNames.h"
#include "layout/AppliedValues.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class GridBoxHolder;
class IOnScreenKeyboard;

class TextInputArea : public CustomBehaviour {
public:
    bool hasFocus = false;
    std::string currentInput;
    Ref<Node> inputTextHolder;
    // The typed text's drawable, whose drawn width places the caret.
    Ref<Drawable> inputTextBounds;
    Ref<Node> markerTextHolder;
    Ref<TextDrawable> inputTextDrawable;
    Ref<TextDrawable> markerTextDrawable;
    float inputFlashTimer = 0;
    // Caret half-period, seconds.
    float inputFlashDuration = 0.5f;
    bool showingInputMarker = false;
    // The keyboard opened on focus; none when closed for a screen transition or unfocused.
    IOnScreenKeyboard* osKeyboard = nullptr;
    int maxLength = 20;
    bool forceUpperCase = true;
    std::string onTextChanged;
    std::string onLoseFocus;
    std::string onSubmitText;
    Vec2 screenDimsToFit;
    bool enforceMinimumInches = true;
    // Colour of the text, the caret and the border box.
    Colour outlineColour = Colour::Black();
    Ref<GridBoxHolder> whiteInternalHolder;
    Ref<GridBoxHolder> borderBoxHolder;
    float screenLiftOnSelectLandscape = 0;
    float screenLiftOnSelectPortrait = 0;

    // Whether the menus are between two views (their active view is SCREEN_TRANSITION):
    // a focused area then closes its keyboard. Set by the menu navigation; none = never.
    static std::function<bool()> isScreenTransition;

    void Start() override;
    void Update(float dt) override;
    // Going away while focused closes the keyboard and lets the interface down: left
    // open, the keyboard would keep every button deaf.
    void OnDestroy() override;

    void ApplySize(Vec2 size);
    void FitTextToScreen();
    void ReceiveFocus();
    void LoseFocus();
    // Copies the keyboard's text, filtered, into the input (reported when it changed).
    void TakeTypedText();
    void Submit();
    // Ends the typing and submits what was typed, as the keyboard's confirm key does, for
    // a button that leaves the view while the keyboard is open (the school code's "Back").
    void SubmitTyping();
    std::string FilterText(const std::string& sourceText) const;
    // 0 where the platform's keyboard is not drawn over the game.
    float GetScreenLiftAmount() const;

    void OnTextInputAreaClicked();
    void OnRequestSubmit();
    void OnLeaveView();
    void OnScreenResize();
    // Dismissed (sliding out): takes no more touches and gives up focus and keyboard.
    void OnDismissedByUIRegistry() override;

    VEXLA_MESSAGES(TextInputArea, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnTextInputAreaClicked),
        VEXLA_EVENT_HANDLER(OnRequestSubmit),
        VEXLA_EVENT_HANDLER(OnLeaveView),
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    void ShowMarker(bool shown);
    void FireWithText(const std::string& eventName);
    // Closes the keyboard this area opened and ends the focus, without submitting.
    void CloseWithoutSubmitting();
    // Applies again what a view changed since: the colour, the box, the text (also into
    // the open keyboard) and the keyboard's character limit.
    void ApplyChangedFields();
    void ApplyColour();
    void ShowInput();

    bool dismissed = false;
    AppliedValues<Colour> appliedColour;
    AppliedValues<Vec2, bool> appliedBox;
    AppliedValues<std::string> appliedInput;
    AppliedValues<int> appliedLimit;
};

}  // namespace vexla
