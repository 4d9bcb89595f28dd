/*
 * Captures start values when asked, flagging it afterwards so overrides can recognise the first
 * capture.
 */
#include "tween/TweenBase.h"

namespace vexla {

void TweenBase::Start(Node& node) {
    if (!calculateStartSettingsOnBegin) return;
    CalculateStartSettings(node);
    hasCalculatedStartSettings = true;
}

}  // namespace vexla
