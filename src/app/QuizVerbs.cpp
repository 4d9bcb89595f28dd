#include "app/QuizVerbs.h"

#include "app/ScriptDriver.h"
#include "quiz/QuizDriving.h"

namespace vexla::app {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t'; }
}  // namespace

void RegisterQuizVerbs(ScriptDriver& driver) {
    driver.RegisterVerb(
        "fire", {{"NAME [ARG]", ArgKind::Text, {}}}, [](ScriptContext& ctx) {
            // The event name is the first word; the rest of the line, if any, its argument.
            const std::string& text = ctx.Word(0);
            size_t end = 0;
            while (end < text.size() && !IsSpace(text[end])) ++end;
            const std::string name = text.substr(0, end);
            size_t argStart = end;
            while (argStart < text.size() && IsSpace(text[argStart])) ++argStart;
            std::optional<std::string> argument;
            if (argStart < text.size()) argument = text.substr(argStart);
            std::string error;
            if (!quizdriving::Fire(name, argument, &error)) return ctx.Fail("fire " + name + ": " + error);
            return true;
        });

    driver.RegisterVerb("start-quiz", {}, [](ScriptContext& ctx) {
        std::string error;
        if (!quizdriving::StartQuiz(&error)) return ctx.Fail("start-quiz: " + error);
        return true;
    });

    auto checkKind = [](std::string_view word) -> std::optional<std::string> {
        if (quizdriving::ParseAnswerKind(word)) return std::nullopt;
        return "'" + std::string(word) + "' is not one of right, wrong, idk, sentence, commuted";
    };
    driver.RegisterVerb("answer", {{"right|wrong|idk|sentence|commuted", ArgKind::Word, checkKind}},
                        [](ScriptContext& ctx) {
                            std::string error;
                            if (!quizdriving::Answer(*quizdriving::ParseAnswerKind(ctx.Word(0)), &error))
                                return ctx.Fail("answer " + ctx.Word(0) + ": " + error);
                            return true;
                        });
}

}  // namespace vexla::app
