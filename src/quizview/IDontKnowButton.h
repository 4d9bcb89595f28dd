#pragma once
// The "I don't know" button of the quiz: offered, on the bottom strip "buttonBacking",
// once a question's time allowed has passed; pressing it submits the engine's
// "I don't know" answer. The strip is reused when another view left one on screen, and
// neither is ever duplicated by repeated requests.
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"

namespace vexla {

class IDontKnowButton : public CustomBehaviour {
public:
    static constexpr const char* kBackingId = "buttonBacking";
    static constexpr const char* kButtonId = "iDontKnowButton";

    // The bottom strip's colour (the menus' backing banner colour).
    Colour backingBannerColour{0.17f, 0.18f, 0.26f, 0.85f};

    void OnRequestIDontKnowButton();
    void OnDismissIDontKnowButton();
    void OnIDontKnowButtonPressed();

    VEXLA_MESSAGES(IDontKnowButton, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnRequestIDontKnowButton),
        VEXLA_EVENT_HANDLER(OnDismissIDontKnowButton),
        VEXLA_EVENT_HANDLER(OnIDontKnowButtonPressed))
};

}  // namespace vexla
