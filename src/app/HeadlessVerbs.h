#pragma once
// Every verb of the headless driver's scripts, registered on one driver: the built-in ones,
// the layout, menu, quiz, keyboard and two-finger verbs. The headless driver and the
// explorer (tools/explorer) run scripts with the same verbs through this.
#include "app/LayoutVerbs.h"
#include "app/MenuVerbs.h"

namespace vexla::app {

class ScriptDriver;

class HeadlessVerbs {
public:
    explicit HeadlessVerbs(ScriptDriver& driver);
    HeadlessVerbs(const HeadlessVerbs&) = delete;
    HeadlessVerbs& operator=(const HeadlessVerbs&) = delete;

    // True once an expect-log or expect-menu was not met: a failed check, not a broken script.
    bool ExpectationFailed() const { return layout.ExpectationFailed() || menu.ExpectationFailed(); }

private:
    LayoutVerbs layout;
    MenuVerbs menu;
};

}  // namespace vexla::app
