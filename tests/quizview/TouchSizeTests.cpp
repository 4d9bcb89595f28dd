// Every button a child presses in a quiz and in a lesson, measured in inches on the six
// screens the screenshot scripts use: the keys of both keypads, "Play", both "Ready"s,
// "I don't have sound" and "Remind me". A touch area counts only where it lies on the safe
// area, and no two of them overlap, so that no press lands on the wrong button.
#include <algorithm>
#include <sstream>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "layout/ScreenManager.h"
#include "platform/ClickArea.h"
#include "quizview/KeyBox.h"
#include "quizview/KeypadButton.h"
#include "quizview/KeypadHolder.h"
#include "quizview/QuizView.h"
#include "quizview/TalkAndLearnView.h"
#include "LessonSceneFixture.h"

namespace vexla::testing {
namespace {

struct Touch {
    std::string what;
    Rect area;  // world units, clipped to the safe area
};

class TouchSizeTest : public LessonSceneTest {
protected:
    void SetUp() override {}  // each screen builds its own scene

    static Rect SafeArea() {
        const ScreenManager& screen = *ScreenManager::instance;
        return {screen.safeAreaUnitCentre.x - screen.unitDimensions.x / 2,
                screen.safeAreaUnitCentre.y - screen.unitDimensions.y / 2, screen.unitDimensions.x,
                screen.unitDimensions.y};
    }

    static Touch Measure(std::string what, const ClickArea& area) {
        const Rect a = area.WorldBounds(), s = SafeArea();
        const float x0 = std::max(a.x, s.x), y0 = std::max(a.y, s.y);
        const float x1 = std::min(a.x + a.w, s.x + s.w), y1 = std::min(a.y + a.h, s.y + s.h);
        return {std::move(what), {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
    }

    Touch MeasureButton(const char* id) {
        BasicButton* b = Button(id);
        EXPECT_NE(b, nullptr) << id;
        if (!b || !b->GetClickArea()) return {id, {}};
        EXPECT_TRUE(b->allowClick) << id << " takes presses";
        return Measure(id, *b->GetClickArea());
    }

    std::vector<Touch> MeasureKeys(const char* keypad) {
        std::vector<Touch> out;
        KeypadHolder* holder = QuizView::instance ? QuizView::instance->activeKeypad.Get() : nullptr;
        EXPECT_NE(holder, nullptr) << keypad;
        if (!holder) return out;
        for (const auto& key : holder->keyBox->buttons)
            if (const ClickArea* area = key->GetNode().GetComponent<ClickArea>())
                out.push_back(Measure(std::string(keypad) + " key " + key->listing.text, *area));
        EXPECT_FALSE(out.empty()) << keypad;
        return out;
    }

    static void Ask(const QuestionSource& q) {
        QuestionManager& engine = *QuestionManager::instance;
        engine.activeQuestion = q;
        engine.hasActiveQuestion = true;
        engine.activeAnswer.clear();
        engine.questionTimer = 0;
        EventManager::FireEventWithObject(events::OnQuestionBegan, EventArg(q));
    }

    // Each touch area on its own is at least 0.4 inch both ways (unless only apart is
    // asked), and none overlaps another.
    static void ExpectFingertipSized(const std::vector<Touch>& touches, const std::string& where,
                                     bool onlyApart = false) {
        for (size_t i = 0; i < touches.size(); ++i) {
            const Touch& t = touches[i];
            if (!onlyApart) {
                EXPECT_GE(ScreenManager::UnitDistanceToInches(t.area.w), 0.4f - 1e-3f) << t.what << " wide, " << where;
                EXPECT_GE(ScreenManager::UnitDistanceToInches(t.area.h), 0.4f - 1e-3f) << t.what << " tall, " << where;
            }
            for (size_t j = i + 1; j < touches.size(); ++j) {
                const Rect& a = t.area;
                const Rect& b = touches[j].area;
                const float overlapX = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                const float overlapY = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                EXPECT_FALSE(overlapX > 1e-4f && overlapY > 1e-4f)
                    << t.what << " overlaps " << touches[j].what << ", " << where;
            }
        }
    }
};

TEST_F(TouchSizeTest, EveryQuizAndLessonButtonFitsAFingertipOnEveryScreen) {
    const QuestionSource question{"7x8=?,56", "7x8=?", "56", false};
    for (const TestScreen& s : kTestScreens) {
        BuildOn(s);
        const std::string where = s.name;
        // The small phone's safe area is 1.125 by 2 inches: three columns of 0.4-inch keys
        // and their gaps are wider than its short side upright, and four rows (or two under
        // the lesson's answer box) taller than it sideways. There the keys only lie apart,
        // and "Remind me" is no smaller than they are; every other button keeps the minimum.
        const Rect safe = SafeArea();
        const bool roomForFingertipKeys =
            std::min(ScreenManager::UnitDistanceToInches(safe.w), ScreenManager::UnitDistanceToInches(safe.h)) >= 1.5f;
        // An ordinary question on the keypad.
        Ask(question);
        RunFor(1);
        ExpectFingertipSized(MeasureKeys("quiz"), where + ", question", !roomForFingertipKeys);
        EventManager::FireEvent(events::OnDismissKeypad);
        RunFor(0.6f);

        // The lesson: the opening menu, once all three buttons are in.
        Ask(QuestionManager::DuplicateQuestion(question, true));
        RunFor(1.8f);
        // "Ready" is off until the sentence has been heard; measured once it is on.
        EventManager::FireEvent(events::OnPlaySoundComplete);
        ExpectFingertipSized({MeasureButton("playSoundButton"), MeasureButton("beginTaLButton"),
                              MeasureButton("noSoundButton")},
                             where + ", opening menu");

        // Without sound: the sentence on screen, then its own "Ready".
        Button("noSoundButton")->OnMouseDown();
        RunFor(6.6f);
        ExpectFingertipSized({MeasureButton("beginTaLButton")}, where + ", no-sound Ready");

        // The sentence typed on the lesson's keypad, with "Remind me" after a wrong one.
        Button("beginTaLButton")->OnMouseDown();
        RunFor(1.2f);
        EventManager::FireEvent(events::OnTalkAndLearnCountdownComplete);
        RunFor(1);
        EventManager::FireEventWithObject(events::OnTalkAndLearnWrongAnswer, std::string("5"));
        RunFor(1);
        std::vector<Touch> typing = MeasureKeys("lesson");
        const Touch reminder = MeasureButton("reminderButton");
        if (roomForFingertipKeys) {
            ExpectFingertipSized({reminder}, where + ", Remind me");
        } else {
            for (const Touch& key : typing) {
                EXPECT_GE(reminder.area.w, key.area.w) << where;
                EXPECT_GE(reminder.area.h + 1e-4f, key.area.h) << "Remind me smaller than " << key.what << ", " << where;
            }
        }
        typing.push_back(reminder);
        ExpectFingertipSized(typing, where + ", typing", !roomForFingertipKeys);
    }
}

}  // namespace
}  // namespace vexla::testing
