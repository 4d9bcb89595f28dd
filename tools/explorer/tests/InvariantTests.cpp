// The explorer's checks on the real game (the real scene on the test machine), each with
// a fault planted between two steps: what the checker must report, and what it must not
// (a view that is waiting on purpose is not stuck).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "Explorer.h"
#include "app/GameHost.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "menus/GameMenuView.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "stickers/StickerCollectionManager.h"
#include "widgets/BasicButton.h"

namespace vexla::explorer {
namespace {

RunSetup SetupFor() {
    RunSetup s;
    s.seed = 3;
    s.screen = 0;
    return s;
}

// The failures the session reports over the steps, in order.
std::vector<Failure> Steps(Session& session, std::initializer_list<const char*> steps) {
    std::vector<Failure> out;
    for (const char* step : steps)
        for (Failure& f : session.Step(step)) out.push_back(std::move(f));
    return out;
}

bool Has(const std::vector<Failure>& failures, const std::string& kind, const std::string& subject) {
    for (const Failure& f : failures)
        if (f.kind == kind && f.subject == subject) return true;
    return false;
}

std::string Kinds(const std::vector<Failure>& failures) {
    std::string text;
    for (const Failure& f : failures) text += f.kind + " (" + f.subject + "): " + f.message + "\n";
    return text.empty() ? "none" : text;
}

BasicButton* Button(const char* identifier) {
    UIRegistryElement* e = UIRegistry::instance ? UIRegistry::instance->GetElement(identifier) : nullptr;
    return e ? e->GetNode().GetComponent<BasicButton>() : nullptr;
}

// On the title screen with its buttons in place, nothing broken on the way.
void ToTitle(Session& session) {
    const auto failures = Steps(session, {"wait 4"});
    ASSERT_TRUE(failures.empty()) << Kinds(failures);
    ASSERT_EQ(session.Last().view, GameMenuViewID::TITLE);
}

struct PlantedFault {
    const char* name;
    // Plants the fault on the title screen; the steps then run (`then` after the first of
    // them, when given), and the failure must come.
    std::function<void(Session&)> plant;
    std::vector<const char*> steps;
    const char* kind;
    const char* subject;
    std::function<void(Session&)> then = {};
};

// Test names show the fault's name, not its bytes.
void PrintTo(const PlantedFault& fault, std::ostream* os) { *os << fault.name; }

class PlantedFaults : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(PlantedFaults, AreReported) {
    const PlantedFault& fault = GetParam();
    Session session(SetupFor());
    ToTitle(session);
    fault.plant(session);
    std::vector<Failure> failures;
    for (size_t i = 0; i < fault.steps.size(); ++i) {
        for (Failure& f : session.Step(fault.steps[i])) failures.push_back(std::move(f));
        if (i == 0 && fault.then) fault.then(session);
    }
    EXPECT_TRUE(Has(failures, fault.kind, fault.subject)) << "got: " << Kinds(failures);
}

void SetStored(Session& s, const std::string& key, int value) { s.Host().GetPlatform().Prefs().SetInt(key, value); }

INSTANTIATE_TEST_SUITE_P(
    OnTheTitle, PlantedFaults,
    ::testing::Values(
        // Table select's "Next" left on the title.
        PlantedFault{"StrayNext",
                     [](Session&) {
                         GameMenuView::instance->BuildForwardButton("Next", "continueButton",
                                                                    events::OnContinueFromTableSelectPressed);
                     },
                     {"wait 1", "wait 3"}, "orphan", "continueButton"},
        // An element that no view of the table owns.
        PlantedFault{"UnknownElement",
                     [](Session&) { GameMenuView::instance->BuildForwardButton("?", "mysteryButton", ""); },
                     {"wait 1", "wait 3"}, "orphan", "mysteryButton"},
        PlantedFault{"NaNPosition",
                     [](Session& s) {
                         s.Host().GetScene().CreateNode("Broken")->localPosition.x =
                             std::numeric_limits<float>::quiet_NaN();
                     },
                     {"wait 0.1"}, "not-finite", ""},
        PlantedFault{"CounterGoesDown", [](Session& s) { SetStored(s, "totalQuestionsAnswered", 5); },
                     {"wait 0.1", "key 1"}, "counter-down", "totalQuestionsAnswered",
                     [](Session& s) { SetStored(s, "totalQuestionsAnswered", 3); }},
        // A pack counted a completion but no sticker came with it.
        PlantedFault{"EmptyAward",
                     [](Session& s) {
                         SetStored(s, "sequenceCompletionCount", 1);
                         SetStored(s, StickerCollectionManager::CompletionCountKey("animals"), 1);
                     },
                     {"wait 0.1"}, "award", "animals"},
        PlantedFault{"QuizWithoutAward",
                     [](Session& s) { SetStored(s, "sequenceCompletionCount", 1); },
                     {"wait 1", "wait 3"}, "award", "quiz without an award"},
        // "Start Game" looks ready and takes the tap, but goes nowhere.
        PlantedFault{"DeadStart",
                     [](Session&) { Button("startButton")->eventOnPressed.clear(); },
                     {"tap startButton", "wait 2"}, "dead-button", "startButton"},
        // An element dismissed that nothing takes away (it has no "leave" tween).
        PlantedFault{"LeftBehind",
                     [](Session& s) {
                         Node* node = s.Host().GetScene().CreateNode("Stray", &GameMenuView::instance->GetNode());
                         node->AddComponent<UIRegistryElement>()->identifier = "versionBanner";
                         node->AddComponent<TextDrawable>()->text = "stray";
                     },
                     {"wait 0.1", "wait 1", "wait 4"}, "left-behind", "versionBanner",
                     // Dismissed (out of the registry), but nothing takes it off the screen.
                     [](Session&) {
                         auto& elements = UIRegistry::instance->elements;
                         elements.erase(std::remove_if(elements.begin(), elements.end(),
                                                       [](const Ref<UIRegistryElement>& e) {
                                                           return e && e->GetNode().name == "Stray";
                                                       }),
                                        elements.end());
                     }},
        PlantedFault{"ErrorLine", [](Session&) { LogError("something broke 42 times"); }, {"wait 0.1"}, "error-log",
                     "something broke # times"}),
    [](const ::testing::TestParamInfo<PlantedFault>& info) { return std::string(info.param.name); });

// Every way on from the title does nothing: stuck once each was tried and 30 s have gone by.
void BreakTheTitle() {
    for (const char* id : {"startButton", "privacyPolicyButton"}) Button(id)->eventOnPressed.clear();
}

void TapEverything(Session& session) {
    const auto tappables = session.Last().tappables;
    ASSERT_FALSE(tappables.empty());
    for (const Tappable& t : tappables) session.Step(t.tapLine);
}

TEST(Stuck, IsReportedOnceEveryElementWasTriedFor30Seconds) {
    Session session(SetupFor());
    ToTitle(session);
    BreakTheTitle();
    TapEverything(session);
    EXPECT_FALSE(Has(Steps(session, {"wait 20"}), "stuck", "TITLE")) << "not yet 30 s";
    const auto failures = Steps(session, {"wait 12"});
    EXPECT_TRUE(Has(failures, "stuck", "TITLE")) << Kinds(failures);
}

TEST(Stuck, NeedsEveryElementTried) {
    Session session(SetupFor());
    ToTitle(session);
    BreakTheTitle();
    // Only "Start Game" tried: the child has not run out of things to try.
    session.Step("tap startButton");
    const auto failures = Steps(session, {"wait 40"});
    EXPECT_FALSE(Has(failures, "stuck", "TITLE")) << Kinds(failures);
}

TEST(Stuck, DoesNotCountTimeTheGameWaitsOnPurpose) {
    Session session(SetupFor());
    ToTitle(session);
    BreakTheTitle();
    TapEverything(session);
    // Something of the game's own is due in 40 s (a countdown, a view on its way).
    EventManager::QueueEvent("OnSomethingLater", 40);
    EXPECT_FALSE(Has(Steps(session, {"wait 35"}), "stuck", "TITLE"));
    EXPECT_FALSE(Has(Steps(session, {"wait 20"}), "stuck", "TITLE")) << "only 15 s idle since it fired";
    const auto failures = Steps(session, {"wait 20"});
    EXPECT_TRUE(Has(failures, "stuck", "TITLE")) << Kinds(failures);
}

TEST(Checks, AnUntouchedGameBreaksNothing) {
    Session session(SetupFor());
    const auto failures = Steps(session, {"wait 4", "tap startButton", "wait 3", "tap continueButton", "wait 3"});
    EXPECT_TRUE(failures.empty()) << Kinds(failures);
    EXPECT_EQ(session.Last().view, GameMenuViewID::PACK_SELECT);
}

TEST(Checks, WhatStaysBrokenIsReportedOnce) {
    Session session(SetupFor());
    ToTitle(session);
    GameMenuView::instance->BuildForwardButton("Next", "continueButton", events::OnContinueFromTableSelectPressed);
    EXPECT_TRUE(Has(Steps(session, {"wait 1", "wait 3"}), "orphan", "continueButton"));
    EXPECT_FALSE(Has(Steps(session, {"wait 1", "wait 1"}), "orphan", "continueButton"));
}

}  // namespace
}  // namespace vexla::explorer
