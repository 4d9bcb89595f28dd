/*
 * Draws one table's label, tick and card tint, and flips that table's selection when an event
 * names its number. The selection itself lives in QuestionManager; ApplyVisualState reads it again
 * after a change instead of keeping a copy. tableNum has to be set before Start, which writes the
 * label and passes the number on as text, the same form OnTableToggled compares. The size comes
 * from outside and is remembered, so a screen resize can repeat the fit.
 */
#include "menus/TableSelectButton.h"

#include "core/EventManager.h"
#include "core/MathTools.h"
#include "layout/FitSpriteToScreenSize.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "quiz/QuestionManager.h"
#include "widgets/FitTextToUnitSizeWithLineBreaks.h"
#include "widgets/RespondToClick.h"

namespace vexla {

namespace {
constexpr float kCardShareOfCell = 0.92f;
}

Colour TableSelectButton::UnselectedColour() {
    Colour c = MathTools::ColourFromHex(0x1C5869, 1);
    // Moves a channel 0.4 of its remaining distance to 1: 0 becomes 0.4, 0.5 becomes 0.7, and 1
    // stays.
    auto towardsWhite = [](float v) { return v + (1 - v) * 0.4f; };
    return {towardsWhite(c.r), towardsWhite(c.g), towardsWhite(c.b), 1};
}

void TableSelectButton::Start() {
    if (TextDrawable* text = label.Get()) {
        text->text = QuestionManager::ReadableVersionOfMathsString(std::to_string(tableNum) + "x");
        // The label's fitter may have fitted the empty text already.
        if (auto* fit = text->GetNode().GetComponent<FitTextToUnitSizeWithLineBreaks>())
            fit->FitInsideUnitDims(fit->unitDims);
    }
    ApplyVisualState();
    if (RespondToClick* click = respondToClick.Get()) click->objectOnPressed = std::to_string(tableNum);
}

void TableSelectButton::FitInsideRelativeScreenSize(Vec2 size) {
    relativeScreenDims = size;
    FitSpriteToScreenSize* fit = fitBacking.Get();
    if (!fit) return;
    // The card keeps a small gap to its neighbours, so two cards never read as one.
    fit->FitInsideRelativeScreenDims(size * kCardShareOfCell);
    const Vec3 scale = fit->GetNode().localScale;
    if (Node* t = textHolder.Get()) t->localScale = scale;
    if (Node* t = tickHolder.Get()) {
        t->localScale = scale;
        // tickOffset is in the backing's own units, so it is scaled with the card to keep the tick
        // at the same spot on it; z is left alone.
        t->localPosition = {tickOffset * scale.x, 0, t->localPosition.z};
    }
    // The button's node keeps scale 1, so the drawn size in world units is its local size.
    if (ClickArea* area = GetClickArea(); area && backing) {
        // Read after the fit above, so the touch area matches the card's new size.
        const Rect drawn = backing->WorldBounds();
        area->size = {drawn.w, drawn.h};
    }
}

void TableSelectButton::ApplyVisualState() {
    // Without a QuestionManager the table shows as unselected.
    const bool selected = QuestionManager::instance && QuestionManager::instance->GetTableSelected(tableNum);
    if (SpriteDrawable* t = tick.Get()) t->visible = selected;
    if (SpriteDrawable* b = backing.Get()) b->tint = selected ? Colour::White() : UnselectedColour();
}

void TableSelectButton::OnTableToggled(const std::string& whichTable) {
    // The event may name another button's table; toggling regardless would flip the wrong one.
    if (whichTable != std::to_string(tableNum)) return;
    if (QuestionManager::instance) QuestionManager::instance->ToggleTableSelected(tableNum);
    ApplyVisualState();
    // Fired last, so listeners find the selection already changed.
    EventManager::FireEvent(events::OnTableCountChanged);
}

}  // namespace vexla
