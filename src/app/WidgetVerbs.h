#pragma once
// The headless driver's verbs of the on-screen keyboard and the widget showcase:
//   text STRING       types STRING into the open keyboard (as the child's keys would)
//   key-return        presses Return: the keyboard confirms and closes
//   key-escape        presses Escape: the keyboard closes without confirming
//   key NAME          presses a key of the desktop keyboard by its name ("7", "Keypad 7",
//                     "Backspace", "Return", "Escape"), whether or not a keyboard is open:
//                     the open keyboard takes it, else the game sees it pressed
//   show-widget-demo  builds the widget showcase (buttons, banners, alerts, a text input),
//                     lets it slide in and focuses its text input
// Each verb runs one frame after its key or text, so the next verb sees the effect.
namespace vexla::app {

class ScriptDriver;

void RegisterWidgetVerbs(ScriptDriver& driver);

}  // namespace vexla::app
