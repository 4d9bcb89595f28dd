#pragma once
// What the browser build asks of its page (src/platform/sdl/web/page.js, which the build puts
// before the game's script): the saved data written back to IndexedDB, the screen's density
// and safe area, the phone's keyboard for text input, and the start-up progress bar.
#include <functional>
#include <optional>
#include <string>

#include "platform/Math.h"

namespace vexla::web {

// The first frame is on the canvas: the progress bar goes, the late assets start loading.
void FirstFrameShown();
// A frame ended after `busyMs` of ticking and drawing: the page writes the data folder back
// when the tick's commit changed it, and keeps the frame's time for measuring.
void FrameDone(double busyMs);
// Dots per inch of the screen: a CSS pixel is 1/96 inch on a desktop and about 1/160 inch
// on a phone or tablet (a coarse pointer), times the device pixel ratio.
float PageDpi();
// The part of a canvas of `pixels` that the notch and rounded corners leave free (the
// page's env(safe-area-inset-*)), in canvas pixels with the origin at the bottom left;
// nothing when the page has no insets.
std::optional<Rect> PageSafeArea(Vec2 pixels);
// The phone's keyboard: a hidden text field on the page takes the focus while the game
// wants text, and gives its typing to the game as text and key events.
void ShowKeyboard();
void HideKeyboard();
// Whether the page is on a touch screen (a coarse pointer), where focusing the text field
// brings the system's keyboard up over the game; a desktop browser types on its own keys.
bool TouchScreenKeyboard();
// The tester's questions about the screen (see FrameHooks::probe), answered for the page.
void SetProbe(std::function<std::string(const std::string&)> probe);

}  // namespace vexla::web
