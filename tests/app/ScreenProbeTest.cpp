// The screen probe the browser tests ask through, on the whole game (fake machine): where
// it says a button is, a tap lands on it; the keys it names answer the question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/FakeGameHost.h"
#include "app/ScreenProbe.h"
#include "app/ScriptDriver.h"

namespace vexla::testing {
namespace {

app::AppOptions Options() {
    app::AppOptions o;
    o.size = {540, 960};
    if (const char* assets = std::getenv("VEXLA_ASSETS")) o.assetsDir = assets;
    return o;
}

std::vector<float> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<float> out;
    for (float v; in >> v;) out.push_back(v);
    return out;
}

class ScreenProbeTest : public ::testing::Test {
protected:
    app::FakeGameHost host{Options()};
    app::ScriptDriver driver{host, 1.0f / 60};

    std::string Ask(const std::string& query) { return app::AnswerScreenProbe(host.GetScene(), query); }
    void Wait(float seconds) { driver.Tick(static_cast<long long>(seconds / driver.Dt())); }
};

TEST_F(ScreenProbeTest, ATapInTheMiddleOfTheRectangleItGivesPressesTheButton) {
    Wait(3);
    ASSERT_EQ(Ask("menu"), "TITLE");
    EXPECT_EQ(Ask("rect noSuchButton"), "");
    EXPECT_EQ(Ask("no such question"), "");
    const auto box = Numbers(Ask("rect startButton"));
    ASSERT_EQ(box.size(), 4u);
    // Inside the screen, y from the bottom: the start button sits in the lower half.
    EXPECT_GT(box[2], 0);
    EXPECT_GT(box[3], 0);
    EXPECT_GE(box[0], 0);
    EXPECT_LE(box[0] + box[2], 540);
    EXPECT_LT(box[1] + box[3], 480);
    driver.TapPixel({box[0] + box[2] / 2, box[1] + box[3] / 2});
    Wait(2.5f);
    EXPECT_EQ(Ask("menu"), "TABLE_SELECT");
}

TEST_F(ScreenProbeTest, TheKeysItNamesAnswerTheQuestionRight) {
    Wait(3);
    EXPECT_EQ(Ask("keys right"), "") << "no keypad on the title";
    ASSERT_EQ(Ask("start-quiz"), "started");
    Wait(3);
    const auto keys = Numbers(Ask("keys right"));
    ASSERT_GE(keys.size(), 2u);
    ASSERT_EQ(keys.size() % 2, 0u);
    const auto before = Numbers(Ask("quiz"));
    ASSERT_EQ(before.size(), 3u);
    for (size_t i = 0; i < keys.size(); i += 2) driver.TapPixel({keys[i], keys[i + 1]});
    Wait(1);
    const auto after = Numbers(Ask("quiz"));
    ASSERT_EQ(after.size(), 3u);
    EXPECT_GT(after[0], before[0]) << "the progress bar did not fill: the keys were not the right answer";
    EXPECT_NE(Ask("prefs").find("totalQuestionsAnswered\t1"), std::string::npos);
}

}  // namespace
}  // namespace vexla::testing
