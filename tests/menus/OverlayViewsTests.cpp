// The feedback and school-code overlays: what they show, the view they rebuild on "Back",
// the school code typed, stored and shown again, and the addresses they open.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "analytics/PromoCodeManager.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "widgets/AlertOverlay.h"
#include "widgets/BasicButton.h"
#include "widgets/TextBanner.h"
#include "widgets/TextInputArea.h"

namespace vexla::testing {
namespace {

using ID = GameMenuViewID;

// Drives the overlays by firing the events their buttons send, then reads the result from the UI
// registry, the menu controller and the fake platform services. A request starts a timed
// transition, so the tests run the clock before they look at the new view. Elements are looked up
// again by id after each change, since a view's pieces are destroyed when it leaves and built anew
// when it returns.
class OverlayViewsTest : public MenuTest {
protected:
    PromoCodeManager* codes = nullptr;

    void SetUp() override {
        // The base set-up goes first: it creates the managers node and the menu that the lines
        // below use.
        MenuTest::SetUp();
        codes = managers->AddComponent<PromoCodeManager>();
        Listener("Alerts")->AddComponent<AlertOverlay>();
        menu->feedbackUrl = "https://example.org/feedback";
        menu->privacyPolicyUrl = "file:pages/privacy.html";
        Tick();
    }

    template <class T>
    static T* Get(const std::string& id) {
        // Null when the id is not registered, so tests that expect an element to be there check
        // the pointer before using it.
        UIRegistryElement* e = UIRegistry::instance->GetElement(id);
        return e ? e->GetNode().GetComponentInChildren<T>() : nullptr;
    }
    // Looked up on each call because reopening the view builds a new input area; a pointer kept
    // from the earlier one would dangle.
    TextInputArea* Input() { return Get<TextInputArea>("schoolCodeInputArea"); }
    // A banner's text as written, without the line breaks its fitting put in.
    static std::string Shown(const std::string& id) {
        // The banner must be on screen, as the lookup's result is used without a null check.
        std::string text = Get<TextBanner>(id)->targetTextDrawable->text;
        for (char& c : text)
            if (c == '\n') c = ' ';
        return text;
    }

