#pragma once
// The answer typed so far, inside the keypad holder: "..." while nothing is typed.
#include <string>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"
#include "quiz/QuestionSource.h"

namespace vexla {



class AnswerBox : public CustomBehaviour {
public:
    Ref<Node> textCellHolder;
    Ref<TextDrawable> answerTextHolder;

    void PopulateForQuestion(const QuestionSource& question);
    void ClearQuestionText();
    void PopulateAnswerBox(const std::string& answer);

    void OnAnswerUpdated(const std::string& answer) { PopulateAnswerBox(answer); }

    VEXLA_MESSAGES(AnswerBox, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnAnswerUpdated))
};

}  // namespace vexla
