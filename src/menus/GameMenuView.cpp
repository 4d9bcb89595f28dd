/*
 * Builds the menu screens under this node, sends them away and moves between them. The elements of
 * a view are found again through string identifiers in the UI registry, so building, refitting and
 * dismissing need not happen in one call. activeMenu is the state most press handlers test:
 * leaving a view sets it to SCREEN_TRANSITION and queues the request that builds the next one once
 * the old pieces have had time to go. Feedback and school code are overlays: they store the view
 * they cover in menuOnDismissOverlay and rebuild it when they close. selectedPackId carries the
 * chosen pack from pack select through the gallery to the packet after a quiz.
 */
#include "menus/GameMenuView.h"

#include <algorithm>
#include <utility>

#include "analytics/AnalyticsManager.h"
#include "analytics/PromoCodeManager.h"
#include "core/EventManager.h"
#include "core/Instantiate.h"
#include "layout/InchRelativeAnchorHolder.h"
#include "layout/ScreenManager.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "menus/PackSelectView.h"
#include "menus/TableSelectView.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "quiz/QuestionManager.h"
#include "stickers/views/StickerRevealAnimation.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/views/StickerGalleryView.h"
#include "tween/Tween.h"
#include "widgets/AlertOverlay.h"
#include "widgets/BackingBoxBanner.h"
#include "widgets/BasicButton.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/Palette.h"
#include "widgets/TextBanner.h"
#include "widgets/TextInputArea.h"
#include "widgets/ViewsContainer.h"