    // Opens the school-code view from table select and lets it slide in.
    void OpenSchoolCodeFromTableSelect() {
        Show(events::OnRequestTableSelect);
        Fire(events::OnSchoolCodeButtonPressed);
        // Long enough for the transition of about a second and for the new elements to slide in
        // after it.
        Run(3);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_EQ(menu->activeMenu, ID::SCHOOL_CODE);
        ASSERT_NE(Input(), nullptr);
    }
    // Works like a child at the keyboard: the tap opens it, the text goes in, and Confirm closes
    // it. Each step gets its own tick so the input area can react before the next. The text is
    // added to what the area already holds; nothing is cleared first.
    void TypeAndConfirm(const std::string& text) {
        Input()->OnTextInputAreaClicked();
        Tick();
        platform.keyboard.Type(text);
        Tick();
        platform.keyboard.Confirm();
        Tick();
    }
};

TEST_F(OverlayViewsTest, FeedbackViewShowsItsQuestionAndButtonsWithoutTheTopBanner) {
    Show(events::OnRequestTableSelect);
    Fire(events::OnFeedbackButtonPressed);
    Run(3);
    ASSERT_EQ(menu->activeMenu, ID::FEEDBACK_PROMPT);
    EXPECT_EQ(Shown("feedbackPromptBanner"), "Would you like to send us feedback?");
    // Each row pairs a button with its label and the event it sends when pressed, so a button
    // wired to the wrong event fails by name.
    const struct {
        const char* id;
        const char* text;
        std::string_view event;
    } buttons[] = {{"sendFeedbackButton", "Send Feedback", events::OnSendFeedbackButtonPressed},
                   {"feedbackBackButton", "Back", events::OnBackFromFeedbackViewPressed}};
    for (const auto& b : buttons) {
        auto* button = Get<BasicButton>(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->textToShow, b.text);
        EXPECT_EQ(button->eventOnPressed, b.event);
    }
    EXPECT_EQ(CountOf("buttonBacking"), 1u) << "the strip of table select is kept";
    // The pieces of table select and the top banner must all have left, or they would lie over the
    // overlay.
    for (const char* gone : {"topBannerBacking", "feedbackButton", "schoolCodeButton", "promptBanner", "backButton",
                             "continueButton"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // A second top-banner request while it is up makes no banner.
    Fire(events::OnRequestTopBanner);
    EXPECT_FALSE(Exists("topBannerBacking"));
}

TEST_F(OverlayViewsTest, SendFeedbackKeepsClearOfTheBottomStripOnAShortScreen) {
    Show(events::OnRequestTableSelect);
    Fire(events::OnFeedbackButtonPressed);
    Run(3);
    const auto clickRect = [](const char* id) {
        return UIRegistry::instance->GetElement(id)->GetNode().GetComponentInChildren<ClickArea>()->WorldBounds();
    };
    const auto stripTop = [] {
        const Rect r =
            UIRegistry::instance->GetElement("buttonBacking")->GetNode().GetComponentInChildren<Drawable>()->WorldBounds();
        // World y grows upwards, so the top edge is the rectangle's y plus its height.
        return r.y + r.h;
    };
    // A tall screen keeps the button just below the middle.
    EXPECT_NEAR(ScreenManager::UnitPosToRelativePos(clickRect("sendFeedbackButton").Centre()).y, -0.1f, 0.01f);
    EXPECT_GT(clickRect("sendFeedbackButton").y, stripTop());

    // Turned to a screen a touch size is three tenths of: the button moves up, the
    // question stays above it, and "Back" can still be touched on its own.
    Resize(400, 100);
    Run(0.5f);
    const Rect send = clickRect("sendFeedbackButton");
    const Rect back = clickRect("feedbackBackButton");
    EXPECT_GT(send.y, stripTop());
    // The lower edge of "Send Feedback" lies above the upper edge of "Back", so no touch can land
    // on both.
    EXPECT_GT(send.y, back.y + back.h);
    const Node& question = UIRegistry::instance->GetElement("feedbackPromptBanner")->GetNode();
    EXPECT_GT(ScreenManager::UnitPosToRelativePos(question.WorldPosition().xy()).y,
              ScreenManager::UnitPosToRelativePos(send.Centre()).y);
    const Rect text = question.GetComponentInChildren<TextDrawable>()->WorldBounds();
    // Compares the drawn text and not just the centres: a tall question could have its centre
    // above the button and still overlap it. Touching edges are allowed, with a small margin for
    // rounding.
    EXPECT_GE(text.y + 1e-3f, send.y + send.h);
}

TEST_F(OverlayViewsTest, EachOverlayRebuildsTheViewItWasOpenedFrom) {
    const struct {
        std::string_view openRequest;
        ID from;
        const char* piece;  // one element the rebuilt view has once
    } opened[] = {{events::OnRequestTitleScreen, ID::TITLE, "startButton"},
                  {events::OnRequestTableSelect, ID::TABLE_SELECT, "continueButton"},
                  {events::OnRequestPackSelect, ID::PACK_SELECT, "backButton"},
                  {events::OnRequestShowGallery, ID::GALLERY, "playButton"}};
    const struct {
        std::string_view button, back;
        ID overlay;
        const char* element;
    } overlays[] = {
        {events::OnFeedbackButtonPressed, events::OnBackFromFeedbackViewPressed, ID::FEEDBACK_PROMPT,
         "sendFeedbackButton"},
        {events::OnSchoolCodeButtonPressed, events::OnBackFromSchoolCodeViewPressed, ID::SCHOOL_CODE,
         "schoolCodeInputArea"},
    };
    // Two overlays from four views make eight rounds in one scene, so each round has to leave the
    // screen empty for the next.
    for (const auto& o : overlays) {
        for (const auto& v : opened) {
            SCOPED_TRACE(std::string(o.button) + " from " + std::string(GameMenuViewIDName(v.from)));
            // The gallery request carries the pack to show; the other views need no argument.
            if (v.from == ID::GALLERY) EventManager::FireEventWithObject(v.openRequest, EventArg(std::string("p1")));
            else EventManager::FireEvent(v.openRequest);
            Run(2);
            ASSERT_EQ(menu->activeMenu, v.from);
            // Screen views pile up over all the rounds, so the count taken here marks where this
            // round's own entries begin.
            const size_t viewsBefore = ScreenViews().size();
            Fire(o.button);
            Run(3);
            ASSERT_EQ(menu->activeMenu, o.overlay);
            // The controller notes the view underneath when the overlay opens; "Back" uses this to
            // know what to rebuild.
            EXPECT_EQ(menu->menuOnDismissOverlay, v.from);
            Fire(o.back);
            EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
            EXPECT_FALSE(Exists(o.element));
            // Brackets the length of the transition: still running after 0.9 seconds, finished by
            // 1.1.
            Run(0.9f);
            EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
            Run(0.2f);
            EXPECT_EQ(menu->activeMenu, v.from);
            Run(3);
            const std::vector<std::string> all = ScreenViews();
            const std::vector<std::string> views(all.begin() + static_cast<long>(viewsBefore), all.end());
            // Just two names, the overlay and the rebuilt view: passing through SCREEN_TRANSITION
            // sends no screen view.
            EXPECT_EQ(views, (std::vector<std::string>{std::string(GameMenuViewIDName(o.overlay)),
                                                       std::string(GameMenuViewIDName(v.from))}));
            // The rebuilt view has one of each of its pieces, and the overlay none.
            EXPECT_EQ(CountOf(v.piece), 1u);
            // The pack given when the gallery was first opened must outlast the overlay, because
            // "Back" passes none.
            if (v.from == ID::GALLERY) {
                EXPECT_EQ(menu->selectedPackId, "p1");
            }
            EXPECT_EQ(CountOf(o.element), 0u);
            // At most one and not exactly one, since the views do not all have to show the strip.
            EXPECT_LE(CountOf("buttonBacking"), 1u);
            // Clear the screen for the next row.
            menu->menuOnDismissOverlay = menu->activeMenu;
            menu->DismissAllMenuViews();
            // The strip can stay up while views change, so it is dismissed by its id, and the
            // count below stops the test if one is left.
            UIRegistry::instance->Dismiss("buttonBacking");
            UIRegistry::instance->Dismiss("placeholderBanner");
            Run(3);
            ASSERT_EQ(CountOf("buttonBacking"), 0u);
        }
    }
}

TEST_F(OverlayViewsTest, TypedSchoolCodeIsFilteredStoredReportedAndShownWhenReopened) {
    OpenSchoolCodeFromTableSelect();
    EXPECT_EQ(Input()->currentInput, "");
    EXPECT_EQ(Input()->maxLength, 15);
    EXPECT_EQ(Shown("schoolCodeHeadingBanner"),
              "If you have been given a school code you can type it in here");
    // Starts after the view has opened, so only the submissions made by typing are counted.
    LogCapture log;
    // Seven characters go in and five come out: the hyphen and the space are dropped and the
    // letters become capitals, giving ABCD1.
    TypeAndConfirm("ab-c d1");
    // Closing the keyboard reports it as a loss of focus and as a submission.
    EXPECT_EQ(log.Count("SubmitSchoolCode: will submit ABCD1"), 2u);
    // Both submissions are reported, but the store holds the code once, as one entry under the key
    // "schoolCode".
    EXPECT_EQ(platform.prefs.GetString("submittedPromoCodes", ""), "schoolCode:ABCD1");
    EXPECT_EQ(service->Events("submit_promo_code").size(), 2u);
    EXPECT_EQ(service->UserProperty("promo_codes"), "schoolCode:ABCD1");

    Fire(events::OnBackFromSchoolCodeViewPressed);
    Run(3);
    ASSERT_EQ(menu->activeMenu, ID::TABLE_SELECT);
    Fire(events::OnSchoolCodeButtonPressed);
    Run(3);
    ASSERT_NE(Input(), nullptr);
    EXPECT_EQ(Input()->currentInput, "ABCD1");
    // A new code replaces the one kept before.
    TypeAndConfirm("Z9");
    // The reopened area already held ABCD1, so typing Z9 submits ABCD1Z9. It takes the place of
    // the old entry instead of joining it, which keeps the list at one.
    EXPECT_EQ(platform.prefs.GetString("submittedPromoCodes", ""), "schoolCode:ABCD1Z9");
    EXPECT_EQ(codes->submittedPromoCodes.size(), 1u);
}

TEST_F(OverlayViewsTest, EmptyCodeIsRefusedAndBackWhileTypingKeepsWhatWasTyped) {
    {
        LogCapture log;
        // Covers both ways in, the event without a text and the direct call with an empty one.
        // Neither may store or report anything.
        Fire(events::SubmitSchoolCode);
        menu->SubmitSchoolCode("");
        EXPECT_TRUE(log.Contains("SubmitSchoolCode: Not enough letters in \"\""));
        EXPECT_TRUE(codes->submittedPromoCodes.empty());
        EXPECT_TRUE(service->Events("submit_promo_code").empty());
    }
    OpenSchoolCodeFromTableSelect();
    Input()->OnTextInputAreaClicked();
    Tick();
    platform.keyboard.Type("sch7");
    Tick();
    LogCapture log;
    // Back is pressed with the keyboard still open and nothing confirmed; closing the view is what
    // submits the text.
    Fire(events::OnBackFromSchoolCodeViewPressed);
    EXPECT_FALSE(platform.keyboard.IsActive()) << "the keyboard closes with the view";
    Run(1.2f);
    EXPECT_EQ(menu->activeMenu, ID::TABLE_SELECT);
    EXPECT_EQ(codes->GetMostRecentCode("schoolCode"), "SCH7");
    // Submitted once here, while Confirm in the test above submits twice.
    EXPECT_EQ(log.Count("SubmitSchoolCode: will submit SCH7"), 1u);
}

// "Back" pressed by touch while the keyboard is open, on a desktop (whose keyboard covers
// nothing) and on a phone (whose keyboard covers the game, where "Back" still takes the
// press): the keyboard closes, what was typed is kept, the view leaves.
TEST_F(OverlayViewsTest, BackTouchedWhileTypingClosesTheKeyboardAndKeepsTheCode) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        SetUp();
        platform.keyboard.onScreen = phone;
        OpenSchoolCodeFromTableSelect();
        Input()->OnTextInputAreaClicked();
        Tick();
        platform.keyboard.text.clear();  // the code kept by the round before
        platform.keyboard.Type("k7b");
        Tick();
        ASSERT_TRUE(platform.keyboard.IsActive());
        auto* back = Get<BasicButton>("schoolCodeBackButton");
        ASSERT_NE(back, nullptr);
        TapAt(back->GetClickArea()->WorldCentre());
        EXPECT_FALSE(platform.keyboard.IsActive());
        EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
        EXPECT_EQ(codes->GetMostRecentCode("schoolCode"), "K7B");
        Run(1.2f);
        EXPECT_EQ(menu->activeMenu, ID::TABLE_SELECT);
    }
}

// On a desktop the view stays where it is while typing (no keyboard to keep clear of);
// on a phone it lifts above the keyboard. A kept code is told with a short "Saved", once
// per entry.
TEST_F(OverlayViewsTest, TheViewLiftsOnlyForAKeyboardOnScreenAndAKeptCodeSaysSaved) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        SetUp();
        platform.keyboard.onScreen = phone;
        OpenSchoolCodeFromTableSelect();
        recorder->Clear();
        Input()->OnTextInputAreaClicked();
        Tick();
        const std::vector<std::string> lifts = recorder->Of("OnRequestScreenLift");
        ASSERT_EQ(lifts.size(), 1u);
        EXPECT_EQ(lifts[0], phone ? "OnRequestScreenLift(float:0.3)" : "OnRequestScreenLift(float:0)");
        EXPECT_EQ(AlertOverlay::instance->alertsShown, 0);
        platform.keyboard.Type("sch1");
        Tick();
        platform.keyboard.Confirm();
        Tick();
        ASSERT_EQ(AlertOverlay::instance->alertsShown, 1) << "one entry, one alert";
        EXPECT_EQ(Shown("alertText1"), GameMenuView::kSchoolCodeSavedMessage);
        // An empty code is not kept, and says nothing.
        Input()->OnTextInputAreaClicked();
        Tick();
        platform.keyboard.text.clear();
        Tick();
        platform.keyboard.Confirm();
        Tick();
        EXPECT_EQ(AlertOverlay::instance->alertsShown, 1);
    }
}

