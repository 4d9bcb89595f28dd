#pragma once
// The headless driver's verbs for driving the quiz engine without the quiz screen:
//   fire NAME [ARG]   fires a named event now, with its argument when given: int:1 and
//                     float:0.5 send a number, anything else is sent as text
//   start-quiz        what the gallery's play button does before a quiz
//   answer right|wrong|idk|sentence|commuted
//                     answers the active question key by key, as the keypad sends them
#include <optional>
#include <string>
#include <string_view>

#include "platform/EventArg.h"

namespace vexla::app {

class ScriptDriver;

void RegisterQuizVerbs(ScriptDriver& driver);

// The argument of `fire`: nothing for empty text, an int for "int:N", a float for
// "float:X", else the text itself. False, with what is wrong, for a bad number.
bool ParseFireArgument(std::string_view text, std::optional<EventArg>* out, std::string* problem);

}  // namespace vexla::app
