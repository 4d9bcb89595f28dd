#include "widgets/TextInputArea.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "platform/Platform.h"
#include "widgets/FitTextToScreenSize.h"
#include "widgets/GridBox.h"
#include "widgets/GridBoxHolder.h"

namespace vexla {

std::function<bool()> TextInputArea::isScreenTransition;

namespace {
constexpr const char* kCaret = "|";
}

void TextInputArea::Start() {
    if (TextDrawable* m = markerTextDrawable.Get()) m->text.clear();
    ApplyColour();
    ShowInput();
    FitTextToScreen();
}

void TextInputArea::ApplyColour() {
    appliedColour.Remember(outlineColour);
    for (const Ref<TextDrawable>& text : {inputTextDrawable, markerTextDrawable})
        if (TextDrawable* t = text.Get()) t->colour = outlineColour;
    // Stored now and applied when the holder makes its box (or at once if it has).
    if (GridBoxHolder* border = borderBoxHolder.Get()) border->ApplyColour(outlineColour);
}

void TextInputArea::ShowInput() {
    appliedInput.Remember(currentInput);
    if (TextDrawable* t = inputTextDrawable.Get()) t->text = currentInput;
}

void TextInputArea::ApplyChangedFields() {
    if (appliedColour.Changed(outlineColour)) ApplyColour();
    bool refit = appliedBox.Changed(screenDimsToFit, enforceMinimumInches);
    if (appliedInput.Changed(currentInput)) {
        ShowInput();
        if (osKeyboard) osKeyboard->SetText(currentInput);
        refit = true;
    }
    if (refit) FitTextToScreen();
    if (appliedLimit.Changed(maxLength)) {
        appliedLimit.Remember(maxLength);
        if (osKeyboard) osKeyboard->SetCharacterLimit(maxLength);
    }
}

void TextInputArea::ShowMarker(bool shown) {
    showingInputMarker = shown;
    // Two plain assignments: GCC 12 sees a false overlap (-Wrestrict) in the inlined
    // assignment of a conditional C string.
    if (TextDrawable* m = markerTextDrawable.Get()) {
        if (shown) m->text = kCaret;
        else m->text.clear();
    }
}

void TextInputArea::FireWithText(const std::string& eventName) {
    if (!eventName.empty()) EventManager::FireEventWithObject(eventName, EventArg(currentInput));
}

void TextInputArea::ApplySize(Vec2 size) {
    screenDimsToFit = size;
    for (const Ref<TextDrawable>& text : {inputTextDrawable, markerTextDrawable})
        if (TextDrawable* t = text.Get())
            if (auto* fit = t->GetNode().GetComponent<FitTextToScreenSize>()) fit->relativeScreenDims = size;
    FitTextToScreen();
}

void TextInputArea::FitTextToScreen() {
    appliedBox.Remember(screenDimsToFit, enforceMinimumInches);
    Node& node = GetNode();
    Vec2 outer;
    for (GridBoxHolder* holder : node.GetComponentsInChildren<GridBoxHolder>()) {
        holder->enforceMinimumInches = enforceMinimumInches;
        holder->screenDimsToFit = screenDimsToFit;
        holder->FitToScreen();
        if (const GridBox* box = holder->GetGridBox()) {
            const Vec2 s = box->GetSize();
            outer = {std::max(outer.x, s.x), std::max(outer.y, s.y)};
        }
    }
    for (FitTextToScreenSize* fit : node.GetComponentsInChildren<FitTextToScreenSize>())
        fit->FitInsideRelativeScreenDims(fit->relativeScreenDims, -1);
    // The whole box takes the touch.
    if (ClickArea* area = GetClickArea(); area && outer.x > 0 && outer.y > 0) area->size = outer;
    // The caret sits just right of the typed text, which is drawn centred on the area.
    if (Node* marker = markerTextHolder.Get()) {
        float halfWidth = 0;
        if (Drawable* bounds = inputTextBounds.Get()) {
            halfWidth = bounds->WorldBounds().w / 2;
            if (Node* parent = marker->GetParent()) {
                const float s = parent->WorldScale().x;
                halfWidth = s != 0 ? halfWidth / s : 0;
            }
        }
        marker->localPosition.x = halfWidth;
    }
}

void TextInputArea::ReceiveFocus() {
    if (dismissed || !IsAlive()) return;
    hasFocus = true;
    ShowMarker(true);
    // The platform keyboard's own input line is hidden by the backends (none is drawn).
    IOnScreenKeyboard& keyboard = GetPlatform().Keyboard();
    keyboard.Open(currentInput, maxLength);
    osKeyboard = &keyboard;
    osKeyboard->SetCharacterLimit(maxLength);
    appliedLimit.Remember(maxLength);
    FitTextToScreen();
    EventManager::FireEventWithObject(events::OnRequestScreenLift, EventArg(GetScreenLiftAmount()));
}

void TextInputArea::Update(float dt) {
    ApplyChangedFields();
    if (!hasFocus) {
        showingInputMarker = false;
        inputFlashTimer = 0;
        return;
    }
    // Between two menu views the keyboard goes away; nothing is submitted.
    if (osKeyboard && isScreenTransition && isScreenTransition()) {
        osKeyboard->SetActive(false);
        osKeyboard = nullptr;
    }

    inputFlashTimer += dt;
    if (inputFlashTimer >= inputFlashDuration) {
        inputFlashTimer -= inputFlashDuration;
        ShowMarker(!showingInputMarker);
    }

    IOnScreenKeyboard& keyboard = GetPlatform().Keyboard();
    if (osKeyboard && keyboard.IsVisible()) {
        TakeTypedText();
        return;
    }

    // The last letters and the key that closed the keyboard may come in the same frame:
    // what was typed before a confirm counts (a cancel keeps the text as it was).
    if (osKeyboard && osKeyboard->Status() != KeyboardStatus::Canceled) TakeTypedText();
    FireWithText(onLoseFocus);
    // Closed by the child: submitted, unless the keyboard was cancelled (Escape, Back).
    if (osKeyboard && !osKeyboard->IsActive() && osKeyboard->Status() != KeyboardStatus::Canceled) Submit();
    LoseFocus();
}

void TextInputArea::TakeTypedText() {
    std::string t = FilterText(osKeyboard->Text());
    osKeyboard->SetText(t);
    if (t == currentInput) return;
    currentInput = t;
    ShowInput();
    FitTextToScreen();
    FireWithText(onTextChanged);
}

void TextInputArea::LoseFocus() {
    hasFocus = false;
    osKeyboard = nullptr;
    ShowMarker(false);
    EventManager::FireEvent(events::OnRequestScreenRelax);
    EventManager::QueueEvent(events::OnScreenResize, 0.1f);
}

void TextInputArea::Submit() { FireWithText(onSubmitText); }

std::string TextInputArea::FilterText(const std::string& sourceText) const {
    std::string out;
    out.reserve(sourceText.size());
    for (char c : sourceText) {
        if (forceUpperCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    }
    return out;
}

float TextInputArea::GetScreenLiftAmount() const {
    // Nothing to keep clear of where the keyboard is not drawn over the game (a desktop).
    if (!GetPlatform().Keyboard().ShowsOnScreen()) return 0;
    const Vec2 size = GetPlatform().Screen().PixelSize();
    return size.x > size.y ? screenLiftOnSelectLandscape : screenLiftOnSelectPortrait;
}

void TextInputArea::SubmitTyping() {
    if (!hasFocus) return;
    // What the keyboard holds counts, as when its confirm key closes it.
    if (osKeyboard) {
        TakeTypedText();
        if (osKeyboard->IsActive()) osKeyboard->SetActive(false);
    }
    Submit();
    LoseFocus();
}

void TextInputArea::OnTextInputAreaClicked() { ReceiveFocus(); }
void TextInputArea::OnRequestSubmit() { Submit(); }

void TextInputArea::CloseWithoutSubmitting() {
    if (!hasFocus) return;
    // The keyboard goes with the view: left open it would keep every button deaf.
    if (osKeyboard && osKeyboard->IsActive()) osKeyboard->SetActive(false);
    LoseFocus();
}

void TextInputArea::OnLeaveView() { CloseWithoutSubmitting(); }

void TextInputArea::OnDismissedByUIRegistry() {
    dismissed = true;
    if (ClickArea* area = GetClickArea()) area->enabled = false;
    CloseWithoutSubmitting();
}

void TextInputArea::OnDestroy() {
    if (!hasFocus) return;
    if (osKeyboard && osKeyboard->IsActive()) osKeyboard->SetActive(false);
    hasFocus = false;
    osKeyboard = nullptr;
    // At the end of the scene the bus may be gone already; nothing is left to relax then.
    if (EventManager::instance) {
        EventManager::FireEvent(events::OnRequestScreenRelax);
        EventManager::QueueEvent(events::OnScreenResize, 0.1f);
    }
}

void TextInputArea::OnScreenResize() {
    FitTextToScreen();
    if (hasFocus) EventManager::FireEventWithObject(events::UpdateScreenLiftAmount, EventArg(GetScreenLiftAmount()));
}

}  // namespace vexla