TEST_F(OverlayViewsTest, SecondSchoolCodeRequestWhileOnScreenBuildsNothing) {
    OpenSchoolCodeFromTableSelect();
    Fire(events::OnRequestSchoolCodeView);
    Run(2);
    EXPECT_EQ(CountOf("schoolCodeInputArea"), 1u);
    EXPECT_EQ(CountOf("schoolCodeHeadingBanner"), 1u);
    EXPECT_EQ(ScreenViews().back(), "SCHOOL_CODE");
    // The two are TABLE_SELECT and SCHOOL_CODE from opening the view; the repeated request adds no
    // third.
    EXPECT_EQ(ScreenViews().size(), 2u);
}

TEST_F(OverlayViewsTest, HeadingFillsFromAnchorTwoToTheTopAndFollowsItOnResize) {
    OpenSchoolCodeFromTableSelect();
    // One reference serves before and after the resize, because the heading is moved and not
    // rebuilt.
    Node& heading = UIRegistry::instance->GetElement("schoolCodeHeadingBanner")->GetNode();
    const auto anchorTwoY = [&] {
        const Vec3 anchor = menu->GetPositionOfAnchor(2);
        return ScreenManager::UnitPosToRelativePos({anchor.x, anchor.y}).y;
    };
    // The heading is centred between anchor two and the top edge at 0.5. With the anchor at −0.3
    // that gives 0.5 − 0.8 × 0.5 = 0.1; with it at −0.26, after the resize, 0.12.
    const auto expectedY = [&] { return 0.5f - (0.5f - anchorTwoY()) * 0.5f; };
    // Two touch sizes (here a unit each, a tenth of the height) above the bottom edge.
    EXPECT_NEAR(anchorTwoY(), -0.3f, 1e-3f);
    const float portraitY = expectedY();
    EXPECT_NEAR(ScreenManager::UnitPosToRelativePos(heading.localPosition.xy()).y, portraitY, 1e-3f);
    // The input sits below the heading's lower edge.
    const float inputY = ScreenManager::UnitPosToRelativePos(Input()->GetNode().WorldPosition().xy()).y;
    EXPECT_LT(inputY, anchorTwoY());
    EXPECT_GT(portraitY, anchorTwoY());

    // A short screen, where a touch size is more than a unit.
    Resize(500, 250);
    Run(0.5f);
    // A touch size is 1.2 units of 10 now: the anchors have moved up with it.
    EXPECT_NEAR(anchorTwoY(), -0.26f, 1e-3f);
    const float landscapeY = expectedY();
    // Makes sure the expected place has really changed; otherwise a heading that stood still would
    // pass the next check.
    EXPECT_NE(landscapeY, portraitY);
    EXPECT_NEAR(ScreenManager::UnitPosToRelativePos(heading.localPosition.xy()).y, landscapeY, 1e-3f);
}

