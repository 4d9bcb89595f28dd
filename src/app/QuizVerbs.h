#pragma once
// The headless driver's verbs for driving the quiz engine without the quiz screen:
//   fire NAME [ARG]   fires a named event now (with a string argument when given)
//   start-quiz        what the gallery's play button does before a quiz
//   answer right|wrong|idk|sentence|commuted
//                     answers the active question key by key, as the keypad sends them
namespace vexla::app {

class ScriptDriver;

void RegisterQuizVerbs(ScriptDriver& driver);

}  // namespace vexla::app
