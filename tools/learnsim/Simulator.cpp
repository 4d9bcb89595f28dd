/*
 * Plays simulated learners through a course of practice, either in the real quiz engine on a fake
 * platform or with a deck of flash cards, and records what they master. WalkPlan steps through the
 * weeks and sessions for both and calls back for each session: RunGame answers with a new
 * GameSession, RunFlashCards with a loop over its deck. Inside a GameSession the scene's clock and
 * the learner's advance together, and key presses wait in a queue of timed actions. The learner,
 * the result and the platform's preferences last for the whole run, while the scene and its engine
 * are rebuilt for each session.
 */
#include "Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "quiz/QuestionManager.h"
#include "quiz/QuizDriving.h"

namespace vexla::learnsim {

namespace {
constexpr double kDay = 86400;
// Further away than any course: the learning state of a missed fact never comes due.
constexpr int kNeverDue = 1'000'000'000;

// Talk-and-Learn countdown as the lesson view sets it: full length 5 s, times 0.7 for each
// unit of the reminder balance and for each of the child's first three lessons still to come.
double TalkAndLearnCountdown(int talsDelivered, int reminderBalance) {
    // With two lessons delivered one practice step is left, and a balance of 1 then gives 5 *
    // 0.7^2 = 2.45 s. From three delivered lessons on, the balance alone shortens the countdown.
    const int practice = std::max(0, 3 - talsDelivered);
    return 5.0 * std::pow(0.7, reminderBalance + practice);
}

// a and b of "7x8=?" or "7x8=56".
bool Factors(const std::string& text, int& a, int& b) {
    const auto x = text.find('x');
    const auto eq = text.find('=');
    // An "=" ahead of the "x" is refused here because eq - x - 1 would wrap to a huge length.
    // Empty or non-numeric parts make stoi throw, which also ends in false.
    if (x == std::string::npos || eq == std::string::npos || x > eq) return false;
    try {
        a = std::stoi(text.substr(0, x));
        b = std::stoi(text.substr(x + 1, eq - x - 1));
    } catch (...) {
        return false;
    }
    return a >= 0 && b >= 0 && a <= kMaxFactor && b <= kMaxFactor;
}

// A product the child might confuse with a x b: a neighbour in one of the two tables.
int WrongProduct(int a, int b, Random& rng) {
    const int right = a * b;
    const int options[] = {a * (b + 1), a * (b - 1), (a + 1) * b, (a - 1) * b, right + 1};
    // For 7 x 8 the options are 63, 49, 64, 48 and 57. Some can be unusable, as for 1 x 1, where
    // the two with a factor one lower give 0, so the draw is repeated. After 8 failed draws right
    // + 1 serves, which is wrong and positive for any pair that Factors accepts.
    for (int tries = 0; tries < 8; ++tries) {
        const int p = options[rng.Below(5)];
        if (p > 0 && p != right) return p;
    }
    return right + 1;
}

std::string JoinTables(const std::vector<int>& tables) {
    std::string s;
    for (size_t i = 0; i < tables.size(); ++i) s += (i ? "," : "") + std::to_string(tables[i]);
    return s;
}

// The questions of a selection in the engine's shapes: both orders, each pair once.
std::vector<std::pair<int, int>> QuestionsFor(const std::vector<int>& tables) {
    std::vector<std::pair<int, int>> out;
    // Keeps the order of first appearance, which is where the shuffle starts, so another order
    // here would give other decks for the same seed. Table 2 alone makes 23 questions: 12 each
    // way, less the repeated 2 x 2.
    auto add = [&](int a, int b) {
        if (std::find(out.begin(), out.end(), std::pair{a, b}) == out.end()) out.emplace_back(a, b);
    };
    for (int t : tables)
        for (int m = 1; m <= kMaxFactor; ++m) {
            add(t, m);
            add(m, t);
        }
    return out;
}

// Counts the engine's own log lines for learning questions asked because they were due;
// warnings and errors still reach the sink that was there before.
class PendingCounter {
public:
    // The sink holds `this` and a reference to `count`, so the object must not be copied and
    // `count` must outlive it.
    explicit PendingCounter(int& count) {
        previous = SetLogSink([this, &count](LogLevel level, std::string_view line) {
            // Info lines end here, and the count depends on the engine's exact wording: if that
            // message changes, the count stays at 0 without an error. With no earlier sink,
            // warnings and errors go to stderr.
            if (level != LogLevel::Info) {
                if (previous) previous(level, line);
                else std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            } else if (line.rfind("Asking pending learning question: ", 0) == 0) {
                ++count;
            }
        });
    }
    // The old sink must be back before this object goes, or the next log line would call into a
    // dead one.
    ~PendingCounter() { SetLogSink(previous); }
    PendingCounter(const PendingCounter&) = delete;
    PendingCounter& operator=(const PendingCounter&) = delete;

private:
    LogSink previous;
};

// One run of the program: a scene over the learner's store, quizzes until the session's
// minutes are up, stopping after the answer in progress.
class GameSession {
public:
    // The learner, values, plan, pauses and result are kept as references and must outlive the
    // session.
    GameSession(FakePlatform& platform, Learner& learner, const QuizSceneValues& values, const Plan& plan,
                const Pauses& pauses, RunResult& result)
        : learner(learner), values(values), plan(plan), pauses(pauses), result(result) {
        scene = std::make_unique<Scene>(platform);
        Node* managers = scene->CreateNode("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<RegisterWithEventManager>();
        managers->AddComponent<GameManager>();
        // A plain pointer to a component that belongs to the scene, valid for as long as `scene`
        // lives.
        engine = managers->AddComponent<QuestionManager>(values);
    }

    // Plays for the plan's minutes; returns the seconds it took.
    double Play() {
        Tick();  // listeners register on the first frame
        const double start = scene->Time();
        const double end = start + plan.sessionMinutes * 60;
        // The engine offers a running total, so a finished quiz shows up as a change from the last
        // total seen.
        int completions = engine->sequenceCompletionCount;
        bool quizWanted = true;
        double quizAt = start;
        int plannedQuestion = -1;

        // One pass per frame: begin a quiz that is due, press the keys that are due, notice a
        // finished quiz, plan a new question, then advance the clocks. The keys come before the
        // completion check so that a quiz ended by an "OK" can be seen in the same pass.
        for (;;) {
            // quizWanted is cleared before the attempt, so a quiz that fails to start is not tried
            // again on each frame. No quiz begins once the minutes are up.
            if (quizWanted && scene->Time() >= quizAt && scene->Time() < end) {
                quizWanted = false;
                BeginQuiz();
            }
            RunDueActions();
            if (engine->sequenceCompletionCount != completions) {
                completions = engine->sequenceCompletionCount;
                EndQuiz();
                quizWanted = true;
                quizAt = scene->Time() + pauses.betweenQuizzes;
            }
            if (scene->Time() >= end && actions.empty() && !waitingForDontKnowButton) break;
            // The index tells a new question from the one already planned. Without it the same
            // answer would be queued again on each frame.
            if (engine->hasActiveQuestion && engine->questionIndex != plannedQuestion) {
                plannedQuestion = engine->questionIndex;
                PlanQuestion();
                continue;  // an answer may be due at once
            }
            // Clearing the flag makes sure the press is queued once. From then on the queued
            // action keeps the session open in place of the flag.
            if (waitingForDontKnowButton && engine->hasRequestedDontKnowButton) {
                waitingForDontKnowButton = false;
                At(pauses.dontKnowReaction, [this] { PressDontKnow(); });
            }
            Tick();
        }
        return scene->Time() - start;
    }

private:
    struct Action {
        double time;
        std::function<void()> run;
    };

    // Both clocks move by the same step here, so a moment in the scene is the same moment for the
    // learner. Advancing just one of them would pull the answer times and the forgetting apart.
    void Tick() {
        scene->Tick(plan.frameSeconds);
        learner.Spend(plan.frameSeconds);
    }

    // Appends without sorting, and RunDueActions looks at the front alone, so actions must be
    // queued in order of time. One queued behind a later action would be held back by it.
    void At(double delay, std::function<void()> run) { actions.push_back({scene->Time() + delay, std::move(run)}); }

    void RunDueActions() {
        // The small margin absorbs rounding in the summed frame times, which could otherwise put
        // an action off by a frame. Each action leaves the queue before it runs, so it may queue
        // others.
        while (!actions.empty() && scene->Time() + 1e-9 >= actions.front().time) {
            Action a = std::move(actions.front());
            actions.pop_front();
            a.run();
        }
    }

    void Key(const std::string& key) { EventManager::FireEventWithObject("OnKeypadPressed", key); }

    // Keys of a text one after another, then "OK"; `then` runs as "OK" is pressed.
    void TypeAfter(double delay, const std::string& text, std::function<void()> beforeOk = {}) {
        // With a delay of 2 s and 0.5 s per key, "56" is typed at 2.5 and 3.0 s and "OK" follows
        // at 3.5 s.
        const double step = learner.GetProfile().keySeconds;
        for (char c : text) {
            delay += step;
            At(delay, [this, c] { Key(std::string(1, c)); });
        }
        delay += step;
        // The callback goes first because it reads the timer of the question being answered, and
        // "OK" may move the engine on.
        At(delay, [this, beforeOk] {
            if (beforeOk) beforeOk();
            Key("OK");
        });
    }

    void BeginQuiz() {
        std::string error;
        if (!quizdriving::StartQuiz(&error)) {
            LogError("learnsim: " + error);
            return;
        }
        // Counted before the check below, so that the first quiz has the number 1. Summarise reads
        // 0 as "never settled".
        ++result.quizzesBegun;
        // Assumed until PlanQuestion meets a question with more than the shortest time.
        quizAllAtShortestTime = true;
        if (engine->progressBarCapacity >= static_cast<float>(values.questionCountEnd) &&
            result.quizzesUntilLengthSettles == 0)
            result.quizzesUntilLengthSettles = result.quizzesBegun;
    }

    void EndQuiz() {
        ++result.quizzesCompleted;
        // Judged when a quiz is completed, so one cut off by the end of a session cannot count as
        // settled. The test for 0 keeps the first such quiz.
        if (quizAllAtShortestTime && result.quizzesUntilTimeSettles == 0)
            result.quizzesUntilTimeSettles = result.quizzesBegun;
    }

    void PlanQuestion() {
        // Relies on Play having checked hasActiveQuestion.
        const QuestionSource question = *engine->activeQuestion;
        int a = 0, b = 0;
        if (!Factors(question.questionText, a, b)) {
            LogError("learnsim: cannot read the factors of " + question.questionText);
            return;
        }
        // Stands ahead of the Talk-and-Learn branch, so those questions count as well: one
        // question with a longer time rules the whole quiz out. The tolerance keeps float rounding
        // from looking like extra time.
        if (engine->questionMaxTime > values.questionTimerMaxEnd + 1e-4f) quizAllAtShortestTime = false;
        if (question.isTalkAndLearn) {
            PlanTalkAndLearn(question, a, b);
            return;
        }

        ++result.questionsAsked;
        // The outcome is settled here in one step, and what follows just spreads its key presses
        // over later frames.
        const Response r = learner.Attempt(a, b);
        if (r.outcome == Outcome::DontKnow) {
            waitingForDontKnowButton = true;
            return;
        }
        const bool recalled = r.outcome == Outcome::Right;
        const std::string typed = recalled ? question.answerText : std::to_string(WrongProduct(a, b, learner.Rng()));
        // Counted as "OK" is pressed, not when planned, so that Recalled falls at the moment of
        // the answer on the learner's clock and the engine's timer shows the time really used. An
        // answer exactly at the limit is still in time.
        TypeAfter(r.thinkSeconds, typed, [this, recalled, a, b] {
            if (!recalled) {
                ++result.wrong;
                return;
            }
            learner.Recalled(a, b);
            if (engine->questionTimer > engine->questionMaxTime) ++result.rightSlow;
            else ++result.rightInTime;
        });
    }

    void PressDontKnow() {
        ++result.dontKnow;
        std::string error;
        if (!quizdriving::Answer(quizdriving::AnswerKind::DontKnow, &error)) LogError("learnsim: " + error);
    }

    void PlanTalkAndLearn(const QuestionSource& question, int a, int b) {
        ++result.talkAndLearnLessons;
        const Profile& p = learner.GetProfile();
        const double intro = pauses.talkAndLearnIntro;
        // The study is credited once, after the introduction and before any typing, so a slip that
        // makes the child type twice does not count as a second lesson.
        At(intro, [this, a, b] { learner.Studied(a, b, StudyKind::TalkAndLearn); });
        double delay = intro + TalkAndLearnCountdown(engine->talsDeliveredCount, engine->talkAndLearnReminderCount);
        if (learner.Rng().Uniform() < p.typoRate) {
            // A slip: the sentence with a wrong product, cleared by the engine, then typed again.
            const std::string slip = std::to_string(a) + "x" + std::to_string(b) + "=" +
                                     std::to_string(WrongProduct(a, b, learner.Rng()));
            // "7x8=63" has 6 characters, so at 0.5 s per key the slip and its "OK" take 7 * 0.5 =
            // 3.5 s. The second typing starts 2 s after that, which also keeps the queue in order
            // of time.
            TypeAfter(delay, slip);
            delay += (static_cast<double>(slip.size()) + 1) * p.keySeconds + 2.0;
        }
        TypeAfter(delay, question.answerText);
    }

    Learner& learner;
    const QuizSceneValues& values;
    const Plan& plan;
    const Pauses& pauses;
    RunResult& result;
    std::unique_ptr<Scene> scene;
    QuestionManager* engine = nullptr;
    std::deque<Action> actions;
    bool waitingForDontKnowButton = false;
    bool quizAllAtShortestTime = true;
};

// Walks the plan's sessions: time away between them, mastery at the end of each week.
template <typename PlaySession>
void WalkPlan(Learner& learner, const Plan& plan, RunResult& result, PlaySession&& play) {
    result.masteredAtStart = CountMastered(learner, plan.fastSeconds);
    double day = 0;  // where the learner's calendar stands
    for (int week = 1; week <= plan.weeks; ++week) {
        for (double d : plan.sessionDays) {
            // Days count from 0 at the start of the course: a session on day 2 of week 2 begins on
            // day 9.
            const double startDay = (week - 1) * 7 + d;
            // The gap runs from the end of the last session, as `play` has already moved the
            // learner through its own time. Sessions listed closer together than they last give 0,
            // never a negative time.
            learner.Away(std::max(0.0, startDay - day) * kDay);
            // `play` must return the seconds by which it moved the learner's clock, since both the
            // practice minutes and the calendar are built on them.
            const double seconds = play(plan.TablesForWeek(week));
            result.practiceMinutes += seconds / 60;
            day = startDay + seconds / kDay;
        }
        // Measured right after the week's last session. The forgetting of the days that follow
        // shows up in later figures.
        result.masteredAfterWeek.push_back(CountMastered(learner, plan.fastSeconds));
    }
}
}  // namespace

const std::vector<int>& Plan::TablesForWeek(int week) const {
    // Weeks count from 1, so a value of 4 means first tables in weeks 1 to 3. The reference points
    // into the plan, which must outlive its use.
    return allTablesFromWeek > 0 && week >= allTablesFromWeek ? allTables : firstTables;
}

// MarkdownReport compares against the flash-card text to find those rows, so the wording is more
// than a label.
std::string ConditionName(Condition c) {
    switch (c) {
        case Condition::Game: return "game";
        case Condition::ScheduleOff: return "schedule off";
        case Condition::FlashCards: return "flash cards";
    }
    return "?";
}

// Works on its own copy and leaves the other values alone, so the two engine conditions differ in
// stepGaps and nothing else. The report spells this gap out as fixed text, which must be kept in
// step with kNeverDue.
QuizSceneValues ScheduleOffValues(QuizSceneValues values) {
    values.stepGaps = {kNeverDue};
    return values;
}

int CountMastered(const Learner& learner, double fastSeconds) {
    int n = 0;
    // b starts at a, so 7 x 8 and 8 x 7 count as one fact and the total is at most 78.
    for (int a = 1; a <= kMaxFactor; ++a)
        for (int b = a; b <= kMaxFactor; ++b) n += learner.Mastered(a, b, fastSeconds);
    return n;
}

RunResult RunGame(const Profile& profile, uint64_t seed, const QuizSceneValues& values, const Plan& plan,
                  const Pauses& pauses, Condition label, const ModelParameters& model) {
    RunResult result;
    result.profile = profile.name;
    result.condition = label;
    // The second number separates the random streams: 1 for the learner, 2 for the platform and 3
    // for the deck. RunFlashCards also uses 1 for its learner, so the same seed gives the same
    // child in both.
    Learner learner(profile, MixSeed(seed, 1), model);
    FakePlatform platform(static_cast<unsigned>(MixSeed(seed, 2)));
    {
        // The block ends the counter's life, and with it the log redirection, as soon as the last
        // session is over.
        PendingCounter counter(result.pendingAsked);
        WalkPlan(learner, plan, result, [&](const std::vector<int>& tables) {
            // Stored before the session builds its scene, so that the new engine finds this week's
            // tables.
            platform.prefs.SetString("selectedTables", JoinTables(tables));
            GameSession session(platform, learner, values, plan, pauses, result);
            return session.Play();
        });
    }
    // The default of -1 tells a key that was never stored from a stored 0.
    result.storedRightInTime = platform.prefs.GetInt("totalQuestionsAnswered", -1);
    result.storedMisses = platform.prefs.GetInt("talsDeliveredCount", -1);
    result.storedQuizzes = platform.prefs.GetInt("sequenceCompletionCount", -1);
    return result;
}

RunResult RunFlashCards(const Profile& profile, uint64_t seed, const Plan& plan, const Pauses& pauses,
                        const ModelParameters& model) {
    RunResult result;
    result.profile = profile.name;
    result.condition = Condition::FlashCards;
    Learner learner(profile, MixSeed(seed, 1), model);
    // A generator of its own, so the order of the cards does not depend on how many numbers the
    // learner draws.
    Random shuffle(MixSeed(seed, 3));
    std::vector<std::pair<int, int>> deck;
    std::vector<int> deckTables;
    size_t next = 0;

    WalkPlan(learner, plan, result, [&](const std::vector<int>& tables) {
        // New tables mean a new deck, and setting `next` to its end forces a shuffle before the
        // first card. With the same tables a session carries on where the last one stopped in the
        // deck.
        if (tables != deckTables) {
            deckTables = tables;
            deck = QuestionsFor(tables);
            next = deck.size();
        }
        const double start = learner.Now();
        const double end = start + plan.sessionMinutes * 60;
        const Profile& p = learner.GetProfile();
        // The time is checked between cards, so a card begun before the end is finished and the
        // session can run slightly over.
        while (learner.Now() < end) {
            if (next >= deck.size()) {
                // The whole deck once, in a new random order.
                for (size_t i = deck.size(); i > 1; --i) std::swap(deck[i - 1], deck[static_cast<size_t>(shuffle.Below(static_cast<int>(i)))]);
                next = 0;
            }
            const auto [a, b] = deck[next++];
            ++result.questionsAsked;
            learner.Spend(pauses.cardTurn);
            const Response r = learner.Attempt(a, b);
            if (r.outcome == Outcome::Right) {
                // The clock moves before Recalled, so the recall is dated to the moment of the
                // spoken answer. The check that follows counts as session time but not as answer
                // time: 2.5 s of thought and 1 s of speech are compared as 3.5 s with fastSeconds.
                learner.Spend(r.thinkSeconds + p.speakSeconds);
                learner.Recalled(a, b);
                learner.Spend(pauses.cardCheck);
                ++(r.thinkSeconds + p.speakSeconds <= plan.fastSeconds ? result.rightInTime : result.rightSlow);
                continue;
            }
            // A wrong answer, or a shrug after searching as long as a failed recall takes.
            learner.Spend((r.outcome == Outcome::Wrong ? r.thinkSeconds : learner.RecallSeconds(learner.Parameters().threshold)) +
                          p.speakSeconds + pauses.cardCheck);
            ++(r.outcome == Outcome::Wrong ? result.wrong : result.dontKnow);
            // Comes after the answer and the check have been paid for in time, since the child
            // reads the answer once the card is turned. A miss is credited as study and not as a
            // recall.
            learner.Studied(a, b, StudyKind::Feedback);
            learner.Spend(pauses.cardStudy);
        }
        return learner.Now() - start;
    });
    return result;
}

}  // namespace vexla::learnsim