namespace vexla {

GameMenuView* GameMenuView::instance = nullptr;

namespace {

UIRegistryElement* Element(std::string_view id) {
    // Null stands both for a missing registry and for an identifier nobody holds, so callers need
    // a single test.
    return UIRegistry::instance ? UIRegistry::instance->GetElement(id) : nullptr;
}

bool Exists(std::string_view id) { return Element(id) != nullptr; }

void Dismiss(std::initializer_list<std::string_view> ids) {
    if (!UIRegistry::instance) return;
    // Each identifier takes one element at most. Callers also list pieces that may not be on
    // screen, for instance the close-up's button while the table view leaves.
    for (std::string_view id : ids) UIRegistry::instance->Dismiss(id);
}

void SetDelay(CustomBehaviour& element, std::string_view tweenId, float delay) {
    // An element without a tween of that id is left as it is. A "leave" delay has to be set before
    // the element is dismissed, since dismissing starts that tween.
    if (Tween* t = element.GetTween(tweenId)) t->delay = delay;
}

Colour Orange() { return PaletteColour("BTN_ORANGE", {0.91f, 0.35f, 0.05f, 1}); }
Colour TextDark() { return PaletteColour("TEXT_DARK", {0.17f, 0.18f, 0.26f, 1}); }

// Gives an element its identifier and its way on and off the screen.
void Place(CustomBehaviour& element, const std::string& identifier, Vec2 enterFrom, Vec2 at, Vec2 leaveTo) {
    // Positions are fractions of the screen, with (0, 0) in the middle and 0.5 at the edges. A
    // full-width strip at x = -1 covers -1.5 to -0.5 and is just out of sight. The way out starts
    // at the point where the way in ends, so the element does not jump when it leaves.
    element.SetUIRegistryID(identifier);
    element.ApplyEnterTween(enterFrom, at);
    element.ApplyLeaveTween(at, leaveTo);
}

// An overlay element's way in from the left to (0, y) and out to the right; with moveNow
// (a refit after a resize) it goes to (0, y) at once, as setting the path put it back at
// the start.
void SlideThrough(CustomBehaviour& element, float y, bool moveNow) {
    element.ApplyEnterTween({-1, y}, {0, y});
    element.ApplyLeaveTween({0, y}, {1, y});
    if (!moveNow) return;
    const Vec2 at = ScreenManager::RelativePosToUnitPos({0, y});
    Node& node = element.GetNode();
    // Only x and y change; z keeps the depth that SetZPosition may have given the element.
    node.localPosition = {at.x, at.y, node.localPosition.z};
}

// "Continue" under the stickers of the packet; the template has no size of its own, so it
// has the size of the menus' other buttons.
constexpr Vec2 kContinueFromStickersAt{0, -0.4f};
// The packet is given these same two values in OnRequestStickerReveal, so a change here moves the
// button and the area the stickers keep clear of together.
constexpr Vec2 kContinueFromStickersDims{0.5f, 0.1f};

// "Back to Gallery": one wide button along the bottom edge.
constexpr Vec2 kDismissStickerButtonDims{0.95f, 0.075f};

}  // namespace

void GameMenuView::Awake() {
    instance = this;
    // A focused text input closes its keyboard while the menus move between views.
    TextInputArea::isScreenTransition = [] {
        // The hook captures nothing and looks at instance when it is called, so it answers for
        // whichever view is current, and false when there is none.
        return instance && instance->activeMenu == GameMenuViewID::SCREEN_TRANSITION;
    };
}

void GameMenuView::OnDestroy() {
    // A newer view may already have taken over instance in its Awake. The pointer and the hook
    // then belong to that one, and clearing them here would cut it off.
    if (instance != this) return;
    instance = nullptr;
    TextInputArea::isScreenTransition = nullptr;
}

// ---- Navigation ---------------------------------------------------------------------

void GameMenuView::UpdateViewID(GameMenuViewID menu, std::string_view suffix) {
    // Set before the view is built, because the prompt's height and the test for the top banner
    // both read activeMenu. Code that builds a view therefore calls this first. The state changes
    // with or without analytics.
    activeMenu = menu;
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->SendScreenViewEvent(std::string(GameMenuViewIDName(menu)) + std::string(suffix));
}

void GameMenuView::OnRequestTitleScreen() {
    // When a quiz began before any view was up (DismissForQuiz on NONE), the title request that
    // follows must not build a title over it. The exchange clears the flag in the same step, so
    // one request is swallowed and the next one works.
    if (std::exchange(quizBeganBeforeTitle, false)) return;
    // Going back from table select leaves the top banner up, as the menu views share it. The title
    // has none, so it goes here.
    HideTopBanner();
    UpdateViewID(GameMenuViewID::TITLE, "");
    BuildTitleScreen();
}

void GameMenuView::BuildTitleScreen() {
    Node* self = &GetNode();
    // The art templates carry their own identifiers, places and tweens.
    for (const char* name : {"TitleBanner", "VexlaTablesBanner", "TitleRadial", "TesterModeActivationButton"})
        Instantiate<UIRegistryElement>(name, self);

    if (auto* version = Instantiate<TextBanner>("TextBanner", self)) {
        version->unitInset = 0;
        version->ApplyText("Version " + GetPlatform().Device().AppVersion());
        version->ApplySize({0.5f, 0.025f});
        Place(*version, "versionBanner", {-1, -0.475f}, {0, -0.475f}, {1, -0.475f});
    }
    if (auto* start = Instantiate<BasicButton>("BasicButton", self)) {
        start->anchor = {0, 0.5f};
        start->textToShow = "Start Game";
        SetDelay(*start, "enter", 1);
        Place(*start, "startButton", {-1, -0.45f}, {0, -0.45f}, {1, -0.45f});
        start->screenRelativeDims = {0.75f, 0.1f};
        start->eventOnPressed = events::OnStartGameButtonPressed;
    }
    if (auto* privacy = Instantiate<BasicButton>("BasicButton", self)) {
        privacy->textToShow = "Privacy Policy";
        SetDelay(*privacy, "enter", 1);
        privacy->GetLocalGridBoxHolder()->boxTemplateId = "BasicGridBox";
        privacy->buttonColour = {1, 1, 1, 0.5f};
        // Dark on the half-white box; white would vanish against it.
        privacy->textColour = PaletteColour("TEXT_DARK", {0.17f, 0.18f, 0.26f, 1});
        Place(*privacy, "privacyPolicyButton", {0.495f, 0.75f}, {0.495f, 0.495f}, {0.495f, 0.75f});
        privacy->screenRelativeDims = {0.25f, 0.02f};
        privacy->anchor = {-0.5f, -0.5f};
        privacy->eventOnPressed = events::OnPrivacyPolicyButtonPressed;
    }
}

void GameMenuView::OnStartGameButtonPressed() {
    // The first press sets SCREEN_TRANSITION further down, so a second press during the way out
    // ends here and cannot queue table select twice.
    if (activeMenu != GameMenuViewID::TITLE) return;
    Dismiss({"titleBanner", "vexlaTablesBanner", "titleRadial", "versionBanner", "TesterModeActivationButton",
             "privacyPolicyButton"});
    // The start button is kept out of the list above because it leaves later than the rest. The
    // delay of 0.5 has to be in place before Dismiss starts the tween, and the element is looked
    // up first because Dismiss frees its identifier. The pulse then plays while the button waits.
    if (UIRegistryElement* start = Element("startButton")) {
        SetDelay(*start, "leave", 0.5f);
        Dismiss({"startButton"});
        if (auto* button = start->GetNode().GetComponent<BasicButton>()) button->OnPulseTriggered();
    }
    DismissPageAlert();
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
    EventManager::QueueEvent(events::OnRequestTableSelect, 1);
}

void GameMenuView::OnPrivacyPolicyButtonPressed() {
    OpenAddress(privacyPolicyUrl, "the privacy policy", "privacyPolicyButton");
}

// Builds nothing; it only records that a quiz is running. From here on DismissForQuiz returns
// early and requests for the top banner are turned down.
void GameMenuView::OnRequestQuizBegin() { UpdateViewID(GameMenuViewID::ACTIVE_QUIZ, ""); }

void GameMenuView::OnScreenResize() {
    // Every other element refits itself. The lower anchors hang below this node, out of
    // the bus's reach: they move first, then the school-code heading follows anchor 2.
    if (lowerAnchorHolder) lowerAnchorHolder->GetNode().SendMessage(events::OnScreenResize);
    FitSchoolCodeHeadingBannerToScreen();
    // "Continue" of the packet keeps wholly on screen; once in, it moves there at once.
    if (UIRegistryElement* e = Element("continueFromStickersButton"))
        if (auto* button = e->GetNode().GetComponent<BasicButton>()) {
            // While the "enter" tween is still activated only its end points are refitted and the
            // tween carries the button there. A button whose tween is over would stay at the old
            // place, so that one is moved directly.
            const Tween* enter = button->GetTween("enter");
            PlaceContinueFromStickersButton(*button, !(enter && enter->activated));
        }
    if (activeMenu == GameMenuViewID::FEEDBACK_PROMPT) {
        const auto find = [](std::string_view id) -> Node* {
            UIRegistryElement* e = Element(id);
            return e ? &e->GetNode() : nullptr;
        };
        Node* question = find("feedbackPromptBanner");
        Node* send = find("sendFeedbackButton");
        // Either element may already be gone. FitFeedbackViewToScreen tests the two separately and
        // still needs no element to work out the layout.
        FitFeedbackViewToScreen(question ? question->GetComponent<TextBanner>() : nullptr,
                                send ? send->GetComponent<BasicButton>() : nullptr, true);
    }
}

void GameMenuView::PulseAndLeaveLater(std::string_view identifier) {
    UIRegistryElement* e = Element(identifier);
    if (!e) return;
    // Only sets the delay and pulses; the caller dismisses the button afterwards. The other way
    // round the identifier would already be free, the lookup would find nothing, and the button
    // would go without its pulse or its pause.
    SetDelay(*e, "leave", 0.5f);
    if (auto* button = e->GetNode().GetComponent<BasicButton>()) button->OnPulseTriggered();
}

void GameMenuView::DismissFrame() { Dismiss({"promptBacking", "promptBanner", "buttonBacking", "backButton"}); }

void GameMenuView::LeaveTo(std::string_view nextRequest, float delay) {
    // The state changes now and the request comes later. In between, handlers that test for their
    // own view ignore presses, until the next view's request handler sets its own identifier
    // through UpdateViewID.
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
    EventManager::QueueEvent(nextRequest, delay);
}

namespace {
// A list object at namespace scope keeps its underlying array alive as long as itself. Returned
// from a function, the list would point to an array that is already gone.
const std::initializer_list<std::string_view> kTitlePieces = {
    "titleBanner", "vexlaTablesBanner", "titleRadial", "startButton", "versionBanner",
    "TesterModeActivationButton", "privacyPolicyButton"};
}  // namespace

void GameMenuView::DismissAllMenuViews() {
    // The bottom strip, "buttonBacking", is not in this list: the overlay views call
    // BuildBottomStripIfAbsent and go on using the strip that is there. DismissForQuiz, which has
    // no use for it, removes it itself.
    Dismiss({"promptBacking", "promptBanner", "backButton", "continueButton", "playButton", "dismissStickerButton"});
    HideTopBanner();
    // This looks at the stored view and not at activeMenu, so callers must copy activeMenu into
    // menuOnDismissOverlay before they call.
    switch (menuOnDismissOverlay) {
        case GameMenuViewID::TITLE:
            Dismiss(kTitlePieces);
            break;
        case GameMenuViewID::TABLE_SELECT:
            if (tableSelectView) tableSelectView->DismissButtons();
            break;
        case GameMenuViewID::PACK_SELECT:
            if (packSelectView) {
                packSelectView->DismissPage(1, 0.5f);
                packSelectView->DismissArrows();
            }
            break;
        case GameMenuViewID::GALLERY:
        case GameMenuViewID::STICKER_CLOSEUP:
            if (galleryView) galleryView->DismissGallery();
            break;
        default:
            break;
    }
}

void GameMenuView::DismissForQuiz() {
    // NONE means that no view has been built yet. The flag makes OnRequestTitleScreen skip the
    // title request that is still to come.
    if (activeMenu == GameMenuViewID::NONE) quizBeganBeforeTitle = true;
    if (activeMenu == GameMenuViewID::NONE || activeMenu == GameMenuViewID::ACTIVE_QUIZ) return;
    // Needed by the call below, which picks the pieces to dismiss from this member.
    menuOnDismissOverlay = activeMenu;
    DismissAllMenuViews();
    Dismiss({"buttonBacking", "continueFromStickersButton"});
    // A packet still on screen goes too, opened or not.
    if (StickerRevealAnimation* packet = stickerRevealAnimation.Get()) packet->Dismiss();
    // Emptying the reference lets OnRequestStickerReveal make a new packet after the next quiz;
    // while it is held, further requests are ignored.
    stickerRevealAnimation = {};
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
}

// ---- Table select -------------------------------------------------------------------

void GameMenuView::OnRequestTableSelect() {
    // Queued, not called: by the time the request is handled activeMenu is TABLE_SELECT, which
    // CanShowTopBannerOnThisView asks for. The other menu views rely on the same order.
    EventManager::QueueEvent(events::OnRequestTopBanner, 0);
    UpdateViewID(GameMenuViewID::TABLE_SELECT, "");
    BuildMenuFrame("Which times tables do you want to learn?", events::OnBackFromTableSelectPressed,
                   backingBannerColour);
    GenerateContinueFromTableSelectButton();
    if (tableSelectView) tableSelectView->GenerateButtons();
}

void GameMenuView::GenerateContinueFromTableSelectButton() {
    // OnTableCountChanged comes through here at every change of the selection, so a button that is
    // already there must be kept. The registry would accept a second one under the same
    // identifier.
    if (Exists("continueButton")) return;
    BuildForwardButton("Next", "continueButton", events::OnContinueFromTableSelectPressed);
}

void GameMenuView::DismissContinueFromTableSelectButton() {
    UIRegistryElement* e = Element("continueButton");
    if (!e) return;
    // It stays registered until its "leave" ends, so a new one waits for it to be gone.
    e->ActivateTween("leave");
    // UIRegistry::Dismiss would switch the clicks off, but it is not used here, so this has to be
    // done by hand or the button could be pressed on its way out.
    if (auto* button = e->GetNode().GetComponent<BasicButton>()) button->DisableClick();
}

void GameMenuView::OnTableCountChanged() {
    // "Next" stays whatever the selection (with none ticked, pressing it says what to
    // do). Only table select shows it: a toggle that comes as the view leaves builds none.
    if (activeMenu != GameMenuViewID::TABLE_SELECT) return;
    GenerateContinueFromTableSelectButton();
}

bool GameMenuView::HasTablesToPractise() {
    // True also means that QuestionManager::instance is set, and OnGalleryPlayButtonPressed uses
    // the instance on the strength of that. Keep both halves of the test.
    return QuestionManager::instance && QuestionManager::instance->HasQuestionsToAsk();
}

void GameMenuView::TellChildToPickATable() {
    LogWarning("No times table is selected: the quiz cannot start");
    if (UIRegistryElement* e = Element("continueButton"))
        if (auto* button = e->GetNode().GetComponent<BasicButton>()) button->OnPulseTriggered();
    if (AlertOverlay::instance) AlertOverlay::instance->ShowAlert(kPickATableMessage, false, 3);
}

void GameMenuView::DismissTableSelectView() {
    DismissFrame();
    Dismiss({"continueButton"});
    DismissContinueFromTableSelectButton();
    if (tableSelectView) tableSelectView->DismissButtons();
}

void GameMenuView::OnBackFromTableSelectPressed() {
    if (activeMenu != GameMenuViewID::TABLE_SELECT) return;
    PulseAndLeaveLater("backButton");
    DismissTableSelectView();
    // The request waits 1, while the "Back" button starts leaving after 0.5, so its pulse and the
    // start of its way out are seen before the title is built.
    LeaveTo(events::OnRequestTitleScreen, 1);
}

void GameMenuView::OnContinueFromTableSelectPressed() {
    if (activeMenu != GameMenuViewID::TABLE_SELECT) return;
    // A quiz needs a table: with none ticked "Next" stays and says so.
    if (!HasTablesToPractise()) {
        TellChildToPickATable();
        return;
    }
    PulseAndLeaveLater("continueButton");
    DismissTableSelectView();
    if (!HasStickerPacks()) {
        // Nothing to collect: the quiz is played for itself, as the gallery's "Play" starts it.
        HideTopBanner();
        // With this empty, QuizPackId falls back to the pack the collection has selected, and a
        // choice made earlier in the menus no longer counts.
        selectedPackId.clear();
        activeMenu = GameMenuViewID::SCREEN_TRANSITION;
        // The quiz is prepared at once, and the request that marks it as begun follows 1 later,
        // when the table view has had time to leave.
        if (QuestionManager::instance) QuestionManager::instance->InitialiseQuiz();
        EventManager::QueueEvent(events::OnRequestQuizBegin, 1);
        return;
    }
    LeaveTo(events::OnRequestPackSelect, 1);
}

// ---- The sticker packet after a quiz ---------------------------------------------------

std::string GameMenuView::QuizPackId() const {
    // The pack chosen in the menus comes first, then the collection's own selection. The result is
    // empty when neither exists, so callers can get an empty identifier.
    if (!selectedPackId.empty()) return selectedPackId;
    return StickerCollectionManager::instance ? StickerCollectionManager::instance->selectedPackId : std::string();
}

bool GameMenuView::HasStickerPacks() {
    const StickerCollectionManager* collection = StickerCollectionManager::instance;
    // A missing collection counts the same as an empty one. Both send the player from table select
    // straight into a quiz, and from a finished quiz back to table select.
    return collection && !collection->collection.pictureBundles.empty();
}

void GameMenuView::OnRequestStickerReveal() {
    // One packet per completed quiz.
    if (stickerRevealAnimation) return;
    // Without any pack to collect a quiz has no packet: back to table select.
    if (!HasStickerPacks()) {
        // This return comes before anything is instantiated, so stickerRevealAnimation stays empty
        // and later requests are not blocked by it.
        LeaveTo(events::OnRequestTableSelect, 1);
        return;
    }
    stickerRevealAnimation = Instantiate<StickerRevealAnimation>("StickerRevealAnimation", &GetNode());
    // The packet and its stickers stay above "Continue".
    if (StickerRevealAnimation* packet = stickerRevealAnimation.Get()) {
        packet->keepClearOfCentre = kContinueFromStickersAt;
        packet->keepClearOfDims = kContinueFromStickersDims;
    }
}

void GameMenuView::OnRequestStickerPackOpen() {
    StickerRevealAnimation* packet = stickerRevealAnimation.Get();
    // The isOpen test makes a second tap on an opened packet do nothing. Without it another
    // "Continue" would be built under the same identifier.
    if (activeMenu != GameMenuViewID::STICKER_REVEAL || !packet || packet->isOpen) return;
    packet->OpenPacket();
    if (auto* button = Instantiate<BasicButton>("BasicButton", &GetNode())) {
        button->textToShow = "Continue";
        // The stickers have all found their places before the way on appears.
        SetDelay(*button, "enter", packet->TimeUntilStickersSettle() + continueFromStickersDelay);
        button->SetUIRegistryID("continueFromStickersButton");
        button->screenRelativeDims = kContinueFromStickersDims;
        // A new button only gets its path here and slides in when its delay is over;
        // OnScreenResize is the caller that may move it directly.
        PlaceContinueFromStickersButton(*button, false);
        button->eventOnPressed = events::OnContinueFromStickersPressed;
    }
}

void GameMenuView::PlaceContinueFromStickersButton(BasicButton& button, bool moveNow) {
    // Below the stickers, and wholly on screen however tall the touch size makes it.
    const float h = ScreenManager::BoundRelativeDimsForMinInches(kContinueFromStickersDims).y;
    const Vec2 at{kContinueFromStickersAt.x, ScreenManager::CentreInsideSafeArea(kContinueFromStickersAt.y, h)};
    // It comes from just out of sight below.
    const Vec2 below{at.x, std::min(-0.6f, -0.5f - h / 2)};
    // The start point keeps the whole button below the screen. With h = 0.1 the terms are -0.6 and
    // -0.55, so -0.6 is taken. A button grown to h = 0.3 starts at -0.65, where its top edge lies
    // exactly on the screen's bottom edge at -0.5.
    button.ApplyEnterTween(below, at);
    button.ApplyLeaveTween(at, below);
    if (moveNow) {
        const Vec2 unit = ScreenManager::RelativePosToUnitPos(at);
        Node& node = button.GetNode();
        // The depth is kept. Setting the tweens alone would put a button that has already arrived
        // back at its start, as SlideThrough describes for the overlays.
        node.localPosition = {unit.x, unit.y, node.localPosition.z};
    }
}

void GameMenuView::OnContinueFromStickersPressed() {
    if (activeMenu != GameMenuViewID::STICKER_REVEAL) return;
    if (StickerRevealAnimation* packet = stickerRevealAnimation.Get()) packet->Dismiss();
    // The reference is dropped although the packet may still be on its way out, so that the next
    // finished quiz can have a packet of its own.
    stickerRevealAnimation = {};
    PulseAndLeaveLater("continueFromStickersButton");
    Dismiss({"continueFromStickersButton"});
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
    // QuizPackId is evaluated at the press and its result travels with the event, so a change of
    // selection during the wait does not alter which gallery opens.
    EventManager::QueueEventWithObject(events::OnRequestShowGalleryWithAwards, EventArg(QuizPackId()), 1);
}

// ---- Pack select --------------------------------------------------------------------

void GameMenuView::OnRequestPackSelect() {
    EventManager::QueueEvent(events::OnRequestTopBanner, 0);
    UpdateViewID(GameMenuViewID::PACK_SELECT, "");
    BuildMenuFrame("Which stickers would you like to collect?", events::OnBackFromPackSelectPressed,
                   backingBannerColour);
    if (packSelectView) {
        packSelectView->GeneratePage(-1, 0);
        packSelectView->GeneratePageTurnArrows();
    }
}

void GameMenuView::DismissPackSelectView() {
    DismissFrame();
    if (packSelectView) {
        packSelectView->DismissPage(1, 0.5f);
        packSelectView->DismissArrows();
    }
}

void GameMenuView::OnBackFromPackSelectPressed() {
    if (activeMenu != GameMenuViewID::PACK_SELECT) return;
    PulseAndLeaveLater("backButton");
    DismissPackSelectView();
    LeaveTo(events::OnRequestTableSelect, 1.5f);
}

void GameMenuView::OnSelectPack(const std::string& packId) {
    if (activeMenu != GameMenuViewID::PACK_SELECT) return;
    // Kept beyond the queued event: an overlay opened from the gallery later returns to this pack
    // through OnRequestViewQueuedOnDismiss.
    selectedPackId = packId;
    // The pack select view sends its own tiles and arrows away on the same event.
    DismissFrame();
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
    EventManager::QueueEventWithObject(events::OnRequestShowGallery, EventArg(packId), 1.5f);
}

// ---- Sticker gallery ----------------------------------------------------------------

void GameMenuView::OnRequestShowGallery(const std::string& packId) { ShowGallery(packId, {}); }

void GameMenuView::OnRequestShowGalleryWithAwards(const std::string& packId) {
    StickerCollectionManager* collection = StickerCollectionManager::instance;
    // Only the way from the sticker packet passes awards on. Returning from an overlay goes
    // through OnRequestShowGallery with an empty list, so the same stickers are not handed to the
    // gallery as new a second time.
    ShowGallery(packId, collection ? collection->lastAwardedStickers : std::vector<std::string>{});
}

void GameMenuView::ShowGallery(const std::string& packId, const std::vector<std::string>& awardedStickers) {
    // packId can be a reference to selectedPackId itself, as OnRequestViewQueuedOnDismiss passes
    // that member. Assigning a string to itself leaves it unchanged, but clearing the member
    // before this line would empty the argument too.
    selectedPackId = packId;
    // "Play" awards stickers of the pack on screen.
    StickerCollectionManager* collection = StickerCollectionManager::instance;
    if (collection) collection->selectedPackId = packId;
    UpdateViewID(GameMenuViewID::GALLERY, "");
    EventManager::QueueEvent(events::OnRequestTopBanner, 0);

    // An unknown pack or a missing collection gives null. The frame is still built, with a blank
    // title, so the player keeps a "Back" button.
    const PictureBundleSource* pack = collection ? collection->GetPictureBundle(packId) : nullptr;
    // The height is looked up by activeMenu, so this has to come after UpdateViewID; before it,
    // the row for the previous state would be used.
    const float h = GetPromptBannerHeightForCurrentView();
    const float y = 0.5f - h * 0.5f;
    Node* self = &GetNode();
    if (auto* backing = Instantiate<BackingBoxBanner>("BackingBoxBanner", self)) {
        backing->ApplyPositionRelativeToBoundingBanners(true);
        backing->ApplySize({1, h});
        backing->ApplyColour(galleryBackingColour, -1);
        // Smaller z lies nearer the viewer. The band at 2 is behind its title at 1.5, and both lie
        // further back than the prompt of the other menus, which BuildMenuFrame puts at -0.1.
        backing->SetZPosition(2);
        Place(*backing, "promptBacking", {-1, y}, {0, y}, {1, y});
    }
    if (auto* prompt = Instantiate<TextBanner>("TextBanner", self)) {
        prompt->ApplyPositionRelativeToBoundingBanners(true);
        prompt->ApplyText(pack ? pack->title : "");
        prompt->ApplySize({0.94f, h});
        prompt->ActivateLineBreaks();
        prompt->SetZPosition(1.5f);
        Place(*prompt, "promptBanner", {0, 0.75f}, {0, y}, {0, 0.75f});
    }
    BuildBottomStripIfAbsent(galleryBackingColour);
    ShowGalleryButtons();
    if (galleryView) galleryView->GenerateGallery(packId, awardedStickers);
}

void GameMenuView::ShowGalleryButtons() {
    // The close-up's button and the gallery's two share the bottom edge, so one set has to go when
    // the other comes; ShowDismissStickerButton does the reverse. "Back" and "Play" are tested
    // separately because one may still be there without the other.
    HideDismissStickerButton();
    if (!Exists("backButton")) BuildBackButton("backButton", events::OnBackFromGalleryButtonPressed);
    if (!Exists("playButton")) BuildForwardButton("Play", "playButton", events::OnGalleryPlayButtonPressed);
}

void GameMenuView::HideGalleryButtons() { Dismiss({"backButton", "playButton"}); }

void GameMenuView::ShowDismissStickerButton() {
    HideGalleryButtons();
    // The gallery buttons are hidden before this test, so a repeated call still clears them but
    // builds no second button.
    if (Exists("dismissStickerButton")) return;
    auto* button = Instantiate<BasicButton>("BasicButton", &GetNode());
    if (!button) return;
    button->textToShow = "Back to Gallery";
    SetDelay(*button, "enter", 0.5f);
    button->anchor = {0, 0.5f};
    Place(*button, "dismissStickerButton", {0, -0.75f}, {0, -0.5f}, {0, -0.75f});
    button->eventOnPressed = std::string(events::OnDismissStickerButtonPressed);
    button->GetLocalGridBoxHolder()->boxTemplateId = "SecondaryButtonGridBox";
    button->screenRelativeDims = kDismissStickerButtonDims;
    button->textColour = Orange();
    // In front of the close-up, however far two fingers zoom it.
    button->SetZPosition(-6);
}

Bounds GameMenuView::CloseUpArea() const {
    // The heights are taken after the minimum size in inches has been applied, as the strip and
    // the button may be taller than their plain fractions on a small screen.
    const float top = 0.5f - ScreenManager::BoundRelativeDimsForMinInches({1, topBannerHeight}).y;
    const float bottom = -0.5f + ScreenManager::BoundRelativeDimsForMinInches(kDismissStickerButtonDims).y;
    // For example, a top strip of 0.1 and a button of 0.075 give top = 0.4 and bottom = -0.425, so
    // the area is 0.825 high with its centre at -0.0125. When the two grow until they meet, the
    // height stops at 0 and does not turn negative.
    return {{0, (top + bottom) / 2}, {1, std::max(0.0f, top - bottom)}};
}

void GameMenuView::HideDismissStickerButton() { Dismiss({"dismissStickerButton"}); }

void GameMenuView::LogGalleryItemSelected(const std::string& imagePath) {
    // Only the last part of the path is reported: "packs/sea/crab.png" is sent with the suffix
    // ":crab.png", and a path without a slash is sent whole.
    const size_t slash = imagePath.rfind('/');
    UpdateViewID(GameMenuViewID::STICKER_CLOSEUP,
                 ":" + (slash == std::string::npos ? imagePath : imagePath.substr(slash + 1)));
}

void GameMenuView::LogGalleryItemDeselected() { UpdateViewID(GameMenuViewID::GALLERY, ""); }

void GameMenuView::OnDismissStickerButtonPressed() {
    // Back in the grid, the gallery's "Back" and "Play" work again (no screen view is
    // sent, as for this button ever).
    if (activeMenu != GameMenuViewID::STICKER_CLOSEUP) return;
    // The state changes only if the gallery says it really sent an item back. Otherwise it stays
    // STICKER_CLOSEUP and the button can be pressed again.
    if (galleryView && galleryView->DismissCentredItem()) activeMenu = GameMenuViewID::GALLERY;
}

void GameMenuView::DismissGallery() {
    Dismiss({"promptBacking", "promptBanner", "buttonBacking", "backButton", "playButton"});
    if (galleryView) galleryView->DismissGallery();
}

void GameMenuView::OnBackFromGalleryButtonPressed() {
    if (activeMenu != GameMenuViewID::GALLERY) return;
    PulseAndLeaveLater("backButton");
    DismissGallery();
    LeaveTo(events::OnRequestPackSelect, 1);
}

void GameMenuView::OnGalleryPlayButtonPressed() {
    if (activeMenu != GameMenuViewID::GALLERY) return;
    // Never a quiz without a question: the gallery stays and says why.
    if (!HasTablesToPractise()) {
        TellChildToPickATable();
        return;
    }
    // The other ways out of the gallery keep the top banner or remove it in DismissAllMenuViews. A
    // quiz does not show it, so it has to go here.
    HideTopBanner();
    PulseAndLeaveLater("playButton");
    DismissGallery();
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
    // No null test is needed, because HasTablesToPractise has just returned true and does so only
    // when the instance exists.
    QuestionManager::instance->InitialiseQuiz();
    EventManager::QueueEvent(events::OnRequestQuizBegin, 1);
}

// ---- Feedback and school code -------------------------------------------------------

void GameMenuView::OnRequestShowFeedbackView() {
    UpdateViewID(GameMenuViewID::FEEDBACK_PROMPT, "");
    BuildBottomStripIfAbsent(backingBannerColour);
    // It has an identifier of its own, so the lists that send away "backButton" do not touch it,
    // and OnDismissFeedbackView has to name it.
    BuildBackButton("feedbackBackButton", events::OnBackFromFeedbackViewPressed);
    TextBanner* question = Instantiate<TextBanner>("TextBanner", &GetNode());
    if (question) {
        // Dark on the open sky: white words vanish against its clouds.
        question->targetTextDrawable->colour = TextDark();
        question->ApplyText("Would you like to send us feedback?");
        question->SetUIRegistryID("feedbackPromptBanner");
        question->ActivateLineBreaks();
    }
    BasicButton* send = Instantiate<BasicButton>("BasicButton", &GetNode());
    if (send) {
        send->textToShow = "Send Feedback";
        SetDelay(*send, "enter", 1);
        send->SetUIRegistryID("sendFeedbackButton");
        send->screenRelativeDims = {0.9f, 0.1f};
        send->eventOnPressed = events::OnSendFeedbackButtonPressed;
    }
    // Called last, when both elements have their texts and identifiers. They are new, so they
    // slide in and are not moved directly.
    FitFeedbackViewToScreen(question, send, false);
}

void GameMenuView::FitFeedbackViewToScreen(TextBanner* question, BasicButton* send, bool moveNow) {
    // The question fills the upper half, the button sits just below the middle; where a
    // touch-sized button there would cover the bottom strip (a phone on its side), it
    // moves up clear of the strip and the question keeps to the space above it.
    const float strip = ScreenManager::BoundRelativeDimsForMinInches({1, 0.1f}).y;
    const float button = ScreenManager::BoundRelativeDimsForMinInches({0.9f, 0.1f}).y;
    constexpr float kGap = 0.02f;
    // With both heights at 0.1 the second term is -0.33, so the button stays at -0.1, and the
    // question gets 0 to 0.5. With both at 0.3 the term is -0.03: the button moves up there, its
    // top edge is at 0.12, and the question keeps a height of 0.38 centred on 0.31.
    const float buttonY = std::max(-0.1f, -0.5f + strip + kGap + button * 0.5f);
    const float questionBottom = std::max(0.0f, buttonY + button * 0.5f);
    if (question) {
        question->ApplySize({0.9f, 0.5f - questionBottom});
        SlideThrough(*question, (0.5f + questionBottom) * 0.5f, moveNow);
        if (moveNow) question->UpdateTextSize();
    }
    if (send) SlideThrough(*send, buttonY, moveNow);
}

void GameMenuView::OnSendFeedbackButtonPressed() {
    if (activeMenu != GameMenuViewID::FEEDBACK_PROMPT) return;
    if (AnalyticsManager::instance) AnalyticsManager::instance->SendEventWithoutMetrics("visit_feedback_url");
    OpenAddress(feedbackUrl, "the feedback page", "sendFeedbackButton");
}

void GameMenuView::OnBackFromFeedbackViewPressed() {
    if (activeMenu != GameMenuViewID::FEEDBACK_PROMPT) return;
    PulseAndLeaveLater("feedbackBackButton");
    OnDismissFeedbackView();
}

void GameMenuView::OnDismissFeedbackView() {
    DismissPageAlert();
    // The strip goes as well, even if it came from the covered view; a menu view that is rebuilt
    // afterwards makes its own.
    Dismiss({"buttonBacking", "feedbackBackButton", "feedbackPromptBanner", "sendFeedbackButton"});
    LeaveTo(events::OnRequestViewQueuedOnDismiss, 1);
}

void GameMenuView::OnRequestSchoolCodeView() {
    // Unlike the feedback request, this one tests for its own view, so a repeated request does not
    // build the heading, the input and "Back" twice.
    if (activeMenu == GameMenuViewID::SCHOOL_CODE) return;
    UpdateViewID(GameMenuViewID::SCHOOL_CODE, "");
    BuildBottomStripIfAbsent(backingBannerColour);
    // "Back" also ends the typing, so it takes presses while the keyboard is up.
    if (BasicButton* back = BuildBackButton("schoolCodeBackButton", events::OnBackFromSchoolCodeViewPressed))
        back->takesPressesWhileTyping = true;
    if (auto* heading = Instantiate<TextBanner>("TextBanner", &GetNode())) {
        heading->targetTextDrawable->colour = TextDark();
        heading->ApplyText("If you have been given a school code you can type it in here");
        heading->ActivateLineBreaks();
        heading->SetUIRegistryID("schoolCodeHeadingBanner");
        // The heading is handed over directly, which also tells the function that it is new and
        // should slide in.
        FitSchoolCodeHeadingBannerToScreen(heading);
    }
    Node* anchor = lowerAnchorHolder ? lowerAnchorHolder->GetAnchor(1) : nullptr;
    // "Back" and the heading are built before this test, so the view can still be left when the
    // anchor is missing.
    if (!anchor) {
        LogError("The school code view has no lower anchor 1 to put its input under");
        return;
    }
    if (auto* input = Instantiate<TextInputArea>("TextInputArea", anchor)) {
        input->currentInput = PromoCodeManager::instance ? PromoCodeManager::instance->GetMostRecentCode("schoolCode") : "";
        input->enforceMinimumInches = true;
        input->maxLength = 15;
        input->screenLiftOnSelectLandscape = 0.3f;
        input->screenLiftOnSelectPortrait = 0.3f;
        // The input hangs under the anchor and not under this node, so (0, 0) is the anchor's own
        // place and the input moves along with it after a resize.
        Place(*input, "schoolCodeInputArea", {-1, 0}, {0, 0}, {1, 0});
        input->ApplySize({0.9f, 0.1f});
        SetDelay(*input, "enter", 1);
        input->onLoseFocus = events::SubmitSchoolCode;
        // Closing the keyboard can raise both events in one frame with the same text;
        // SubmitSchoolCode is written to take that.
        input->onSubmitText = events::SubmitSchoolCode;
    }
}

void GameMenuView::FitSchoolCodeHeadingBannerToScreen(TextBanner* sourceBanner) {
    TextBanner* heading = sourceBanner;
    // A null argument means a refit after a resize. OnScreenResize calls this on whatever view is
    // up, so finding no heading is the normal case and ends quietly.
    if (!heading) {
        UIRegistryElement* e = Element("schoolCodeHeadingBanner");
        heading = e ? e->GetNode().GetComponent<TextBanner>() : nullptr;
    }
    if (!heading) return;
    const Vec3 anchor = GetPositionOfAnchor(2);
    const float a = ScreenManager::UnitPosToRelativePos({anchor.x, anchor.y}).y;
    // Halfway between the anchor and the top edge of the safe area.
    const float y = 0.5f - (0.5f - a) * 0.5f;
    // Refitted after a resize, it moves to its new place at once; a new one slides in.
    SlideThrough(*heading, y, !sourceBanner);
    // For an anchor at a = 0.1 the centre is y = 0.3 and the height 0.4, which fills the space
    // from 0.1 to 0.5. For a = -0.1 the centre is 0.2, and the height is held at 0.5 although 0.6
    // would be free.
    heading->ApplySize({0.9f, std::min(0.5f - a, 0.5f)});
    // The text is fitted to the box, so this has to follow ApplySize; before it, the words would
    // be fitted to the old size.
    heading->UpdateTextSize();
}

void GameMenuView::SubmitSchoolCode(const std::string& code) {
    if (code.empty()) {
        LogWarning("SubmitSchoolCode: Not enough letters in \"" + code + "\"");
        return;
    }
    Log("SubmitSchoolCode: will submit " + code);
    // Without a manager nothing is kept, so the function ends before the alert that says the code
    // was saved.
    if (!PromoCodeManager::instance) return;
    PromoCodeManager::instance->AddPromoCode("schoolCode", code, false, true, true);
    // A short sign that the code was kept; once per entry, though closing the keyboard
    // submits it twice in one frame (as the loss of focus and as the submission).
    const long tick = GetScene().TickCount();
    // The alert is left out only when tick and code both match the last submission. The same code
    // in a later tick shows it again, and so does a different code within the same tick.
    if ((tick != savedAlertTick || code != savedAlertCode) && AlertOverlay::instance)
        AlertOverlay::instance->ShowAlert(kSchoolCodeSavedMessage, false, 2);
    savedAlertTick = tick;
    savedAlertCode = code;
}

void GameMenuView::OnBackFromSchoolCodeViewPressed() {
    if (activeMenu != GameMenuViewID::SCHOOL_CODE) return;
    PulseAndLeaveLater("schoolCodeBackButton");
    // "Back" while typing closes the keyboard and keeps what was typed, as the keyboard's
    // confirm key would.
    if (UIRegistryElement* e = Element("schoolCodeInputArea"))
        if (auto* input = e->GetNode().GetComponent<TextInputArea>()) input->SubmitTyping();
    // This must follow SubmitTyping: dismissing frees "schoolCodeInputArea", and the lookup above
    // would no longer find the input.
    OnDismissSchoolCodeView();
}

void GameMenuView::OnDismissSchoolCodeView() {
    Dismiss({"buttonBacking", "schoolCodeBackButton", "schoolCodeInputArea", "schoolCodeHeadingBanner"});
    LeaveTo(events::OnRequestViewQueuedOnDismiss, 1);
}

void GameMenuView::OpenAddress(const std::string& url, std::string_view what, std::string_view button) {
    // Stored as a string of its own because Update may need it several frames later, when a
    // browser failure comes in and the alert has to keep clear of this button.
    addressButton = std::string(button);
    // An empty address ends the test before the browser is asked, and is told to the player in the
    // same way as a browser that refuses at once.
    if (!url.empty() && GetPlatform().Browser().OpenUrl(url)) {
        // The browser may still fail to start: its failure is told if it comes soon.
        addressWatchLeft = kAddressWatchSeconds;
        return;
    }
    LogWarning("Could not open " + std::string(what) + (url.empty() ? std::string(": no address is set") : ": " + url));
    TellPageCannotOpen();
}

void GameMenuView::TellPageCannotOpen() {
    AlertOverlay* alerts = AlertOverlay::instance;
    if (!alerts) return;
    // Clear of the button that was pressed (the privacy button hangs in the top row).
    UIRegistryElement* e = Element(addressButton);
    const ClickArea* area = e ? e->GetNode().GetComponent<ClickArea>() : nullptr;
    // The button may have left by the time a late failure arrives. With nothing to keep clear of,
    // the alert goes to its usual place.
    if (!area) {
        alerts->ShowAlert(kCannotOpenPageMessage, false, 4);
        // Read after ShowAlert, so that it is the number of the alert just shown; DismissPageAlert
        // uses it to close that one and no other.
        pageAlert = alerts->alertsShown;
        return;
    }
    // It belongs to the view on screen, and goes with it (DismissPageAlert).
    const Rect r = area->WorldBounds();
    const Vec3 origin = ViewsContainer::instance ? ViewsContainer::instance->GetNode().WorldPosition() : Vec3{};
    // The container's world position is taken off first, as the conversion works from the middle
    // of the view and not from the world's origin. r.y is the lower edge and r.y + r.h the upper
    // one.
    const float bottom = ScreenManager::UnitPosToRelativePos({0, r.y - origin.y}).y;
    const float top = ScreenManager::UnitPosToRelativePos({0, r.y + r.h - origin.y}).y;
    alerts->ShowAlertClearOf(kCannotOpenPageMessage, 4, bottom, top);
    pageAlert = alerts->alertsShown;
}

void GameMenuView::DismissPageAlert() {
    // Zero means that no page alert is remembered. Resetting the number below makes a second call
    // do nothing, so views can call this on leaving without asking whether an alert was shown.
    if (pageAlert > 0) EventManager::FireEventWithObject(events::OnDismissAlert, EventArg(pageAlert));
    pageAlert = 0;
}

void GameMenuView::Update(float dt) {
    // Taken in every frame, also when no address is being watched, so that an old failure is not
    // waiting to be blamed on the next page that is opened.
    const std::vector<std::string> failures = GetPlatform().Browser().TakeLaunchFailures();
    if (addressWatchLeft > 0) {
        addressWatchLeft -= dt;
        // Awake to hear of it while the window would otherwise sleep.
        if (addressWatchLeft > 0) GetScene().WakeWithin(0.1f);
        // This is tested even in the frame in which the time runs out, so a failure that arrives
        // just then is still told.
        if (!failures.empty()) {
            LogWarning("Could not open the page: " + failures.back());
            // Ending the watch here means that one opened page leads to one message at most,
            // however many failures follow.
            addressWatchLeft = 0;
            TellPageCannotOpen();
        }
    }
}

void GameMenuView::OnRequestViewQueuedOnDismiss() {
    switch (menuOnDismissOverlay) {
        case GameMenuViewID::TABLE_SELECT: OnRequestTableSelect(); break;
        case GameMenuViewID::PACK_SELECT: OnRequestPackSelect(); break;
        case GameMenuViewID::GALLERY:
        // A close-up comes back as the plain grid, with no sticker picked out and no awards passed
        // on.
        case GameMenuViewID::STICKER_CLOSEUP: OnRequestShowGallery(selectedPackId); break;
        // The title, and any view an overlay cannot come from: never an empty screen.
        default: OnRequestTitleScreen(); break;
    }
}

// ---- "I don't know" -----------------------------------------------------------------

void GameMenuView::OnRequestIDontKnowButton() {
    // With a width of 0.8 centred on x = -0.1 the strip reaches from -0.5 to 0.3, leaving the
    // right fifth of the screen free. At y = -0.55 its height of 0.1 spans -0.6 to -0.5, just
    // below the screen.
    const Vec2 from{-0.1f, -0.55f}, at{-0.1f, -0.45f};
    if (!Exists("buttonBacking")) {
        if (auto* strip = Instantiate<BackingBoxBanner>("BackingBoxBanner", &GetNode())) {
            strip->SetZPosition(0.5f);
            strip->ApplySize({0.8f, 0.1f});
            Place(*strip, "buttonBacking", from, at, from);
            strip->ApplyColour(backingBannerColour, -1);
        }
    }
    // Tested apart from the strip: the strip may have stayed from before while the button is gone,
    // or the other way round.
    if (Exists("iDontKnowButton")) return;
    if (auto* button = Instantiate<BasicButton>("BasicButton", &GetNode())) {
        button->textToShow = "I don't know";
        // Slim as the strip it sits in, but a finger's size to press.
        button->ApplyMinimumInches(false);
        button->keepTouchSize = true;
        SetDelay(*button, "enter", 0.5f);
        Place(*button, "iDontKnowButton", from, at, from);
        button->eventOnPressed = events::OnIDontKnowButtonPressed;
        button->GetLocalGridBoxHolder()->boxTemplateId = "SecondaryButtonGridBox";
        button->screenRelativeDims = {0.75f, 0.075f};
        button->textColour = Orange();
    }
}

void GameMenuView::OnDismissIDontKnowButton() { Dismiss({"buttonBacking", "iDontKnowButton"}); }

void GameMenuView::OnIDontKnowButtonPressed() {
    QuestionManager* quiz = QuestionManager::instance;
    if (!quiz) return;
    // The button is offered for ordinary questions only; a press during a lesson (from a
    // button left over from the question before) is no answer to the lesson.
    if (quiz->activeQuestion && quiz->activeQuestion->isTalkAndLearn) return;
    // SubmitAnswer takes no argument and the answer goes to it through this member, so the order
    // of these two lines matters.
    quiz->activeAnswer = QuestionManager::ANSWER_I_DONT_KNOW;
    quiz->SubmitAnswer();
}

// ---- The shared frame ---------------------------------------------------------------

float GameMenuView::GetPromptBannerHeightForCurrentView() const {
    // A row for the current view wins, and the first one if there are several. Otherwise the row
    // for NONE serves as the default. If that is missing too, the height is 0 and the prompt's
    // band collapses, which the error in the log explains.
    for (const auto& row : promptBannerHeights)
        if (row.view == activeMenu) return row.height;
    for (const auto& row : promptBannerHeights)
        if (row.view == GameMenuViewID::NONE) return row.height;
    LogError("Missing PromptBannerHeightDefinition for GameMenuViewID.NONE");
    return 0;
}

float GameMenuView::GetPromptBannerYPos() const { return 0.5f - GetPromptBannerHeightForCurrentView() / 2; }

void GameMenuView::BuildMenuFrame(const std::string& promptText, std::string_view backEvent, Colour backingColour) {
    const float h = GetPromptBannerHeightForCurrentView();
    // The band hangs from the top edge: h = 0.2 gives y = 0.4, so it covers 0.3 to 0.5.
    // KeepAreaBetweenPromptAndStrip works out the same lower edge as 0.5 - h.
    const float y = 0.5f - h * 0.5f;
    Node* self = &GetNode();
    if (auto* backing = Instantiate<BackingBoxBanner>("BackingBoxBanner", self)) {
        backing->ApplyPositionRelativeToBoundingBanners(true);
        backing->ApplySize({1, h});
        backing->ApplyColour(backingColour, -1);
        // The band crosses from right to left and the words from left to right, so they meet in
        // the middle and part again on leaving.
        Place(*backing, "promptBacking", {1, y}, {0, y}, {-1, y});
    }
    if (auto* prompt = Instantiate<TextBanner>("TextBanner", self)) {
        prompt->ApplyPositionRelativeToBoundingBanners(true);
        prompt->ApplyText(promptText);
        // A little narrower than the band, so the words keep clear of the screen's edges.
        prompt->ApplySize({0.94f, h});
        prompt->ActivateLineBreaks();
        prompt->SetZPosition(-0.1f);
        Place(*prompt, "promptBanner", {-1, y}, {0, y}, {1, y});
    }
    BuildBottomStripIfAbsent(backingColour);
    BuildBackButton("backButton", backEvent);
}

void GameMenuView::BuildBottomStripIfAbsent(Colour colour) {
    // A strip that is still there keeps the colour it was built with; the argument counts only for
    // a new one.
    if (Exists("buttonBacking")) return;
    if (auto* strip = Instantiate<BackingBoxBanner>("BackingBoxBanner", &GetNode())) {
        // With this anchor and y = -0.5 the strip stands on the bottom edge and grows upwards when
        // the minimum size makes it taller. KeepAreaBetweenPromptAndStrip counts on that when it
        // works out the strip's top.
        strip->ApplyAnchor({0, 0.5f});
        strip->ApplyMinimumInches(true);
        strip->SetZPosition(0.5f);
        strip->ApplySize({1, 0.1f});
        Place(*strip, "buttonBacking", {0, -0.7f}, {0, -0.5f}, {0, -0.7f});
        strip->ApplyColour(colour, -1);
    }
}

BasicButton* GameMenuView::BuildBackButton(const std::string& identifier, std::string_view pressedEvent) {
    if (auto* back = Instantiate<BasicButton>("BasicButton", &GetNode())) {
        back->textToShow = "Back";
        back->anchor = {0.5f, 0.5f};
        Place(*back, identifier, {-1.5f, -0.5f}, {-0.5f, -0.5f}, {-1.5f, -0.5f});
        SetDelay(*back, "enter", 0.5f);
        back->GetLocalGridBoxHolder()->boxTemplateId = "SecondaryButtonGridBox";
        back->screenRelativeDims = {0.5f, 0.1f};
        back->textColour = Orange();
        back->eventOnPressed = std::string(pressedEvent);
        // Returned so that the caller can adjust it further, as the school code view does. Null
        // means that nothing was instantiated, so callers that use the result have to test it.
        return back;
    }
    return nullptr;
}

BasicButton* GameMenuView::BuildForwardButton(const std::string& text, const std::string& identifier,
                                              std::string_view pressedEvent) {
    auto* button = Instantiate<BasicButton>("BasicButton", &GetNode());
    if (!button) return nullptr;
    button->textToShow = text;
    SetDelay(*button, "enter", 0.5f);
    // The mirror image of "Back": both are half the screen wide, "Back" covering x from -0.5 to 0
    // and this one 0 to 0.5, so they share the bottom edge without overlapping.
    button->anchor = {-0.5f, 0.5f};
    Place(*button, identifier, {1.5f, -0.5f}, {0.5f, -0.5f}, {1.5f, -0.5f});
    button->eventOnPressed = std::string(pressedEvent);
    button->screenRelativeDims = {0.5f, 0.1f};
    return button;
}

void GameMenuView::OnRequestTopBanner() {
    // Every menu view asks for the banner when it opens. Both calls test whether their piece
    // exists, so a banner kept from the view before simply stays.
    ShowTopBanner();
    ShowSchoolCodeButton();
}

bool GameMenuView::CanShowTopBannerOnThisView() const {
    // The views that ask for it; a request that comes once the view has gone (a button
    // pressed in its first frame) builds nothing.
    switch (activeMenu) {
        case GameMenuViewID::TABLE_SELECT:
        case GameMenuViewID::PACK_SELECT:
        case GameMenuViewID::GALLERY:
        case GameMenuViewID::STICKER_CLOSEUP: return true;
        default: return false;
    }
}

void GameMenuView::ShowTopBanner() {
    if (Exists("topBannerBacking") || !CanShowTopBannerOnThisView()) return;
    if (auto* strip = Instantiate<BackingBoxBanner>("BackingBoxBanner", &GetNode())) {
        strip->ApplyMinimumInches(true);
        strip->ApplyAnchor({0, -0.5f});
        strip->ApplySize({1, topBannerHeight});
        Place(*strip, "topBannerBacking", {1, 0.5f}, {0, 0.5f}, {-1, 0.5f});
        strip->ApplyColour(topBannerColour, -1);
    }
    // This button has no test of its own and relies on the one for the strip. The two therefore
    // have to come and go together, as they do in HideTopBanner.
    Instantiate<UIRegistryElement>("FeedbackButton", &GetNode());
}

void GameMenuView::ShowSchoolCodeButton() {
    if (Exists("schoolCodeButton") || !CanShowTopBannerOnThisView()) return;
    Instantiate<UIRegistryElement>("SchoolCodeButton", &GetNode());
}

void GameMenuView::HideTopBanner() { Dismiss({"topBannerBacking", "feedbackButton", "schoolCodeButton"}); }

void GameMenuView::OnFeedbackButtonPressed() {
    if (activeMenu == GameMenuViewID::SCREEN_TRANSITION || activeMenu == GameMenuViewID::FEEDBACK_PROMPT) return;
    // Must come before both calls below: DismissAllMenuViews chooses what to dismiss from this
    // member, and LeaveTo overwrites activeMenu, after which the view to return to would be lost.
    menuOnDismissOverlay = activeMenu;
    DismissAllMenuViews();
    LeaveTo(events::OnRequestShowFeedbackView, 1);
}

void GameMenuView::OnSchoolCodeButtonPressed() {
    if (activeMenu == GameMenuViewID::SCREEN_TRANSITION || activeMenu == GameMenuViewID::SCHOOL_CODE) return;
    menuOnDismissOverlay = activeMenu;
    DismissAllMenuViews();
    // "Back" in the overlay later leads to OnRequestViewQueuedOnDismiss, which rebuilds the view
    // stored above.
    LeaveTo(events::OnRequestSchoolCodeView, 1);
}

Vec2 GameMenuView::AdjustRelativePositionDueToTopBanner(Vec2 pos) const {
    // Goes together with AdjustRelativeDimsDueToTopBanner. For a banner of 0.1, a full-screen area
    // centred on 0 becomes 0.9 high and centred on -0.05: it still ends at -0.5 below and now
    // stops at 0.4 above.
    return {pos.x, pos.y - topBannerHeight * 0.5f};
}

Vec2 GameMenuView::AdjustRelativeDimsDueToTopBanner(Vec2 dims) const { return {dims.x, dims.y - topBannerHeight}; }

void GameMenuView::KeepAreaBetweenPromptAndStrip(Vec2& centre, Vec2& dims) const {
    // The prompt is placed relative to the bounding banners, while the strip is measured against
    // the whole screen. Going through unit positions brings the prompt's lower edge into the same
    // measure, so the two can be subtracted.
    const float promptBottom = ScreenManager::UnitPosToRelativePos(ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners(
                                                                       {0, 0.5f - GetPromptBannerHeightForCurrentView()}))
                                   .y;
    const float stripTop = -0.5f + ScreenManager::BoundRelativeDimsForMinInches({1, 0.1f}).y;
    const float free = promptBottom - stripTop;
    // With the prompt ending at 0.3 and the strip at -0.4, free is 0.7: an area 0.8 high is cut to
    // 0.7 and centred on -0.05, while one of 0.6 keeps its size and place. When nothing is free,
    // both values stay as they came, as a negative height would be useless.
    if (free > 0 && dims.y > free) {
        dims.y = free;
        centre.y = (promptBottom + stripTop) / 2;
    }
}

Vec2 GameMenuView::RelativePosToUnitPosRelativeToBoundingBanners(Vec2 pos) {
    return ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners(pos);
}

Vec2 GameMenuView::UnitPosToRelativePosRelativeToBoundingBanners(Vec2 unitPos) {
    return ScreenManager::UnitPosToRelativePosRelativeToBoundingBanners(unitPos);
}

Vec3 GameMenuView::GetPositionOfAnchor(size_t anchorIndex) const {
    Node* anchor = lowerAnchorHolder ? lowerAnchorHolder->GetAnchor(anchorIndex) : nullptr;
    // A missing holder or anchor gives the origin, which callers cannot tell from an anchor that
    // really lies there.
    if (!anchor) return {};
    Vec3 p = anchor->WorldPosition();
    if (ViewsContainer::instance && ViewsContainer::instance->liftHolder) {
        const Vec3 lift = ViewsContainer::instance->liftHolder->WorldPosition();
        // Measured from the lift holder, so raising the whole content does not change the result:
        // an anchor at y = 3 under a holder at y = 1 counts as 2, and still does when both have
        // moved up by the same amount.
        p = {p.x - lift.x, p.y - lift.y, p.z - lift.z};
    }
    return p;
}

}  // namespace vexla
