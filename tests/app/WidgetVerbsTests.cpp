// The driver's keyboard verbs and the widget showcase, on the fake platform.
#include <gtest/gtest.h>

#include "app/FakeGameHost.h"
#include "app/QuizVerbs.h"
#include "app/ScriptDriver.h"
#include "app/WidgetVerbs.h"
#include "quiz/QuestionManager.h"
#include "widgets/BasicButton.h"
#include "widgets/TextInputArea.h"

namespace vexla::app {
namespace {

// Drives the on-screen keyboard and the widget demo by script, then inspects the scene's input and
// the fake keyboard's state. The constructor registers the widget verbs, because a verb must be
// known by the time a script naming it is loaded. Runs within a test share one scene, so the demo
// shown by one script is still there for the next.
class WidgetVerbsTest : public testing::Test {
protected:
    static AppOptions Options() {
        AppOptions o;
        o.assetsDir = VEXLA_TEST_ASSETS;
        return o;
    }
    WidgetVerbsTest() : host(Options()), driver(host, 1.0f / 60, "shots") { RegisterWidgetVerbs(driver); }

    std::string Run(const std::string& script) {
        std::string error;
        if (!driver.LoadText(script, "script.txt", &error)) return "load: " + error;
        if (!driver.Run(&error)) return "run: " + error;
        return "";
    }
    TextInputArea* Input() { return host.GetScene().Root().GetComponentInChildren<TextInputArea>(); }

    FakeGameHost host;
    ScriptDriver driver;
};

TEST_F(WidgetVerbsTest, DemoFocusesItsInputAndTheVerbsTypeAndConfirm) {
    ASSERT_EQ(Run("show-widget-demo"), "");
    TextInputArea* input = Input();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->hasFocus);
    EXPECT_EQ(host.GetScene().Root().GetComponentsInChildren<BasicButton>().size(), 5u);

    ASSERT_EQ(Run("text ab-c 12"), "");
    // The input takes letters as capitals and drops the hyphen and the space.
    EXPECT_EQ(input->currentInput, "ABC12");
    ASSERT_EQ(Run("key-return"), "");
    EXPECT_FALSE(input->hasFocus);
    EXPECT_FALSE(host.Fake().keyboard.IsActive());
    // The status can still be read once the keyboard has closed, and tells confirming from
    // cancelling.
    EXPECT_EQ(host.Fake().keyboard.Status(), KeyboardStatus::Done);
}

TEST_F(WidgetVerbsTest, EscapeCancelsAndKeysNeedAnOpenKeyboard) {
    ASSERT_EQ(Run("show-widget-demo\ntext x\nkey-escape"), "");
    EXPECT_EQ(host.Fake().keyboard.Status(), KeyboardStatus::Canceled);
    EXPECT_FALSE(Input()->hasFocus);
    // Escape closed the keyboard, so the same verb that worked a moment ago now fails.
    const std::string error = Run("text abc");
    EXPECT_NE(error.find("script.txt:1: text: no on-screen keyboard is open"), std::string::npos) << error;
    EXPECT_NE(Run("key-return").find("no on-screen keyboard is open"), std::string::npos);
}

// `key NAME` presses any key of the desktop keyboard: the open keyboard takes it, else the
// game sees it pressed, as the keypad's keys are.
TEST_F(WidgetVerbsTest, KeyGoesToTheOpenKeyboardOrElseToTheGame) {
    ASSERT_EQ(Run("show-widget-demo\ntext ab\nkey Backspace"), "");
    EXPECT_EQ(Input()->currentInput, "A");
    ASSERT_EQ(Run("key Return"), "");
    EXPECT_FALSE(host.Fake().keyboard.IsActive());
    EXPECT_EQ(host.Fake().keyboard.Status(), KeyboardStatus::Done);

    // Verbs can be added after scripts have run, as long as it happens before the script using
    // them is loaded.
    RegisterQuizVerbs(driver);
    // The keyboard was closed above, so these keys reach the game. A key name may contain a space,
    // as "Keypad 4" does.
    ASSERT_EQ(Run("wait 2\nstart-quiz\nwait 3\nkey 7\nkey Keypad 4"), "");
    const QuestionManager* quiz = QuestionManager::instance;
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(quiz->hasActiveQuestion);
    // Both kinds of digit key append to the answer in the order pressed.
    EXPECT_EQ(quiz->activeAnswer, "74");
}

}  // namespace
}  // namespace vexla::app
