/*
 * Plays a quiz from a script: fires events, starts a quiz and answers questions by tapping the
 * keys and buttons on screen. An answer is turned into a list of keys by quizdriving, then each
 * key is looked up on the settled keypad and its click area tapped through the driver's touch
 * input. Verbs that need a keypad or button run frames until it is ready, so the scene can change
 * in the middle of a verb, and what was looked up before a wait has to be looked up or computed
 * again after it.
 */
#include "app/QuizVerbs.h"

#include <cmath>
#include <limits>

#include "app/Parse.h"
#include "app/ScriptDriver.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "platform/Camera.h"
#include "platform/ClickArea.h"
#include "platform/Scene.h"
#include "quiz/QuestionManager.h"
#include "menus/GameMenuView.h"
#include "quiz/QuizDriving.h"
#include "quizview/KeyBox.h"
#include "quizview/KeypadButton.h"
#include "quizview/KeypadHolder.h"
#include "quizview/QuizView.h"
#include "tween/Tween.h"
#include "widgets/BasicButton.h"

namespace vexla::app {

namespace {
// The menu controller registers the "I don't know" button under this id.
constexpr const char* kIDontKnowButtonId = "iDontKnowButton";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// "NAME [ARG]": the event name is the first word; the rest of the line, if any, its argument.
std::pair<std::string, std::string_view> SplitFire(std::string_view text) {
    size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    size_t argStart = end;
    while (argStart < text.size() && IsSpace(text[argStart])) ++argStart;
    // "NAME  int:5" gives "NAME" and "int:5"; blanks after the argument stay part of it. The
    // second part is a view into text and is valid only as long as text is.
    return {std::string(text.substr(0, end)), text.substr(argStart)};
}

// How long a verb waits, as a child would, for a keypad or button to arrive.
constexpr double kPatience = 3.0;

// Runs frames until ready() holds; false when it still does not after kPatience seconds.
template <class F>
bool WaitFor(ScriptContext& ctx, F ready) {
    // Time is counted in game seconds, by the frame length. The condition is tested before the
    // limit, so one that already holds costs no frame and one met in the last frame still counts:
    // with frames of 1 second it is tested at 0, 1, 2 and 3 before giving up.
    for (double waited = 0; !ready(); waited += ctx.Driver().Dt()) {
        if (waited >= kPatience) return false;
        ctx.Driver().Tick();
    }
    return true;
}

// Taps the centre of a click area, through the touch input as a finger would.
bool TapArea(ScriptContext& ctx, const ClickArea& area, const std::string& verb) {
    Camera* camera = ctx.GetScene().MainCamera();
    if (!camera) return ctx.Fail(verb + ": the scene has no camera");
    // A script may be holding the finger down, and a tap would then collide with that touch.
    if (ctx.Driver().TouchDown()) return ctx.Fail(verb + ": the finger is already down (release it first)");
    ctx.Driver().TapPixel(camera->WorldToScreen(area.WorldCentre()));
    return true;
}

// The keypad on screen once it has slid into place, or nothing after waiting.
KeypadHolder* SettledKeypad(ScriptContext& ctx) {
    if (!WaitFor(ctx, [] { return SettledKeypadOnScreen() != nullptr; })) return nullptr;
    // No frame runs between the successful wait and this second lookup, so it finds the same
    // keypad. The pointer is not owned, and running further frames may outdate it.
    return SettledKeypadOnScreen();
}

bool TapKey(ScriptContext& ctx, KeypadHolder& holder, const std::string& text, const std::string& verb) {
    // A keypad without a key box is reported like one that lacks the key.
    KeypadButton* key = holder.keyBox ? holder.keyBox->FindButton(text) : nullptr;
    if (!key) return ctx.Fail(verb + ": the keypad (layout " + holder.keyLayoutId + ") has no key '" + text + "'");
    const ClickArea* area = key->GetNode().GetComponent<ClickArea>();
    if (!area) return ctx.Fail(verb + ": the key '" + text + "' has no click area");
    return TapArea(ctx, *area, verb);
}

// Picks the message that fits and returns the result of Fail, so that a verb can return this call
// directly.
bool NoKeypad(ScriptContext& ctx, const std::string& verb) {
    const QuestionManager* engine = QuestionManager::instance;
    if (engine && engine->activeQuestion && engine->activeQuestion->isTalkAndLearn)
        return ctx.Fail(verb + ": no keypad is on screen: a Talk-and-Learn sentence is typed once the "
                               "lesson's countdown is over");
    return ctx.Fail(verb + ": no keypad is on screen");
}

// Answers as a child would: the keys of the answer on the keypad, or the "I don't know"
// button once it has slid in.
bool TapAnswer(ScriptContext& ctx, quizdriving::AnswerKind kind) {
    const std::string verb = "answer " + ctx.Word(0);
    QuestionManager* engine = QuestionManager::instance;
    if (!engine) return ctx.Fail(verb + ": there is no quiz engine (QuestionManager) in the scene");
    std::vector<std::string> keys;
    std::string error;
    if (!quizdriving::KeysForAnswer(*engine, kind, &keys, &error)) return ctx.Fail(verb + ": " + error);

    if (kind == quizdriving::AnswerKind::DontKnow) {
        // Looks the button up afresh on each test, as it may be registered or start to accept
        // clicks while frames run.
        auto pressable = [] {
            UIRegistryElement* e = UIRegistry::instance ? UIRegistry::instance->GetElement(kIDontKnowButtonId) : nullptr;
            auto* button = e ? e->GetNode().GetComponent<BasicButton>() : nullptr;
            return button && button->allowClick;
        };
        if (!WaitFor(ctx, pressable)) return ctx.Fail(verb + ": the \"I don't know\" button is not on screen");
        // Not tested for null again: pressable has just found the element, and no frame has run
        // since.
        UIRegistryElement* e = UIRegistry::instance->GetElement(kIDontKnowButtonId);
        const ClickArea* area = e->GetNode().GetComponent<ClickArea>();
        if (!area) return ctx.Fail(verb + ": the \"I don't know\" button has no click area");
        return TapArea(ctx, *area, verb);
    }

    KeypadHolder* holder = SettledKeypad(ctx);
    if (!holder) return NoKeypad(ctx, verb);
    // What was typed meanwhile (the keys were computed before the wait) is cleared first.
    if (!quizdriving::KeysForAnswer(*engine, kind, &keys, &error)) return ctx.Fail(verb + ": " + error);
    // Typing can make the keypad leave with keys still to come, so it is held by a Ref and tested
    // before each key rather than used through the plain pointer.
    Ref<KeypadHolder> keypad(holder);
    for (const std::string& key : keys) {
        if (!keypad) return ctx.Fail(verb + ": the keypad left before '" + key + "' was typed");
        if (!TapKey(ctx, *keypad, key, verb)) return false;
    }
    return true;
}

// Uses the same parser as the verb itself, so both accept the same arguments. The event name is
// not checked here.
std::optional<std::string> CheckFire(std::string_view text) {
    std::optional<EventArg> argument;
    std::string problem;
    if (!ParseFireArgument(SplitFire(text).second, &argument, &problem)) return problem;
    return std::nullopt;
}
}  // namespace

// Settled means started, with at least one button, and with its "enter" tween no longer activated.
// A keypad that has no such tween counts as settled too, so callers do not wait for a slide that
// never comes.
KeypadHolder* SettledKeypadOnScreen() {
    KeypadHolder* holder = QuizView::instance ? QuizView::instance->activeKeypad.Get() : nullptr;
    if (!holder || !holder->HasStarted() || !holder->keyBox || holder->keyBox->buttons.empty()) return nullptr;
    const Tween* enter = holder->GetTween("enter");
    return !enter || !enter->activated ? holder : nullptr;
}

// The prefix chooses the type: "int:5" is an int, "float:0.5" a float, and a bare "5" the string
// "5". Empty text clears *out, meaning no argument. A known prefix with a bad number is an error,
// never a string, and leaves *out as it was.
bool ParseFireArgument(std::string_view text, std::optional<EventArg>* out, std::string* problem) {
    auto fail = [&](const char* what) {
        if (problem) *problem = "'" + std::string(text) + "' is not " + what;
        return false;
    };
    if (text.starts_with("int:")) {
        auto n = ParseInteger(text.substr(4));
        // ParseInteger gives a long long, so the range is tested before narrowing: 3000000000
        // parses but does not fit a 32-bit int and is refused.
        if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
            return fail("int: followed by a whole number");
        *out = EventArg(static_cast<int>(*n));
    } else if (text.starts_with("float:")) {
        auto x = ParseReal(text.substr(6));
        // A double such as 1e39 is finite yet beyond the range of float, and converting it would
        // be undefined.
        if (!x || std::fabs(*x) > std::numeric_limits<float>::max()) return fail("float: followed by a number");
        *out = EventArg(static_cast<float>(*x));
    } else if (text.empty()) {
        out->reset();
    } else {
        *out = EventArg(std::string(text));
    }
    return true;
}

// These verbs capture nothing and find the quiz objects anew on each run, so they may be
// registered before a quiz exists.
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
        // On failure the verb ends before the menus are dismissed, so they stay as they were.
        if (!quizdriving::StartQuiz(&error)) return ctx.Fail("start-quiz: " + error);
        // The menus make way, as they do for "Play".
        if (GameMenuView::instance) GameMenuView::instance->DismissForQuiz();
        return true;
    });

    // Has to refuse whatever ParseAnswerKind does not know, because the answer verb dereferences
    // its result untested.
    auto checkKind = [](std::string_view word) -> std::optional<std::string> {
        if (quizdriving::ParseAnswerKind(word)) return std::nullopt;
        return "'" + std::string(word) + "' is not one of right, wrong, idk, sentence, commuted";
    };
    driver.RegisterVerb("answer", {{"right|wrong|idk|sentence|commuted", ArgKind::Word, checkKind}},
                        [](ScriptContext& ctx) { return TapAnswer(ctx, *quizdriving::ParseAnswerKind(ctx.Word(0))); });

    // Presses this one key on top of what is already typed; unlike answer, it clears nothing
    // first.
    driver.RegisterVerb("tap-key", {{"TEXT", ArgKind::Word, {}}}, [](ScriptContext& ctx) {
        KeypadHolder* holder = SettledKeypad(ctx);
        if (!holder) return NoKeypad(ctx, "tap-key " + ctx.Word(0));
        return TapKey(ctx, *holder, ctx.Word(0), "tap-key " + ctx.Word(0));
    });
}

}  // namespace vexla::app
