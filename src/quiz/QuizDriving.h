#pragma once
// Driving the quiz engine without the quiz screen, as the headless driver's verbs and the
// tests do: named events, the play button's preparation of a quiz, and answers typed key
// by key exactly as the keypad sends them ("OnKeypadPressed" with each key id, then "OK").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventArg.h"

namespace vexla {

class QuestionManager;

namespace quizdriving {

enum class AnswerKind {
    Right,     // the keys of the right answer (for Talk-and-Learn: the sentence as given)
    Wrong,     // the keys of a wrong answer (another product)
    DontKnow,  // the "I don't know" button (offered once the time allowed has passed)
    Sentence,  // a Talk-and-Learn sentence in its given order (7x8=56)
    Commuted,  // a Talk-and-Learn sentence with the factors swapped (8x7=56)
};

// "right", "wrong", "idk", "sentence", "commuted".
std::optional<AnswerKind> ParseAnswerKind(std::string_view word);

// Fires a named event now, with its argument when given. False without an event bus.
bool Fire(const std::string& eventName, const std::optional<EventArg>& argument, std::string* error);

// What the gallery's play button does before a quiz: InitialiseQuiz, then
// "OnRequestQuizBegin" queued at 1 s. False without a quiz engine or event bus, or with no
// times table selected (a quiz would have no question).
bool StartQuiz(std::string* error);

// The key ids a child presses for that answer to the active question, "OK" last; any
// answer already typed is deleted first. Empty for DontKnow (a button, not keys). False,
// with the reason, when the answer does not fit the active question (or none is active).
bool KeysForAnswer(const QuestionManager& engine, AnswerKind kind, std::vector<std::string>* keys,
                   std::string* error);

// Answers the active question: sends the keys of KeysForAnswer, or presses "I don't know".
bool Answer(AnswerKind kind, std::string* error);

}  // namespace quizdriving
}  // namespace vexla
