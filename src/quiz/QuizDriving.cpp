#include "quiz/QuizDriving.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "quiz/QuestionManager.h"
#include "core/StoredValues.h"

namespace vexla::quizdriving {

namespace {
// The result is always false, so a caller can report and leave in one return statement.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Another product than the right one, with no more digits than it (so the keypad takes it).
std::string WrongProduct(const std::string& answer) {
    const std::optional<int> p = stored::ParseInt(answer);
    if (!p) return answer == "0" ? "1" : "0";
    // 56 becomes 57, but 99 becomes 98, because 100 would need a third digit.
    const std::string up = std::to_string(*p + 1);
    return up.size() <= answer.size() ? up : std::to_string(*p - 1);
}

// a, b and p of a sentence axb=p.
bool SplitSentence(const std::string& sentence, std::string& a, std::string& b, std::string& p) {
    // In 7x8=56 the x is at 1 and the = at 3, so b is the one character from position 2. An x
    // after the = is refused, which also keeps the length of b from wrapping below zero.
    const auto eq = sentence.find('=');
    const auto x = sentence.find('x');
    if (eq == std::string::npos || x == std::string::npos || x > eq) return false;
    a = sentence.substr(0, x);
    b = sentence.substr(x + 1, eq - x - 1);
    p = sentence.substr(eq + 1);
    return true;
}
}  // namespace

std::optional<AnswerKind> ParseAnswerKind(std::string_view word) {
    if (word == "right") return AnswerKind::Right;
    if (word == "wrong") return AnswerKind::Wrong;
    if (word == "idk") return AnswerKind::DontKnow;
    if (word == "sentence") return AnswerKind::Sentence;
    if (word == "commuted") return AnswerKind::Commuted;
    return std::nullopt;
}

bool Fire(const std::string& eventName, const std::optional<EventArg>& argument, std::string* error) {
    if (!EventManager::instance) return Fail(error, "there is no event bus in the scene");
    if (argument) EventManager::FireEventWithObject(eventName, *argument);
    else EventManager::FireEvent(eventName);
    return true;
}

bool StartQuiz(std::string* error) {
    if (!QuestionManager::instance) return Fail(error, "there is no quiz engine (QuestionManager) in the scene");
    if (!EventManager::instance) return Fail(error, "there is no event bus in the scene");
    // Runs after both instance checks, so a missing event bus leaves the engine untouched, and
    // before the event is queued, so a quiz without questions is never announced.
    if (!QuestionManager::instance->InitialiseQuiz())
        return Fail(error, "no times table is selected, so a quiz would have no question");
    EventManager::QueueEvent(events::OnRequestQuizBegin, 1.0f);
    return true;
}

bool KeysForAnswer(const QuestionManager& engine, AnswerKind kind, std::vector<std::string>* keys,
                   std::string* error) {
    if (!engine.hasActiveQuestion || !engine.activeQuestion) return Fail(error, "no question is active");
    const QuestionSource& q = *engine.activeQuestion;
    // The list must not be null, unlike error. It is cleared only once a question is known to be
    // active; before that a failure leaves its old contents.
    keys->clear();
    if (kind == AnswerKind::DontKnow) {
        if (q.isTalkAndLearn)
            return Fail(error, "the active question " + q.identifier +
                                   " is a Talk-and-Learn question, which has no \"I don't know\" button");
        if (!engine.hasRequestedDontKnowButton)
            return Fail(error, "the \"I don't know\" button is not offered yet: it appears once the time allowed (" +
                                   std::to_string(engine.questionMaxTime) + " s) has passed");
        return true;
    }

    std::string typed;
    if (!q.isTalkAndLearn) {
        if (kind == AnswerKind::Sentence || kind == AnswerKind::Commuted)
            return Fail(error, "the active question " + q.identifier + " is not a Talk-and-Learn question");
        // DontKnow has already returned and the sentence kinds have just been refused, so anything
        // but Right is Wrong here.
        typed = kind == AnswerKind::Right ? q.answerText : WrongProduct(q.answerText);
    } else {
        std::string a, b, p;
        if (!SplitSentence(q.answerText, a, b, p))
            return Fail(error, "the Talk-and-Learn sentence " + q.answerText + " has no factors");
        switch (kind) {
            case AnswerKind::Right:
            case AnswerKind::Sentence: typed = q.answerText; break;
            // 7x8=56 is typed as 8x7=56; the product stays as it was.
            case AnswerKind::Commuted: typed = b + "x" + a + "=" + p; break;
            default: typed = a + "x" + b + "=" + WrongProduct(p); break;
        }
    }
    // Clear what was typed already, one character at a time.
    for (size_t i = 0; i < static_cast<size_t>(QuestionManager::CharacterCount(engine.activeAnswer)); ++i)
        keys->push_back("<");
    // One key per character, so 8x7=56 becomes 8, x, 7, =, 5, 6 and the OK below submits it.
    for (char c : typed) keys->push_back(std::string(1, c));
    keys->push_back("OK");
    return true;
}

bool Answer(AnswerKind kind, std::string* error) {
    QuestionManager* engine = QuestionManager::instance;
    if (!engine) return Fail(error, "there is no quiz engine (QuestionManager) in the scene");
    if (!EventManager::instance) return Fail(error, "there is no event bus in the scene");
    std::vector<std::string> keys;
    // The whole list is built before any key is fired, so an answer that does not fit sends
    // nothing, and the deletions are counted from the text as it stood beforehand.
    if (!KeysForAnswer(*engine, kind, &keys, error)) return false;
    if (kind == AnswerKind::DontKnow) {
        // What the menu controller's "I don't know" button handler does.
        engine->activeAnswer = QuestionManager::ANSWER_I_DONT_KNOW;
        // SubmitAnswer takes no argument, so the answer has to be in activeAnswer by now.
        engine->SubmitAnswer();
        return true;
    }
    // Order matters: deletions, then the text, then OK. The true returned afterwards means the
    // keys were sent, not that the answer was right.
    for (const std::string& key : keys) EventManager::FireEventWithObject(events::OnKeypadPressed, key);
    return true;
}

}  // namespace vexla::quizdriving