// The message that the privacy policy cannot open keeps clear of the privacy button,
// which hangs in the top row; a browser that fails a moment after it was asked is told the
// same way, and one that fails after the watch is over is not.
TEST_F(OverlayViewsTest, ThePageMessageKeepsClearOfItsButtonAndALateFailureIsToldToo) {
    Show(events::OnRequestTitleScreen);
    const Rect button = UIRegistry::instance->GetElement("privacyPolicyButton")->GetClickArea()->WorldBounds();
    auto alertBand = [&](int number) {
        const Rect r = UIRegistry::instance->GetElement("alertBacking" + std::to_string(number))
                           ->GetNode().GetComponentInChildren<Drawable>()->WorldBounds();
        return r;
    };
    platform.browser.canOpen = false;
    Fire(events::OnPrivacyPolicyButtonPressed);
    Run(1);
    ASSERT_EQ(AlertOverlay::instance->alertsShown, 1);
    const Rect band = alertBand(1);
    EXPECT_LE(band.y + band.h, button.y + 1e-3f) << "the message lies below the button";

    // Opened, then the browser does not start.
    platform.browser.canOpen = true;
    Fire(events::OnPrivacyPolicyButtonPressed);
    Run(0.5f);
    EXPECT_EQ(AlertOverlay::instance->alertsShown, 1);
    LogCapture log;
    platform.browser.laterFailures = {"xdg-open gave up (exit status 4)"};
    Tick();
    EXPECT_EQ(AlertOverlay::instance->alertsShown, 2);
    EXPECT_TRUE(log.Contains("exit status 4"));
    EXPECT_EQ(Shown("alertText2"), GameMenuView::kCannotOpenPageMessage);
    const Rect late = alertBand(2);
    EXPECT_LE(late.y + late.h, button.y + 1e-3f);

    // Long after an opening, a failure is not the child's business.
    Fire(events::OnPrivacyPolicyButtonPressed);
    Run(GameMenuView::kAddressWatchSeconds + 1);
    platform.browser.laterFailures = {"xdg-open gave up (exit status 4)"};
    Tick();
    EXPECT_EQ(AlertOverlay::instance->alertsShown, 2);

    // The message goes with the title, rather than lying over the next view.
    platform.browser.canOpen = false;
    Fire(events::OnPrivacyPolicyButtonPressed);
    ASSERT_TRUE(Exists("alertText3"));
    Fire(events::OnStartGameButtonPressed);
    EXPECT_FALSE(Exists("alertText3"));
}

