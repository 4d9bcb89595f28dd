#pragma once
// The headless driver's verbs and tap targets of the menus:
//   expect-menu NAME  fails the run unless the menu controller's view on screen is NAME
//                     (a view name such as TITLE, TABLE_SELECT, SCREEN_TRANSITION)
//   tap table:N       (through `tap ID`) taps the button of times table N in table select
//   tap sticker:PACK:STICKER  (through `tap ID`) taps that sticker in the gallery on screen
//   tap pack:PACKID   (through `tap ID`) taps the tile of that pack (the collection source's
//                     pack id) on the pack select page on screen
//   tap leftArrow, tap rightArrow   taps a page-turn arrow of pack select
#include <string>
#include <string_view>

namespace vexla {
class ClickArea;
}

namespace vexla::app {

class ScriptDriver;

class MenuVerbs {
public:
    explicit MenuVerbs(ScriptDriver& driver);
    // True once an expect-menu was not met: a failed check (exit code 1), not a broken script.
    bool ExpectationFailed() const { return expectationFailed; }

private:
    bool expectationFailed = false;
};

// Whether the id names a menu element of the driver's own ("table:7", "pack:ocean") rather than a UI
// registry identifier.
bool IsMenuTapTarget(std::string_view id);
// The click area of that element; nothing, with what is missing in *problem, when it is
// not on screen.
ClickArea* FindMenuTapTarget(std::string_view id, std::string* problem);

}  // namespace vexla::app
