/*
 * Compares what the game shows and stores after each step with what was kept from the step before,
 * and returns a Failure for each rule broken. BeforeStep has to run before the step, with the
 * observation the step's line was chosen from, because it records the taps that CheckWaysOn and
 * CheckStuck later judge. Logged errors collect in between, and Check then drains them, brings the
 * current view up to date and runs the four checks in turn. The stored values, sticker debt,
 * timers and tapped names live in the Checker from step to step, so one Checker follows one run in
 * time order.
 */
#include "Invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/StoredValues.h"
#include "stickers/StickerCollectionManager.h"

namespace vexla::explorer {
namespace {

// Counters the game keeps under integer keys; each pack's completion count joins them.
constexpr const char* kCounters[] = {"totalQuestionsAnswered", "sequenceCompletionCount", "talsDeliveredCount",
                                     "stickercollector_unlockedPackCount"};
// Also one of kCounters, so it may not fall; its rise from step to step is what CheckStored
// matches against the packs' own counts.
constexpr const char* kQuizzesCompleted = "sequenceCompletionCount";

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

std::string ViewName(GameMenuViewID view) { return std::string(GameMenuViewIDName(view)); }

// A missing key and text that is no number both read as 0, so a positive counter that turns
// unreadable shows up as a drop.
int IntAt(const std::map<std::string, std::string>& stored, const std::string& key) {
    auto it = stored.find(key);
    return it == stored.end() ? 0 : stored::ParseInt(it->second).value_or(0);
}

// A sticker's stored "COUNT_SHINY".
struct StickerState {
    int count = 0;
    bool shiny = false;
};
// "3_1" gives three copies, shiny. Without an underscore the whole text is the count and the
// sticker is not shiny; a missing key gives no copies.
StickerState StickerAt(const std::map<std::string, std::string>& stored, const std::string& key) {
    auto it = stored.find(key);
    if (it == stored.end()) return {};
    const std::string& v = it->second;
    const size_t sep = v.find('_');
    StickerState s;
    s.count = stored::ParseInt(std::string_view(v).substr(0, sep)).value_or(0);
    s.shiny = sep != std::string::npos && stored::ParseInt(std::string_view(v).substr(sep + 1)).value_or(0) != 0;
    return s;
}

// The same text for lines that differ only in their numbers.
std::string WithoutDigits(const std::string& line) {
    std::string out;
    for (char c : line) {
        // A run of digits becomes a single mark, so "took 120 of 7" and "took 9 of 15" both become
        // "took # of #". Digits right after a '#' already in the line add nothing.
        if (c >= '0' && c <= '9') {
            if (out.empty() || out.back() != '#') out += '#';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Takes a snapshot from the live collection, so the collection must exist by then. Without it the
// rule has no packs, no award can be counted, and each completed quiz would end up reported as
// unrewarded.
AwardRule CurrentAwardRule() {
    AwardRule rule;
    const StickerCollectionManager* collection = StickerCollectionManager::instance;
    if (!collection) return rule;
    rule.perAward = collection->stickersToAwardOnComplete;
    // The table's keys are text; one that does not parse is left out, and a completion count
    // without an entry means no new stickers.
    for (const auto& [count, earned] : collection->collection.stickersEarnedPerTurn)
        if (auto c = stored::ParseInt(count)) rule.newPerCompletion[*c] = earned;
    for (const auto& [pack, bundle] : collection->collection.pictureBundles) {
        AwardRule::Pack p{pack, StickerCollectionManager::CompletionCountKey(pack), {}};
        for (const auto& [sticker, listing] : bundle.stickers)
            p.stickerKeys.push_back(StickerCollectionManager::StickerKey(pack, sticker));
        rule.packs.push_back(std::move(p));
    }
    return rule;
}

Checker::Checker(AwardRule r, Tuning t) : rule(std::move(r)), tuning(t) {}

void Checker::BeforeStep(const Observation& before, const std::string& line) {
    // Only an answer given to a settled keypad with a question showing counts as tried; CheckStuck
    // relies on this before it blames the game.
    if (line == "answer right" && before.keypadSettled && !before.question.empty()) answerTried = true;
    for (const Tappable& t : before.tappables) {
        if (t.tapLine != line) continue;
        const bool ready = LooksReady(t);
        // A tap on something that did not look ready is not counted, so the element still has to
        // be tried before the screen can be called stuck.
        if (ready) tried.insert(t.name);
        // "Next" with no table ticked stays, and says why.
        const bool staysByDesign = t.identifier == "continueButton" && !before.anyTableSelected;
        // Starts the clock for CheckWaysOn at the time before the tap. During a transition the
        // view is about to change anyway, so a tap there would prove nothing.
        if (ready && IsWayOn(t.identifier) && t.registered && before.view != GameMenuViewID::SCREEN_TRANSITION &&
            !staysByDesign)
            waysOn.push_back({t.name, t.tapLine, before.view, before.time});
        return;
    }
}

// Held until the next Check, which ties the error to the step that was running.
void Checker::ErrorLogged(const std::string& line) { errors.push_back(line); }

std::vector<Failure> Checker::Check(const Observation& now) {
    std::vector<Failure> out;
    // The first observation is the baseline: progress already in the store is not taken for a gain
    // made by this step.
    if (first) {
        first = false;
        stored = now.stored;
        progressTime = now.time;
        idleAtProgress = now.idleClock;
        view = now.view;
        viewSince = now.time;
    }
    for (const std::string& line : errors)
        out.push_back(Failure{"error-log", WithoutDigits(line), "the game logged an error: " + line});
    errors.clear();
    for (const std::string& what : now.notFinite)
        out.push_back(Failure{"not-finite", "", "a value is not finite on " + ViewName(now.view) + ": " + what});
    // Must come before CheckScreen, which measures how long the view has been up from viewSince.
    if (now.view != view) {
        view = now.view;
        viewSince = now.time;
    }
    CheckStored(now, out);
    CheckScreen(now, out);
    CheckWaysOn(now, out);
    CheckStuck(now, out);
    return out;
}

void Checker::CheckStored(const Observation& now, std::vector<Failure>& out) {
    // A reference, not a copy: the old values have to stay in place until the last line of this
    // method replaces them.
    const auto& before = stored;
    const auto& after = now.stored;
    auto fail = [&](std::string kind, std::string subject, std::string message) {
        out.push_back(Failure{std::move(kind), std::move(subject), std::move(message)});
    };
    for (const auto& [key, value] : before)
        if (!after.count(key)) fail("counter-down", key, "the stored key " + key + " (\"" + value + "\") is gone");

    std::vector<std::string> counters(std::begin(kCounters), std::end(kCounters));
    for (const AwardRule::Pack& pack : rule.packs) counters.push_back(pack.completionKey);
    for (const std::string& key : counters) {
        const int a = IntAt(before, key), b = IntAt(after, key);
        if (b < a) fail("counter-down", key, "the stored " + key + " went down from " + std::to_string(a) + " to " + std::to_string(b));
    }

    // The game's total and the packs' counts may rise in different steps, so the two gains are
    // only compared through owed below.
    int completedNow = IntAt(after, kQuizzesCompleted) - IntAt(before, kQuizzesCompleted);
    int awardedNow = 0;
    for (const AwardRule::Pack& pack : rule.packs) {
        const int c0 = IntAt(before, pack.completionKey), c1 = IntAt(after, pack.completionKey);
        int owned = 0, added = 0, repeated = 0, changed = 0;
        for (const std::string& key : pack.stickerKeys) {
            const StickerState s0 = StickerAt(before, key), s1 = StickerAt(after, key);
            if (s1.count < s0.count)
                fail("counter-down", key, "the copies of " + key + " went down from " + std::to_string(s0.count) + " to " +
                                              std::to_string(s1.count));
            if (s0.shiny && !s1.shiny) fail("counter-down", key, "the sticker " + key + " lost its shine");
            // Counts what was owned before the award, which is what the award rule depends on.
            if (s0.count > 0) ++owned;
            if (s1.count != s0.count) ++changed;
            if (s1.count > s0.count + 1)
                fail("award", pack.id, "one award gave " + std::to_string(s1.count - s0.count) + " copies of " + key);
            if (s0.count == 0 && s1.count > 0) ++added;
            if (s0.count > 0 && s1.count > s0.count) ++repeated;
        }
        if (c1 == c0 && changed > 0)
            fail("award", pack.id,
                 std::to_string(changed) + " stickers of pack " + pack.id + " changed without a completed quiz");
        if (c1 > c0 + 1)
            fail("award", pack.id, "pack " + pack.id + " counted " + std::to_string(c1 - c0) + " completions in one step");
        // c0, the completions before this one, is the key into the table. With 4 per award, 3 of
        // them new, and 8 of 10 owned, only 2 can be new, so 2 must be repeats. With nothing owned
        // yet, the same entry gives 3 new and no repeats, since there is nothing to repeat.
        if (c1 == c0 + 1) {
            ++awardedNow;
            const int total = static_cast<int>(pack.stickerKeys.size());
            auto n = rule.newPerCompletion.find(c0);
            const int fresh = std::min(n == rule.newPerCompletion.end() ? 0 : n->second, total - owned);
            const int repeats = std::min(std::max(rule.perAward - fresh, 0), owned);
            if (added != fresh || repeated != repeats)
                fail("award", pack.id,
                     "completion " + std::to_string(c1) + " of pack " + pack.id + " gave " + std::to_string(added) +
                         " new and " + std::to_string(repeated) + " repeated stickers; the award rule gives " +
                         std::to_string(fresh) + " new and " + std::to_string(repeats) + " repeated (owned " +
                         std::to_string(owned) + " of " + std::to_string(total) + ")");
        }
    }
    const int owedBefore = owed;
    // Quizzes completed but not yet rewarded, carried over steps. A quiz that completes at 10 s
    // makes it 1; an award at 12 s brings it back to 0.
    owed += completedNow - awardedNow;
    if (owed < 0) fail("award", "award without a quiz", "a pack counted a completion that no completed quiz made");
    // The clock starts when a debt first appears; a second quiz completed meanwhile does not
    // restart it.
    if (owed > 0 && owedBefore <= 0) owedSince = now.time;
    if (owed > 0 && now.time - owedSince > tuning.awardWithin) {
        fail("award", "quiz without an award",
             std::to_string(owed) + " completed quiz(zes) had no stickers " + Seconds(now.time - owedSince) +
                 " after completing");
        // Cleared so that the same debt is not reported again after each later step.
        owed = 0;
    }
    // A negative balance has been reported already; carried over, it would cancel the debt of the
    // next quiz and hide a missing award.
    if (owed < 0) owed = 0;
    stored = after;
}

void Checker::CheckScreen(const Observation& now, std::vector<Failure>& out) {
    // A view that has just come gets tuning.settle seconds before pieces of other views count
    // against it.
    const bool settled = view != GameMenuViewID::SCREEN_TRANSITION && view != GameMenuViewID::NONE &&
                         now.time - viewSince >= tuning.settle;
    // Rebuilt from what is drawn now, so an element that leaves the screen loses its timer and
    // starts afresh if it shows again.
    std::map<const Lifetime*, std::pair<std::shared_ptr<Lifetime>, double>> dismissed;
    std::set<std::string> reportedNow;
    for (const Drawn& d : now.drawn) {
        // An element is reported once, by its first drawn piece.
        const std::string key = d.element ? std::to_string(reinterpret_cast<uintptr_t>(d.element.get())) : d.what;
        if (reportedNow.count(key) || (d.element && reportedElements.count(d.element.get()))) continue;
        auto report = [&](Failure f) {
            out.push_back(std::move(f));
            reportedNow.insert(key);
            // Keeping the shared pointer also keeps the address in use, so a new element cannot be
            // mistaken for one already reported.
            if (d.element) reportedElements[d.element.get()] = d.element;
        };
        if (settled && !PartBelongsTo(d.owner.part, view)) {
            report(Failure{"orphan", d.owner.name.empty() ? "nothing" : d.owner.name,
                           d.what + " (" + std::string(PartName(d.owner.part)) + ") is on screen on " + ViewName(view) +
                               ", which does not own it, " + Seconds(now.time - viewSince) + " after that view came"});
            continue;
        }
        if (!d.element || d.registered) continue;
        auto it = dismissedSince.find(d.element.get());
        // An element first seen dismissed at 20 s keeps that time through later steps; with a
        // linger of 1 s it is reported from 21 s on.
        const double since = it == dismissedSince.end() ? now.time : it->second.second;
        dismissed[d.element.get()] = {d.element, since};
        if (now.time - since >= tuning.linger)
            report(Failure{"left-behind", d.owner.name,
                           d.what + " is still on screen " + Seconds(now.time - since) + " after its element " +
                               d.owner.name + " was dismissed (on " + ViewName(view) + ")"});
    }
    dismissedSince = std::move(dismissed);
    // Forget reported elements that are gone.
    for (auto it = reportedElements.begin(); it != reportedElements.end();)
        it = it->second->alive ? std::next(it) : reportedElements.erase(it);
}

void Checker::CheckWaysOn(const Observation& now, std::vector<Failure>& out) {
    for (auto it = waysOn.begin(); it != waysOn.end();) {
        // Any other view will do, a transition included, and it clears every tap made on the old
        // view.
        if (now.view != it->view) {
            it = waysOn.erase(it);
        } else if (now.time - it->time >= tuning.wayOnWithin) {
            out.push_back(Failure{"dead-button", it->name,
                                  it->name + " looked ready on " + ViewName(it->view) + " and was tapped (" + it->label +
                                      "), but the view stayed for " + Seconds(now.time - it->time)});
            it = waysOn.erase(it);
        } else {
            ++it;
        }
    }
}

void Checker::CheckStuck(const Observation& now, std::vector<Failure>& out) {
    // A move between views counts once the next view has come.
    static const std::string kTransition(GameMenuViewIDName(GameMenuViewID::SCREEN_TRANSITION));
    // While in transition the place stays that of the view being left, so going out and back to
    // the same view with the same question is no progress.
    std::string place = now.view == GameMenuViewID::SCREEN_TRANSITION ? progressKey.substr(0, progressKey.find('|'))
                                                                      : ViewName(now.view);
    if (place.empty()) place = kTransition;
    const std::string key = place + "|" + now.question;
    // Measured on the idle clock rather than game time, so time the game spends with work queued
    // does not count towards being stuck.
    idle = now.idleClock - idleAtProgress;
    // A new view or question starts a new stretch, and what was seen and tapped before says
    // nothing about it.
    if (key != progressKey) {
        progressKey = key;
        progressTime = now.time;
        idleAtProgress = now.idleClock;
        idle = 0;
        seen.clear();
        tried.clear();
        keypadSeen = answerTried = false;
        return;
    }
    // Gathered over the whole stretch, before the time test below, so an element that looked ready
    // only briefly must also have been tapped.
    for (const Tappable& t : now.tappables)
        if (LooksReady(t)) seen.insert(t.name);
    if (now.keypadSettled) keypadSeen = true;
    if (idle < tuning.stuckAfter) return;
    // With A and B seen but only A tapped, there is still something to try. With nothing seen, the
    // test passes and time alone decides. std::includes needs both names in sorted order.
    if (!std::includes(tried.begin(), tried.end(), seen.begin(), seen.end())) return;
    if (keypadSeen && !answerTried) return;
    std::string tappedList;
    for (const std::string& name : tried) tappedList += (tappedList.empty() ? "" : ", ") + name;
    out.push_back(Failure{"stuck", ViewName(now.view),
                   "no other view and no other question for " + Seconds(now.time - progressTime) + " (" +
                       Seconds(idle) + " with nothing queued) on " +
                       ViewName(now.view) + (now.question.empty() ? "" : " (question " + now.question + ")") +
                       ", though every element that looked ready was tapped: " +
                       (tappedList.empty() ? std::string("there was none") : tappedList) +
                       (keypadSeen ? "; and the right answer was typed" : "")});
    // Reported once; another stretch as long would be reported again.
    progressTime = now.time;
    idleAtProgress = now.idleClock;
    idle = 0;
    seen.clear();
    tried.clear();
    keypadSeen = answerTried = false;
}

}  // namespace vexla::explorer