TEST_F(OverlayViewsTest, AddressesOpenThroughThePlatformAndAFailureTellsTheChild) {
    Show(events::OnRequestTitleScreen);
    Fire(events::OnPrivacyPolicyButtonPressed);
    EXPECT_EQ(platform.browser.opened, (std::vector<std::string>{"file:pages/privacy.html"}));
    EXPECT_EQ(AlertOverlay::instance->alertsShown, 0);

    Show(events::OnRequestTableSelect);
    Fire(events::OnFeedbackButtonPressed);
    Run(3);
    Fire(events::OnSendFeedbackButtonPressed);
    EXPECT_EQ(platform.browser.opened.back(), "https://example.org/feedback");
    EXPECT_EQ(service->Events("visit_feedback_url").size(), 1u);
    EXPECT_EQ(menu->activeMenu, ID::FEEDBACK_PROMPT) << "the view stays";

    platform.browser.canOpen = false;
    Fire(events::OnSendFeedbackButtonPressed);
    // The count rises only when the platform refuses to open the page; the successful tries above
    // left it at zero.
    EXPECT_EQ(AlertOverlay::instance->alertsShown, 1);
    EXPECT_TRUE(Exists("alertText1"));
    EXPECT_EQ(Shown("alertText1"), GameMenuView::kCannotOpenPageMessage);
    // No address at all is told the same way.
    menu->privacyPolicyUrl.clear();
    // The browser works again, so the second alert can come only from the empty address.
    platform.browser.canOpen = true;
    Fire(events::OnPrivacyPolicyButtonPressed);
    EXPECT_EQ(AlertOverlay::instance->alertsShown, 2);
    // Still the two pages opened at the start: neither the refused page nor the empty address was
    // added.
    EXPECT_EQ(platform.browser.opened.size(), 2u);
}

}  // namespace
}  // namespace vexla::testing
