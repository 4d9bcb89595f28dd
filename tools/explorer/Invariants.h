#pragma once
// What must hold after every step of the explorer, checked on what it sees (Observe.h):
//   not-finite    no node and nothing drawn has a position, scale or angle that is NaN or infinite
//   orphan        once a view has stood for `settle` seconds, nothing is drawn that no part of
//                 that view owns (Views.h)
//   left-behind   an element that was dismissed is gone from the screen within `linger` seconds
//   counter-down  no stored counter goes down and no stored key disappears (quizzes completed,
//                 right answers, misses, unlocked packs, each pack's completions, each sticker's
//                 copies and shine, the learning states)
//   award         each completed quiz adds one award to its pack within `awardWithin` seconds,
//                 of the size and kind the award rule gives, and stickers change only so
//   dead-button   a button that leads to another view ("Start Game", "Back", "Next", "Play",
//                 "Continue", the top banner's, the overlays' "Back"), tapped once it looks
//                 ready (registered, frontmost, still), leads there within `wayOnWithin` s
//   stuck         never `stuckAfter` seconds of game time without another view or another
//                 question while every element that looked ready since was tapped at least
//                 once (and `answer right` tried where a keypad was up); time in which the
//                 game has an event queued on its bus (a countdown, a view on its way) does
//                 not count
//   error-log     the game writes no error line to its log
// Crashes, sanitizer reports and hangs are seen from outside the game (Isolate.h).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Observe.h"

namespace vexla::explorer {

struct Failure {
    std::string kind;     // one of the names above, or "crash", "hang", "step-failed"
    std::string subject;  // what it is about; a shorter step list must fail on the same
    std::string message;  // for people
    bool operator==(const Failure&) const = default;
    bool SameAs(const Failure& other) const { return kind == other.kind && subject == other.subject; }
};

// A failure and the step after which it was seen (1 for the first step).
struct Found {
    Failure failure;
    size_t step = 0;
};

struct Tuning {
    double settle = 3;
    double linger = 4;
    double awardWithin = 3;
    double wayOnWithin = 1.5;
    double stuckAfter = 30;
    // An element looks ready once its centre has not moved for this long (game time).
    double stillFor = 0.25;
};

// The award rule of the sticker collection, for the award check.
struct AwardRule {
    // A pack's completion count before the award → new stickers it gives.
    std::map<int, int> newPerCompletion;
    int perAward = 0;  // new and repeated stickers together
    struct Pack {
        std::string id;
        std::string completionKey;
        std::vector<std::string> stickerKeys;
    };
    std::vector<Pack> packs;
};
// The rule of the collection in the scene.
AwardRule CurrentAwardRule();

class Checker {
public:
    explicit Checker(AwardRule rule, Tuning tuning = {});
    // The rule is known once the scene is built.
    void SetAwardRule(AwardRule r) { rule = std::move(r); }

    // Before a step runs: what it taps on the screen seen before it (a line equal to a
    // tappable's tapLine), and whether it answers on a settled keypad.
    void BeforeStep(const Observation& before, const std::string& line);
    // After the step: the invariants it broke. What stays broken is reported once: an
    // element left on screen, a button that went nowhere, a counter that went down.
    std::vector<Failure> Check(const Observation& now);
    // An error line of the game's log, seen during the step.
    void ErrorLogged(const std::string& line);

    // For the explorer's choices: seconds since the last progress, whether a tappable was
    // tapped since then, whether it looks ready now.
    double SinceProgress(double now) const { return now - progressTime; }
    // The part of it in which the game was not waiting for an event of its own.
    double IdleSinceProgress() const { return idle; }
    bool TriedSinceProgress(const std::string& name) const { return tried.count(name) > 0; }
    bool AnswerTriedSinceProgress() const { return answerTried; }
    bool LooksReady(const Tappable& t) const { return t.stillFor >= tuning.stillFor; }

private:
    void CheckStored(const Observation& now, std::vector<Failure>& out);
    void CheckScreen(const Observation& now, std::vector<Failure>& out);
    void CheckWaysOn(const Observation& now, std::vector<Failure>& out);
    void CheckStuck(const Observation& now, std::vector<Failure>& out);

    AwardRule rule;
    Tuning tuning;
    bool first = true;

    // The view and how long it has stood.
    GameMenuViewID view = GameMenuViewID::NONE;
    double viewSince = 0;

    // Progress: another settled view or another question.
    std::string progressKey;
    double progressTime = 0;
    double idleAtProgress = 0;  // the observation's idle clock at the last progress
    double idle = 0;            // idle game time since then
    std::set<std::string> seen, tried;
    bool keypadSeen = false, answerTried = false;

    // Dismissed elements still drawn, since when.
    std::map<const Lifetime*, std::pair<std::shared_ptr<Lifetime>, double>> dismissedSince;
    // Elements already reported as left on screen (kept alive so that no other takes their place).
    std::map<const Lifetime*, std::shared_ptr<Lifetime>> reportedElements;

    // Taps on ways on that have not led anywhere yet.
    struct WayOnTap {
        std::string name, label;
        GameMenuViewID view;
        double time;
    };
    std::vector<WayOnTap> waysOn;

    // The store as last seen, and the quizzes completed that have no award yet.
    std::map<std::string, std::string> stored;
    int owed = 0;
    double owedSince = 0;

    std::vector<std::string> errors;
};

}  // namespace vexla::explorer
