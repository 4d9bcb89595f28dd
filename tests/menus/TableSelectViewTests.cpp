// Table select: the grid of table buttons, their enter and leave delays, toggling with the
// tick and the backing's colour, and "Next" leaving and coming back with the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MenuFixture.h"
#include "layout/ScreenManager.h"
#include "menus/TableSelectButton.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "quiz/QuizDriving.h"
#include "tween/Tween.h"
#include "widgets/AlertOverlay.h"
#include "widgets/BasicButton.h"

namespace vexla::testing {
namespace {

using ID = GameMenuViewID;

class TableSelectTest : public MenuTest {
protected:
    void OpenTableSelect() {
        Show(events::OnRequestTableSelect);
        ASSERT_EQ(menu->activeMenu, ID::TABLE_SELECT);
    }
    void Toggle(int table) {
        EventManager::FireEventWithObject(events::OnTableToggled, EventArg(std::to_string(table)));
        Tick();
    }
    bool Ticked(int table) const {
        TableSelectButton* b = tables->ButtonForTable(table);
        return b && b->tick->visible;
    }
};

TEST_F(TableSelectTest, ElevenButtonsEnterLastFirstWithTheSwooshOnTheLast) {
    tables->sourceTables = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    OpenTableSelect();
    ASSERT_EQ(tables->buttons.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        TableSelectButton* b = tables->buttons[i].Get();
        EXPECT_EQ(b->tableNum, static_cast<int>(i) + 2);
        EXPECT_NEAR(b->GetTween("enter")->delay, 0.5f * static_cast<float>(11 - i) / 11, 1e-6) << i;
        EXPECT_NEAR(b->GetTween("leave")->delay, b->GetTween("enter")->delay, 1e-6);
        EXPECT_EQ(b->GetTween("enter")->soundOnBegin.effectId, i == 10 ? "short_swoosh" : "") << i;
    }
    EXPECT_FLOAT_EQ(tables->buttons.back()->GetTween("enter")->soundOnBegin.volume, 0.4f);
    EXPECT_EQ(tables->buttons[5]->label->text, "7 \xC3\x97");
    // Laid out around (0, −0.05): a 0.5-tall area under the top banner, rows from the top.
    const float topRow = tables->buttons.front()->GetTween("enter")->tweenPosition.endPos.y;
    const float bottomRow = tables->buttons.back()->GetTween("enter")->tweenPosition.endPos.y;
    EXPECT_NEAR((topRow + bottomRow) / 2, -0.05f, 1e-4);
    EXPECT_LT(topRow - bottomRow, 0.5f);
    // Cells of the cards' 3 : 2 shape: three columns here, where square cells would take
    // four and leave each card smaller.
    size_t inTopRow = 0;
    for (auto& b : tables->buttons) inTopRow += std::fabs(b->GetTween("enter")->tweenPosition.endPos.y - topRow) < 1e-4f;
    EXPECT_EQ(inTopRow, 3u);
}

TEST_F(TableSelectTest, TogglingTicksTheButtonColoursItsBackingAndMovesTheTableLast) {
    quiz->selectedTables = {2, 7};
    OpenTableSelect();
    EXPECT_TRUE(Ticked(7));
    EXPECT_FALSE(Ticked(3));
    const Colour grey = TableSelectButton::UnselectedColour();
    EXPECT_NEAR(grey.r, 0.466f, 0.002f);
    EXPECT_NEAR(grey.g, 0.606f, 0.002f);
    EXPECT_NEAR(grey.b, 0.646f, 0.002f);
    EXPECT_EQ(tables->ButtonForTable(3)->backing->tint, grey);
    EXPECT_EQ(tables->ButtonForTable(7)->backing->tint, Colour::White());

    Toggle(3);
    EXPECT_TRUE(Ticked(3));
    EXPECT_EQ(tables->ButtonForTable(3)->backing->tint, Colour::White());
    // A selected table tapped twice stays selected, now last.
    Toggle(2);
    Toggle(2);
    EXPECT_EQ(quiz->selectedTables, (std::vector<int>{7, 3, 2}));
    // A number no button has changes nothing.
    Toggle(99);
    EXPECT_EQ(quiz->selectedTables, (std::vector<int>{7, 3, 2}));
}

TEST_F(TableSelectTest, NextStaysThroughEveryToggleAndIsNeverDoubled) {
    quiz->selectedTables = {4};
    OpenTableSelect();
    ASSERT_TRUE(Exists("continueButton"));
    Ref<Node> next(&UIRegistry::instance->GetElement("continueButton")->GetNode());
    Toggle(4);
    EXPECT_TRUE(quiz->selectedTables.empty());
    Toggle(5);
    Toggle(6);
    Run(1);
    EXPECT_TRUE(next);
    EXPECT_EQ(CountOf("continueButton"), 1u);
    EXPECT_EQ(UIRegistry::instance->GetElement("continueButton"), next->GetComponent<UIRegistryElement>());
}

TEST_F(TableSelectTest, EmptySelectionStillShowsNextAndNoSourceTablesShowsOnlyTheFrame) {
    quiz->selectedTables.clear();
    tables->sourceTables.clear();
    OpenTableSelect();
    EXPECT_TRUE(Exists("continueButton"));
    EXPECT_TRUE(Exists("promptBanner"));
    EXPECT_TRUE(tables->buttons.empty());
}

// "Next" with no table ticked: it stays, table select stays, and an alert says why. So
// does the gallery's "Play", and the quiz engine prepares no quiz without a question.
TEST_F(TableSelectTest, NextWithNoTableTickedStaysAndSaysWhyAndNoQuizWithoutAQuestionStarts) {
    Listener("Alerts")->AddComponent<AlertOverlay>();
    quiz->selectedTables = {4};
    OpenTableSelect();
    // Unticking the last table: "Next" stays on screen.
    TableSelectButton* four = tables->ButtonForTable(4);
    TapAt(four->backing->WorldBounds().Centre());
    ASSERT_TRUE(quiz->selectedTables.empty());
    Run(1);
    ASSERT_TRUE(Exists("continueButton"));
    auto* next = UIRegistry::instance->GetElement("continueButton")->GetNode().GetComponent<BasicButton>();
    ASSERT_TRUE(next->allowClick);
    TapAt(next->GetClickArea()->WorldCentre());
    Run(1.5f);
    EXPECT_EQ(menu->activeMenu, ID::TABLE_SELECT);
    EXPECT_TRUE(Exists("continueButton"));
    EXPECT_EQ(tables->buttons.size(), 12u);
    ASSERT_TRUE(Exists("alertText1"));
    std::string said = UIRegistry::instance->GetElement("alertText1")->GetNode().GetComponentInChildren<TextDrawable>()->text;
    std::replace(said.begin(), said.end(), '\n', ' ');
    EXPECT_EQ(said, GameMenuView::kPickATableMessage);

    // Whatever leads to "Play" with no table, no quiz is prepared nor begun.
    menu->activeMenu = ID::GALLERY;
    const size_t began = service->Events("quiz_began").size();
    Fire(events::OnGalleryPlayButtonPressed);
    EXPECT_EQ(menu->activeMenu, ID::GALLERY);
    EXPECT_FALSE(quiz->InitialiseQuiz());
    EXPECT_EQ(service->Events("quiz_began").size(), began);
    std::string error;
    EXPECT_FALSE(quizdriving::StartQuiz(&error));
    EXPECT_NE(error.find("no times table"), std::string::npos) << error;
    Run(2);
    EXPECT_FALSE(quiz->hasActiveQuestion);
    EXPECT_NE(menu->activeMenu, ID::ACTIVE_QUIZ);

    // Ticked again, "Next" leads on.
    menu->activeMenu = ID::TABLE_SELECT;
    TapAt(tables->ButtonForTable(9)->backing->WorldBounds().Centre());
    TapAt(next->GetClickArea()->WorldCentre());
    EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
}

// Table buttons on their way out (after "Next" or "Back") take no taps: the selection
// stays as it was and no stray "Next" is built.
TEST_F(TableSelectTest, TablesTappedAsTheViewLeavesChangeNothing) {
    for (std::string_view leave : {events::OnContinueFromTableSelectPressed, events::OnBackFromTableSelectPressed}) {
        SCOPED_TRACE(std::string(leave));
        quiz->selectedTables = {3};
        OpenTableSelect();
        std::vector<Ref<TableSelectButton>> leaving(tables->buttons.begin(), tables->buttons.end());
        Fire(leave);
        // The first buttons wait half a second before they move: tap each while it is still there.
        for (int frame = 0; frame < 14; ++frame) {
            for (auto& b : leaving)
                if (b && b->backing) {
                    TapAt(b->backing->WorldBounds().Centre());
                    break;
                }
        }
        EXPECT_EQ(quiz->selectedTables, (std::vector<int>{3}));
        EXPECT_EQ(platform.prefs.GetString("selectedTables", ""), "");
        Run(2);
        EXPECT_NE(menu->activeMenu, ID::TABLE_SELECT);
        EXPECT_FALSE(Exists("continueButton"));
        SetUp();
    }
}

TEST_F(TableSelectTest, NextAndBackComeBackToTheSameSelection) {
    quiz->selectedTables = {3, 7};
    OpenTableSelect();
    std::vector<Ref<TableSelectButton>> first(tables->buttons.begin(), tables->buttons.end());
    Fire(events::OnContinueFromTableSelectPressed);
    EXPECT_TRUE(tables->buttons.empty());
    Run(1.1f);
    ASSERT_EQ(menu->activeMenu, ID::PACK_SELECT);
    for (auto& b : first) EXPECT_FALSE(b) << "the buttons left and were destroyed";
    Fire(events::OnBackFromPackSelectPressed);
    Run(1.6f);
    ASSERT_EQ(menu->activeMenu, ID::TABLE_SELECT);
    Run(1);
    ASSERT_EQ(tables->buttons.size(), 12u);
    for (int t = 1; t <= 12; ++t) EXPECT_EQ(Ticked(t), t == 3 || t == 7) << t;
}

TEST_F(TableSelectTest, ARotationRegridsTheButtonsAndKeepsTheirLook) {
    quiz->selectedTables = {5};
    OpenTableSelect();
    const Vec2 before = tables->buttons[1]->GetTween("enter")->tweenPosition.endPos;
    Resize(1000, 600);
    Run(0.5f);
    const Vec2 after = tables->buttons[1]->GetTween("enter")->tweenPosition.endPos;
    EXPECT_GT(std::fabs(after.x - before.x) + std::fabs(after.y - before.y), 0.01f);
    // The button sits where its tween ends, its click area as big as its drawn card.
    TableSelectButton* b = tables->buttons[1].Get();
    const Rect drawn = b->backing->WorldBounds();
    EXPECT_NEAR(b->GetClickArea()->size.x, drawn.w, 1e-4);
    EXPECT_NEAR(b->GetClickArea()->size.y, drawn.h, 1e-4);
    EXPECT_TRUE(Ticked(5));
    EXPECT_FALSE(Ticked(2));
}

TEST_F(TableSelectTest, OnAVeryShortScreenTheButtonsStayBetweenThePromptAndTheBottomStrip) {
    // 600 pixels tall at 400 dpi: the touch-sized strips take over half the height.
    platform.screen.dpi = 400;
    Resize(1000, 600);
    Tick();
    OpenTableSelect();
    const float promptBottom =
        ScreenManager::UnitPosToRelativePos(ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners({0, 0.38f})).y;
    const float stripTop = -0.5f + ScreenManager::BoundRelativeDimsForMinInches({1, 0.1f}).y;
    for (auto& b : tables->buttons) {
        const Rect drawn = b->backing->WorldBounds();
        const float top = ScreenManager::UnitPosToRelativePos({0, drawn.y + drawn.h}).y;
        const float bottom = ScreenManager::UnitPosToRelativePos({0, drawn.y}).y;
        EXPECT_LE(top, promptBottom + 1e-4f);
        EXPECT_GE(bottom, stripTop - 1e-4f);
    }
}

TEST_F(TableSelectTest, TappingAButtonTogglesItsTable) {
    quiz->selectedTables = {2};
    OpenTableSelect();
    TableSelectButton* b = tables->ButtonForTable(9);
    const Rect drawn = b->backing->WorldBounds();
    TapAt(drawn.Centre());
    EXPECT_EQ(quiz->selectedTables, (std::vector<int>{2, 9}));
    EXPECT_TRUE(Ticked(9));
}

}  // namespace
}  // namespace vexla::testing
