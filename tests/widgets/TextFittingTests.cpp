// The three text fitters on a fake screen of 6 × 10 units with fixed-width metrics.
#include <gtest/gtest.h>

#include "fixtures/SceneFixture.h"
#include "widgets/FitTextToScreenSize.h"
#include "widgets/FitTextToScreenSizeWithLineBreaks.h"
#include "widgets/FitTextToUnitSizeWithLineBreaks.h"
#include "widgets/TextBanner.h"
#include "widgets/TextBreaking.h"
#include "platform/Log.h"

namespace vexla::testing {
namespace {

class TextFittingTest : public WidgetTest {
protected:
    // A text node with a fitter of type T, not yet started.
    template <class T>
    T* MakeFitter(const std::string& text, float fontSize = 100) {
        Node* n = scene->CreateNode("Text");
        n->AddComponent<RegisterWithEventManager>();
        auto* d = n->AddComponent<TextDrawable>();
        d->text = text;
        d->fontSize = fontSize;
        return n->AddComponent<T>();
    }
    static TextDrawable& TextOf(Component& c) { return *c.GetNode().GetComponent<TextDrawable>(); }
    // Relative screen dims of a box in units on the 6 × 10 screen.
    static Vec2 Rel(float w, float h) { return {w / 6, h / 10}; }
    // 1 unit per character, 2 units per line at font size 100.
    void UseOneByTwoMetrics() {
        platform.text.charWidth = 1;
        platform.text.lineHeight = 2;
    }
};

TEST_F(TextFittingTest, OneLineFitterTakesTheInsetOncePerAxis) {
    // "abcd" is 2 × 1 units at scale 1; the box 2 × 0.5 units less 0.1 leaves 1.9 × 0.4.
    struct Case {
        FitStyle style;
        Vec2 drawn;
    };
    const Case cases[] = {{FitStyle::MATCH_PROPORTIONS, {1.9f, 0.4f}},
                          {FitStyle::INSIDE, {0.8f, 0.4f}},
                          {FitStyle::OUTSIDE, {1.9f, 0.95f}}};
    for (const Case& c : cases) {
        auto* fit = MakeFitter<FitTextToScreenSize>("abcd");
        fit->fitStyle = c.style;
        fit->FitInsideRelativeScreenDims(Rel(2, 0.5f), 0.1f);
        ExpectVec2(DrawnSize(fit->GetNode()), c.drawn);
        EXPECT_FLOAT_EQ(fit->GetNode().localScale.z, 1);
        // A negative inset keeps the stored one; fitting twice gives the same result.
        fit->FitInsideRelativeScreenDims(Rel(2, 0.5f), -1);
        EXPECT_FLOAT_EQ(fit->unitInset, 0.1f);
        ExpectVec2(DrawnSize(fit->GetNode()), c.drawn);
    }
}

TEST_F(TextFittingTest, OneLineFitterFitsOnFirstFrameAndOnResizeWhileEnabled) {
    auto* fit = MakeFitter<FitTextToScreenSize>("abcd");
    fit->relativeScreenDims = Rel(4, 4);  // 2 × 1 text, INSIDE: scale 2
    Tick();
    EXPECT_FLOAT_EQ(fit->GetNode().localScale.x, 2);

    // Landscape, 50/3 × 10 units: the same relative box is 100/9 × 4 units; height decides.
    platform.screen.pixelSize = {1000, 600};
    Tick();
    EXPECT_NEAR(fit->GetNode().localScale.x, 4, 1e-4f);

    fit->enabled = false;
    platform.screen.pixelSize = {600, 1000};
    Tick();
    EXPECT_NEAR(fit->GetNode().localScale.x, 4, 1e-4f) << "a disabled fitter ignores resizes";
}

TEST_F(TextFittingTest, MinimumInchesRaiseTheBoxBeforeTheInset) {
    auto* fit = MakeFitter<FitTextToScreenSize>("ab");  // 1 × 1 units
    fit->fitStyle = FitStyle::MATCH_PROPORTIONS;
    fit->enforceMinimumInches = true;
    fit->FitInsideRelativeScreenDims(Rel(3, 0.1f), 0.05f);  // 0.1 units tall → 0.3, less 0.05
    ExpectVec2(DrawnSize(fit->GetNode()), {2.95f, 0.25f});
}

TEST_F(TextFittingTest, EmptyTextKeepsItsScaleAndABoxSmallerThanTheInsetGivesZero) {
    auto* fit = MakeFitter<FitTextToScreenSize>("ab");
    fit->FitInsideRelativeScreenDims(Rel(3, 3), 0);
    EXPECT_FLOAT_EQ(fit->GetNode().localScale.x, 3);
    TextOf(*fit).text.clear();
    fit->FitInsideRelativeScreenDims(Rel(1, 1), 0);
    EXPECT_FLOAT_EQ(fit->GetNode().localScale.x, 3) << "an empty text comes back at its fitted size";

    TextOf(*fit).text = "ab";
    fit->FitInsideRelativeScreenDims(Rel(0.05f, 1), 0.1f);
    EXPECT_FLOAT_EQ(fit->GetNode().localScale.x, 0) << "no room: drawn at no size rather than overflowing";
}

TEST_F(TextFittingTest, IDoNotKnowBreaksDifferentlyForTheTwoFitters) {
    UseOneByTwoMetrics();
    auto* screenFit = MakeFitter<FitTextToScreenSizeWithLineBreaks>("I do not know");
    screenFit->FitInsideRelativeScreenDims(Rel(20, 20), 0);
    EXPECT_EQ(TextOf(*screenFit).text, "I do\nnot\nknow");
    EXPECT_NEAR(screenFit->GetNode().localScale.x, 20.0f / 6.0f, 1e-5f);

    auto* unitFit = MakeFitter<FitTextToUnitSizeWithLineBreaks>("I do not know");
    unitFit->FitInsideUnitDims({20, 20});
    EXPECT_EQ(TextOf(*unitFit).text, "I\ndo not\nknow");
    EXPECT_NEAR(unitFit->GetNode().localScale.x, 20.0f / 6.0f, 1e-5f);
}

TEST_F(TextFittingTest, UnitFitterMeasuresInTheNodesOwnUnits) {
    UseOneByTwoMetrics();
    // Under a parent of scale 2 the box is in the parent's units: the same breaking and
    // scale as at scale 1; under a parent not sized yet (scale 0, as a tile before it is
    // fitted to its cell) too, so that the text is fitted when the parent gets its size.
    for (const float parentScale : {2.0f, 0.0f}) {
        SCOPED_TRACE("parent scale " + std::to_string(parentScale));
        Node* parent = scene->CreateNode("Parent");
        parent->localScale = {parentScale, parentScale, 1};
        auto* fit = MakeFitter<FitTextToUnitSizeWithLineBreaks>("I do not know");
        fit->GetNode().SetParent(parent);
        fit->FitInsideUnitDims({20, 20});
        EXPECT_EQ(TextOf(*fit).text, "I\ndo not\nknow");
        EXPECT_NEAR(fit->GetNode().localScale.x, 20.0f / 6.0f, 1e-5f);
    }
}

TEST_F(TextFittingTest, LineBreaksAreChosenAfreshFromTheWords) {
    UseOneByTwoMetrics();
    auto* fit = MakeFitter<FitTextToScreenSizeWithLineBreaks>("seven\ntimes eight");
    fit->FitInsideRelativeScreenDims(Rel(6, 1), 0);  // wide and low
    EXPECT_EQ(TextOf(*fit).text, "seven times eight");
    fit->FitInsideRelativeScreenDims(Rel(1.2f, 10), 0);  // narrow and tall
    EXPECT_EQ(TextOf(*fit).text, "seven\ntimes\neight");
    // A single word is never broken, however narrow the box.
    TextOf(*fit).text = "multiplication";
    fit->FitInsideRelativeScreenDims(Rel(0.5f, 10), 0);
    EXPECT_EQ(TextOf(*fit).text, "multiplication");
    EXPECT_NEAR(fit->GetNode().localScale.x, 0.5f / 14, 1e-5f);
}

TEST_F(TextFittingTest, EachDistinctLineIsMeasuredOnce) {
    UseOneByTwoMetrics();
    const std::string twelve = "one two three four five six seven eight nine ten eleven twelve";
    auto* fit = MakeFitter<FitTextToScreenSizeWithLineBreaks>(twelve);
    platform.text.measureCount = 0;
    fit->FitInsideRelativeScreenDims(Rel(5, 8), 0);
    // Not the 232 distinct breakings into at most 4 lines: the 78 runs of consecutive words
    // (the whole text among them) and, for their heights, one text of 2, of 3 and of 4 lines.
    EXPECT_EQ(platform.text.measureCount, 78 + 3);
    const std::string chosen = TextOf(*fit).text;

    // Fitting the same words again (a resize) measures nothing new.
    fit->FitInsideRelativeScreenDims(Rel(5, 8), 0);
    EXPECT_EQ(platform.text.measureCount, 78 + 3);
    EXPECT_EQ(TextOf(*fit).text, chosen);

    auto* unitFit = MakeFitter<FitTextToUnitSizeWithLineBreaks>("I do not know");
    platform.text.measureCount = 0;
    unitFit->FitInsideUnitDims({20, 20});
    unitFit->FitInsideUnitDims({10, 30});
    EXPECT_EQ(platform.text.measureCount, 10 + 3);  // 10 runs of words, 3 heights
}

// A pack title of a thousand characters (it once took the fitter half a minute and 600 MB,
// a longer one all the memory there was) is cut and broken at once, with a warning; the
// banner shows the cut title in at most its four lines.
TEST_F(TextFittingTest, AVeryLongTitleIsCutAndBrokenAtOnce) {
    UseOneByTwoMetrics();
    std::string title;
    for (int i = 0; title.size() < 1000; ++i) title += "Star" + std::to_string(i) + " ";
    title.resize(1000);
    for (auto* fit : std::initializer_list<CustomBehaviour*>{MakeFitter<FitTextToScreenSizeWithLineBreaks>(title),
                                                            MakeFitter<FitTextToUnitSizeWithLineBreaks>(title)}) {
        LogCapture log;
        if (auto* screen = dynamic_cast<FitTextToScreenSizeWithLineBreaks*>(fit))
            screen->FitInsideRelativeScreenDims(Rel(5, 8), 0);
        else
            static_cast<FitTextToUnitSizeWithLineBreaks*>(fit)->FitInsideUnitDims({5, 8});
        const std::string& shown = TextOf(*fit).text;
        EXPECT_EQ(log.Count("A text of 1000 characters is longer than the 200 that are broken into lines"), 1u);
        EXPECT_LE(CodePointCount(shown), 201u);
        EXPECT_EQ(shown.rfind("\u2026"), shown.size() - 3) << "the cut is shown";
        EXPECT_LE(NonEmptyLines(shown).size(), 4u);
        EXPECT_GT(fit->GetNode().localScale.x, 0);
    }
}

TEST_F(TextFittingTest, TextBannerSwitchesToTheLineBreakingFitter) {
    UseOneByTwoMetrics();
    Node* node = Instantiate("TextBanner");
    auto* banner = node->GetComponent<TextBanner>();
    ASSERT_NE(banner, nullptr);
    banner->unitInset = 0;
    banner->targetTextDrawable->fontSize = 100;
    banner->ApplyText("seven times eight");
    banner->ApplySize(Rel(6, 10));  // one line: 17 × 2 units, scale 6/17
    Node& textNode = banner->targetTextDrawable->GetNode();
    EXPECT_EQ(banner->targetTextDrawable->text, "seven times eight");
    EXPECT_NEAR(textNode.localScale.x, 6.0f / 17, 1e-5f);

    banner->ActivateLineBreaks();
    EXPECT_EQ(banner->targetTextDrawable->text, "seven times eight") << "nothing is fitted at once";
    Tick();  // the line-breaking fitter fits on its first frame
    EXPECT_EQ(banner->targetTextDrawable->text, "seven\ntimes\neight");
    EXPECT_NEAR(textNode.localScale.x, 6.0f / 5, 1e-5f);

    // From now on the one-line fitter stays out of it, on resize too.
    platform.screen.pixelSize = {1000, 600};
    Tick();
    EXPECT_NE(banner->targetTextDrawable->text, "seven times eight");
    banner->ApplyText("nine");
    EXPECT_EQ(banner->targetTextDrawable->text, "nine");
}

// Set after the first frame, a fitter's box and a banner's inset or line mode take effect
// in the next frame.
TEST_F(TextFittingTest, BoxesAndBannerFieldsSetAfterTheFirstFrameTakeEffect) {
    UseOneByTwoMetrics();
    auto* fit = MakeFitter<FitTextToScreenSize>("abcd");  // 4 × 2 units at scale 1
    fit->relativeScreenDims = Rel(2, 2);
    Tick();
    EXPECT_NEAR(fit->GetNode().localScale.x, 0.5f, 1e-5f);
    fit->relativeScreenDims = Rel(4, 4);
    Tick();
    EXPECT_NEAR(fit->GetNode().localScale.x, 1, 1e-5f);

    auto* unitFit = MakeFitter<FitTextToUnitSizeWithLineBreaks>("ab cd");
    unitFit->unitDims = {5, 2};
    Tick();
    EXPECT_EQ(TextOf(*unitFit).text, "ab cd");
    unitFit->unitDims = {2, 4};
    Tick();
    EXPECT_EQ(TextOf(*unitFit).text, "ab\ncd");

    auto* banner = Instantiate("TextBanner")->GetComponent<TextBanner>();
    banner->unitInset = 0;
    banner->targetTextDrawable->fontSize = 100;
    banner->ApplyText("seven times eight");
    banner->ApplySize(Rel(6, 10));
    Tick();
    Node& textNode = banner->targetTextDrawable->GetNode();
    EXPECT_NEAR(textNode.localScale.x, 6.0f / 17, 1e-5f);
    banner->unitInset = 1;  // taken once off the width: 5 units are left
    Tick();
    EXPECT_NEAR(textNode.localScale.x, 5.0f / 17, 1e-5f);
    banner->useLineBreaks = true;
    Tick();
    EXPECT_EQ(banner->targetTextDrawable->text, "seven\ntimes\neight");
    EXPECT_FALSE(banner->fitText->enabled);
    EXPECT_TRUE(banner->fitTextWithLineBreaks->enabled);
}

}  // namespace
}  // namespace vexla::testing
