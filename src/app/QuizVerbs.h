#pragma once
// The headless driver's verbs for driving a quiz:
//   fire NAME [ARG]   fires a named event now, with its argument when given: int:1 and
//                     float:0.5 send a number, anything else is sent as text
//   start-quiz        what the gallery's play button does before a quiz
//   answer right|wrong|idk|sentence|commuted
//                     answers the active question by tapping the keys on screen through
//                     their click areas ("idk" taps the "I don't know" button), waiting
//                     up to 3 s for the keypad or button to slide in
//   tap-key TEXT      taps the key with that text on the keypad on screen
#include <optional>
#include <string>
#include <string_view>

#include "platform/EventArg.h"

namespace vexla {
class KeypadHolder;
}

namespace vexla::app {

class ScriptDriver;

void RegisterQuizVerbs(ScriptDriver& driver);

// The quiz's keypad once it has slid into place (what `answer` and `tap-key` wait for), or
// nothing.
KeypadHolder* SettledKeypadOnScreen();

// The argument of `fire`: nothing for empty text, an int for "int:N", a float for
// "float:X", else the text itself. False, with what is wrong, for a bad number.
bool ParseFireArgument(std::string_view text, std::optional<EventArg>* out, std::string* problem);

}  // namespace vexla::app
