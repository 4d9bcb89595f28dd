#include "app/HeadlessVerbs.h"

#include "app/QuizVerbs.h"
#include "app/ScriptDriver.h"
#include "app/TwoFingerVerbs.h"
#include "app/WidgetVerbs.h"

namespace vexla::app {

namespace {
// The verbs of later features go first; the layout verbs then replace the built-in `size`
// and `tap` with their own (a frame after a resize, `tap ID`).
ScriptDriver& WithFeatureVerbs(ScriptDriver& driver) {
    RegisterQuizVerbs(driver);
    RegisterWidgetVerbs(driver);
    RegisterTwoFingerVerbs(driver);
    return driver;
}
}  // namespace

HeadlessVerbs::HeadlessVerbs(ScriptDriver& driver) : layout(WithFeatureVerbs(driver)), menu(driver) {}

}  // namespace vexla::app
