/*
 * Keeps the typed answer's line of text current: a new question resets it to the placeholder
 * without reading the question, and each update rewrites it in the engine's readable form.
 */
#include "quizview/AnswerBox.h"

#include "platform/Drawables.h"
#include "quiz/QuestionManager.h"

namespace vexla {

void AnswerBox::PopulateForQuestion(const QuestionSource&) {
    ClearQuestionText();
    PopulateAnswerBox("");
}

void AnswerBox::ClearQuestionText() {
    if (TextDrawable* text = answerTextHolder.Get()) text->text.clear();
}

void AnswerBox::PopulateAnswerBox(const std::string& answer) {
    if (TextDrawable* text = answerTextHolder.Get())
        text->text = answer.empty() ? "..." : QuestionManager::ReadableVersionOfMathsString(answer);
}

}  // namespace vexla
