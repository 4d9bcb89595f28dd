#include "app/QuizVerbs.h"

#include <cmath>
#include <limits>

#include "app/Parse.h"
#include "app/ScriptDriver.h"
#include "menus/GameMenuView.h"
#include "quiz/QuizDriving.h"

namespace vexla::app {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// "NAME [ARG]": the event name is the first word; the rest of the line, if any, its argument.
std::pair<std::string, std::string_view> SplitFire(std::string_view text) {
    size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    size_t argStart = end;
    while (argStart < text.size() && IsSpace(text[argStart])) ++argStart;
    return {std::string(text.substr(0, end)), text.substr(argStart)};
}

std::optional<std::string> CheckFire(std::string_view text) {
    std::optional<EventArg> argument;
    std::string problem;
    if (!ParseFireArgument(SplitFire(text).second, &argument, &problem)) return problem;
    return std::nullopt;
}
}  // namespace

bool ParseFireArgument(std::string_view text, std::optional<EventArg>* out, std::string* problem) {
    auto fail = [&](const char* what) {
        if (problem) *problem = "'" + std::string(text) + "' is not " + what;
        return false;
    };
    if (text.starts_with("int:")) {
        auto n = ParseInteger(text.substr(4));
        if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
            return fail("int: followed by a whole number");
        *out = EventArg(static_cast<int>(*n));
    } else if (text.starts_with("float:")) {
        auto x = ParseReal(text.substr(6));
        if (!x || std::fabs(*x) > std::numeric_limits<float>::max()) return fail("float: followed by a number");
        *out = EventArg(static_cast<float>(*x));
    } else if (text.empty()) {
        out->reset();
    } else {
        *out = EventArg(std::string(text));
    }
    return true;
}

void RegisterQuizVerbs(ScriptDriver& driver) {
    driver.RegisterVerb(
        "fire", {{"NAME [ARG]", ArgKind::Text, CheckFire}}, [](ScriptContext& ctx) {
            const auto [name, text] = SplitFire(ctx.Word(0));
            std::optional<EventArg> argument;
            std::string error;
            if (!ParseFireArgument(text, &argument, &error)) return ctx.Fail("fire " + name + ": " + error);
            if (!quizdriving::Fire(name, argument, &error)) return ctx.Fail("fire " + name + ": " + error);
            return true;
        });

    driver.RegisterVerb("start-quiz", {}, [](ScriptContext& ctx) {
        std::string error;
        if (!quizdriving::StartQuiz(&error)) return ctx.Fail("start-quiz: " + error);
        // The menus make way, as they do for "Play".
        if (GameMenuView::instance) GameMenuView::instance->DismissForQuiz();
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
