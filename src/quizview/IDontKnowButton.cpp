/*
 * Builds the strip and the button on request, dismisses them by registry id, and turns a press
 * into an answer. The registry is the only record of what is on screen; no pointer to either
 * widget is kept. A press only submits, so leaving the screen depends on the separate dismiss
 * message.
 */
#include "quizview/IDontKnowButton.h"

#include "core/Instantiate.h"
#include "layout/UIRegistry.h"
#include "quiz/QuestionManager.h"
#include "tween/Tween.h"
#include "widgets/BackingBoxBanner.h"
#include "widgets/BasicButton.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/Palette.h"

namespace vexla {

namespace {
// Hidden lies 0.1 below shown, equal to the strip's height, and both widgets share the two
// positions.
constexpr Vec2 kShown{-0.1f, -0.45f};
constexpr Vec2 kHidden{-0.1f, -0.55f};

bool Exists(const char* id) { return UIRegistry::instance && UIRegistry::instance->GetElement(id); }
}  // namespace

void IDontKnowButton::OnRequestIDontKnowButton() {
    if (!Exists(kBackingId)) {
        if (auto* strip = Instantiate<BackingBoxBanner>("BackingBoxBanner", &GetNode())) {
            strip->SetZPosition(0.5f);
            strip->ApplySize({0.8f, 0.1f});
            strip->ApplyEnterTween(kHidden, kShown);
            strip->ApplyLeaveTween(kShown, kHidden);
            strip->SetUIRegistryID(kBackingId);
            strip->ApplyColour(backingBannerColour, -1);
        }
    }
    // Checked apart from the strip, so a strip that is already up still gets its button.
    if (Exists(kButtonId)) return;
    auto* button = Instantiate<BasicButton>("BasicButton", &GetNode());
    if (!button) return;
    button->textToShow = "I don't know";
    button->ApplyMinimumInches(false);
    button->anchor = {0, 0};
    button->SetUIRegistryID(kButtonId);
    if (Tween* enter = button->GetTween("enter")) enter->delay = 0.5f;
    button->ApplyEnterTween(kHidden, kShown);
    button->ApplyLeaveTween(kShown, kHidden);
    button->eventOnPressed = std::string(events::OnIDontKnowButtonPressed);
    if (GridBoxHolder* box = button->GetLocalGridBoxHolder()) box->boxTemplateId = "SecondaryButtonGridBox";
    button->screenRelativeDims = {0.75f, 0.075f};
    button->textColour = PaletteColour("BTN_ORANGE", {0.91f, 0.35f, 0.05f, 1});
}

void IDontKnowButton::OnDismissIDontKnowButton() {
    if (!UIRegistry::instance) return;
    // Going by id, this also dismisses a strip that another view made.
    UIRegistry::instance->Dismiss(kBackingId);
    UIRegistry::instance->Dismiss(kButtonId);
}

void IDontKnowButton::OnIDontKnowButtonPressed() {
    QuestionManager* engine = QuestionManager::instance;
    if (!engine) return;
    // SubmitAnswer takes no argument, so the choice replaces the active answer first.
    engine->activeAnswer = QuestionManager::ANSWER_I_DONT_KNOW;
    engine->SubmitAnswer();
}

}  // namespace vexla
