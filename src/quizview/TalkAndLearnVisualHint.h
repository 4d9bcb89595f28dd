#pragma once
// The sentence shown on the no-sound path, in two parts that fade in one after the other
// ("7 × 8 = " first, "56" two seconds later), read as one line from the left edge of the
// hint's area.
#include <string>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class TextDrawable;
class TweenConductor;

class TalkAndLearnVisualHint : public CustomBehaviour {
public:
    Vec2 screenDimsToFit{0.8f, 0.2f};
    Ref<Node> leftTextHolder;
    Ref<Node> rightTextHolder;
    Ref<TextDrawable> leftText;
    Ref<TextDrawable> rightText;
    Ref<TweenConductor> leftConductor;
    Ref<TweenConductor> rightConductor;

    void Start() override;
    void PopulateText(const std::string& left, const std::string& right);
    void ShowLeft();
    void ShowRight();
    void FitToScreen();
    void OnScreenResize();

    VEXLA_MESSAGES(TalkAndLearnVisualHint, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
