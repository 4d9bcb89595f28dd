#include "menus/GameMenuView.h"

#include <algorithm>

#include "analytics/AnalyticsManager.h"
#include "core/EventManager.h"
#include "core/Instantiate.h"
#include "layout/InchRelativeAnchorHolder.h"
#include "layout/ScreenManager.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "menus/TableSelectView.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "quiz/QuestionManager.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/views/StickerGalleryView.h"
#include "tween/Tween.h"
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
    return UIRegistry::instance ? UIRegistry::instance->GetElement(id) : nullptr;
}

bool Exists(std::string_view id) { return Element(id) != nullptr; }

void Dismiss(std::initializer_list<std::string_view> ids) {
    if (!UIRegistry::instance) return;
    for (std::string_view id : ids) UIRegistry::instance->Dismiss(id);
}

void SetDelay(CustomBehaviour& element, std::string_view tweenId, float delay) {
    if (Tween* t = element.GetTween(tweenId)) t->delay = delay;
}

Colour Orange() { return PaletteColour("BTN_ORANGE", {0.91f, 0.35f, 0.05f, 1}); }

// Gives an element its identifier and its way on and off the screen.
void Place(CustomBehaviour& element, const std::string& identifier, Vec2 enterFrom, Vec2 at, Vec2 leaveTo) {
    element.SetUIRegistryID(identifier);
    element.ApplyEnterTween(enterFrom, at);
    element.ApplyLeaveTween(at, leaveTo);
}

// Where the title screen's pieces sit: the logo in the upper part, clear of the start
// button at the bottom and of the privacy button in the top-right corner.
constexpr Vec2 kTitleArtCentre{0, 0.14f};

// "Back to Gallery": one wide button along the bottom edge.
constexpr Vec2 kDismissStickerButtonDims{0.95f, 0.075f};

}  // namespace

void GameMenuView::Awake() {
    instance = this;
    // A focused text input closes its keyboard while the menus move between views.
    TextInputArea::isScreenTransition = [] {
        return instance && instance->activeMenu == GameMenuViewID::SCREEN_TRANSITION;
    };
}

void GameMenuView::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    TextInputArea::isScreenTransition = nullptr;
}

// ---- Navigation ---------------------------------------------------------------------

void GameMenuView::UpdateViewID(GameMenuViewID menu, std::string_view suffix) {
    activeMenu = menu;
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->SendScreenViewEvent(std::string(GameMenuViewIDName(menu)) + std::string(suffix));
}

void GameMenuView::OnRequestTitleScreen() {
    HideTopBanner();
    UpdateViewID(GameMenuViewID::TITLE, "");
    BuildTitleScreen();
}

void GameMenuView::BuildTitleScreen() {
    Node* self = &GetNode();
    // The art templates carry their own identifiers, places and tweens.
    for (const char* name : {"TitleBanner", "VexlaTablesBanner", "TitleRadial"})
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
    if (activeMenu != GameMenuViewID::TITLE) return;
    Dismiss({"titleBanner", "vexlaTablesBanner", "titleRadial", "versionBanner", "TesterModeActivationButton",
             "privacyPolicyButton"});
    if (UIRegistryElement* start = Element("startButton")) {
        SetDelay(*start, "leave", 0.5f);
        Dismiss({"startButton"});
        if (auto* button = start->GetNode().GetComponent<BasicButton>()) button->OnPulseTriggered();
    }
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
    EventManager::QueueEvent(events::OnRequestTableSelect, 1);
}

void GameMenuView::OnPrivacyPolicyButtonPressed() {
    if (privacyPolicyUrl.empty()) {
        LogWarning("No privacy policy address is set");
        return;
    }
    if (!GetPlatform().Browser().OpenUrl(privacyPolicyUrl))
        LogWarning("Could not open the privacy policy: " + privacyPolicyUrl);
}

void GameMenuView::OnRequestQuizBegin() { UpdateViewID(GameMenuViewID::ACTIVE_QUIZ, ""); }

void GameMenuView::OnScreenResize() {
    // Every element refits itself; the school-code heading joins this with its view.
}

void GameMenuView::PulseAndLeaveLater(std::string_view identifier) {
    UIRegistryElement* e = Element(identifier);
    if (!e) return;
    SetDelay(*e, "leave", 0.5f);
    if (auto* button = e->GetNode().GetComponent<BasicButton>()) button->OnPulseTriggered();
}

void GameMenuView::DismissFrame() { Dismiss({"promptBacking", "promptBanner", "buttonBacking", "backButton"}); }

void GameMenuView::LeaveTo(std::string_view nextRequest, float delay) {
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
    EventManager::QueueEvent(nextRequest, delay);
}

void GameMenuView::DismissAllMenuViews() {
    Dismiss({"promptBacking", "promptBanner", "backButton", "continueButton", "playButton", "dismissStickerButton"});
    HideTopBanner();
    switch (menuOnDismissOverlay) {
        case GameMenuViewID::TITLE:
            Dismiss({"titleBanner", "vexlaTablesBanner", "titleRadial", "startButton", "versionBanner",
                     "TesterModeActivationButton", "privacyPolicyButton"});
            break;
        case GameMenuViewID::TABLE_SELECT:
            if (tableSelectView) tableSelectView->DismissButtons();
            break;
        case GameMenuViewID::PACK_SELECT:
            // The stand-in's note, until pack select sends its own tiles and arrows away.
            Dismiss({"placeholderBanner"});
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
    if (activeMenu == GameMenuViewID::NONE || activeMenu == GameMenuViewID::ACTIVE_QUIZ) return;
    menuOnDismissOverlay = activeMenu;
    DismissAllMenuViews();
    Dismiss({"buttonBacking", "placeholderBanner"});
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
}

// ---- Table select -------------------------------------------------------------------

void GameMenuView::OnRequestTableSelect() {
    EventManager::QueueEvent(events::OnRequestTopBanner, 0);
    UpdateViewID(GameMenuViewID::TABLE_SELECT, "");
    BuildMenuFrame("Which times tables do you want to learn?", events::OnBackFromTableSelectPressed,
                   backingBannerColour);
    GenerateContinueFromTableSelectButton();
    if (tableSelectView) tableSelectView->GenerateButtons();
}

void GameMenuView::GenerateContinueFromTableSelectButton() {
    if (Exists("continueButton")) return;
    BuildForwardButton("Next", "continueButton", events::OnContinueFromTableSelectPressed);
}

void GameMenuView::DismissContinueFromTableSelectButton() {
    UIRegistryElement* e = Element("continueButton");
    if (!e) return;
    // It stays registered until its "leave" ends, so a new one waits for it to be gone.
    e->ActivateTween("leave");
    if (auto* button = e->GetNode().GetComponent<BasicButton>()) button->DisableClick();
}

void GameMenuView::OnTableCountChanged() {
    const QuestionManager* quiz = QuestionManager::instance;
    if (!quiz || quiz->selectedTables.empty()) DismissContinueFromTableSelectButton();
    else GenerateContinueFromTableSelectButton();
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
    LeaveTo(events::OnRequestTitleScreen, 1);
}

void GameMenuView::OnContinueFromTableSelectPressed() {
    if (activeMenu != GameMenuViewID::TABLE_SELECT) return;
    PulseAndLeaveLater("continueButton");
    DismissTableSelectView();
    LeaveTo(events::OnRequestPackSelect, 1);
}

// ---- Stand-ins for the views still to come ------------------------------------------

void GameMenuView::BuildPlaceholderView(GameMenuViewID view, const std::string& promptText, const std::string& note,
                                        std::string_view backEvent) {
    UpdateViewID(view, "");
    BuildMenuFrame(promptText, backEvent, backingBannerColour);
    if (auto* banner = Instantiate<TextBanner>("TextBanner", &GetNode())) {
        banner->targetTextDrawable->colour = PaletteColour("TEXT_DARK", {0.17f, 0.18f, 0.26f, 1});
        banner->ApplyText(note);
        banner->ApplySize({0.8f, 0.2f});
        banner->ActivateLineBreaks();
        Place(*banner, "placeholderBanner", {-1, 0}, {0, 0}, {1, 0});
    }
}

void GameMenuView::OnRequestPackSelect() {
    EventManager::QueueEvent(events::OnRequestTopBanner, 0);
    BuildPlaceholderView(GameMenuViewID::PACK_SELECT, "Which stickers would you like to collect?",
                         "The sticker packs are on their way!", events::OnBackFromPackSelectPressed);
}

void GameMenuView::OnBackFromPackSelectPressed() {
    if (activeMenu != GameMenuViewID::PACK_SELECT) return;
    PulseAndLeaveLater("backButton");
    DismissFrame();
    Dismiss({"placeholderBanner"});
    LeaveTo(events::OnRequestTableSelect, 1.5f);
}

// ---- Sticker gallery ----------------------------------------------------------------

void GameMenuView::OnRequestShowGallery(const std::string& packId) { ShowGallery(packId, {}); }

void GameMenuView::OnRequestShowGalleryWithAwards(const std::string& packId) {
    StickerCollectionManager* collection = StickerCollectionManager::instance;
    ShowGallery(packId, collection ? collection->lastAwardedStickers : std::vector<std::string>{});
}

void GameMenuView::ShowGallery(const std::string& packId, const std::vector<std::string>& awardedStickers) {
    selectedPackId = packId;
    // "Play" awards stickers of the pack on screen.
    StickerCollectionManager* collection = StickerCollectionManager::instance;
    if (collection) collection->selectedPackId = packId;
    UpdateViewID(GameMenuViewID::GALLERY, "");
    EventManager::QueueEvent(events::OnRequestTopBanner, 0);

    const PictureBundleSource* pack = collection ? collection->GetPictureBundle(packId) : nullptr;
    const float h = GetPromptBannerHeightForCurrentView();
    const float y = 0.5f - h * 0.5f;
    Node* self = &GetNode();
    if (auto* backing = Instantiate<BackingBoxBanner>("BackingBoxBanner", self)) {
        backing->ApplyPositionRelativeToBoundingBanners(true);
        backing->ApplySize({1, h});
        backing->ApplyColour(galleryBackingColour, -1);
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
    BuildBottomStrip(galleryBackingColour);
    ShowGalleryButtons();
    if (galleryView) galleryView->GenerateGallery(packId, awardedStickers);
}

void GameMenuView::ShowGalleryButtons() {
    HideDismissStickerButton();
    if (!Exists("backButton")) BuildBackButton(events::OnBackFromGalleryButtonPressed);
    if (!Exists("playButton")) BuildForwardButton("Play", "playButton", events::OnGalleryPlayButtonPressed);
}

void GameMenuView::HideGalleryButtons() { Dismiss({"backButton", "playButton"}); }

void GameMenuView::ShowDismissStickerButton() {
    HideGalleryButtons();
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
    const float top = 0.5f - ScreenManager::BoundRelativeDimsForMinInches({1, topBannerHeight}).y;
    const float bottom = -0.5f + ScreenManager::BoundRelativeDimsForMinInches(kDismissStickerButtonDims).y;
    return {{0, (top + bottom) / 2}, {1, std::max(0.0f, top - bottom)}};
}

void GameMenuView::HideDismissStickerButton() { Dismiss({"dismissStickerButton"}); }

void GameMenuView::LogGalleryItemSelected(const std::string& imagePath) {
    const size_t slash = imagePath.rfind('/');
    UpdateViewID(GameMenuViewID::STICKER_CLOSEUP,
                 ":" + (slash == std::string::npos ? imagePath : imagePath.substr(slash + 1)));
}

void GameMenuView::LogGalleryItemDeselected() { UpdateViewID(GameMenuViewID::GALLERY, ""); }

void GameMenuView::OnDismissStickerButtonPressed() {
    if (galleryView) galleryView->DismissCentredItem();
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
    HideTopBanner();
    PulseAndLeaveLater("playButton");
    DismissGallery();
    activeMenu = GameMenuViewID::SCREEN_TRANSITION;
    if (QuestionManager::instance) QuestionManager::instance->InitialiseQuiz();
    EventManager::QueueEvent(events::OnRequestQuizBegin, 1);
}

void GameMenuView::OnRequestShowFeedbackView() {
    BuildPlaceholderView(GameMenuViewID::FEEDBACK_PROMPT, "Tell us what you think",
                         "Sending feedback is on its way!", events::OnBackFromFeedbackViewPressed);
}

void GameMenuView::OnBackFromFeedbackViewPressed() {
    if (activeMenu != GameMenuViewID::FEEDBACK_PROMPT) return;
    PulseAndLeaveLater("backButton");
    DismissFrame();
    Dismiss({"placeholderBanner"});
    LeaveTo(events::OnRequestViewQueuedOnDismiss, 1);
}

void GameMenuView::OnRequestSchoolCodeView() {
    BuildPlaceholderView(GameMenuViewID::SCHOOL_CODE, "Enter your school code",
                         "School codes are on their way!", events::OnBackFromSchoolCodeViewPressed);
}

void GameMenuView::OnBackFromSchoolCodeViewPressed() {
    if (activeMenu != GameMenuViewID::SCHOOL_CODE) return;
    PulseAndLeaveLater("backButton");
    DismissFrame();
    Dismiss({"placeholderBanner"});
    LeaveTo(events::OnRequestViewQueuedOnDismiss, 1);
}

void GameMenuView::OnRequestViewQueuedOnDismiss() {
    switch (menuOnDismissOverlay) {
        case GameMenuViewID::TABLE_SELECT: OnRequestTableSelect(); break;
        case GameMenuViewID::PACK_SELECT: OnRequestPackSelect(); break;
        case GameMenuViewID::GALLERY:
        case GameMenuViewID::STICKER_CLOSEUP: OnRequestShowGallery(selectedPackId); break;
        default: OnRequestTitleScreen(); break;
    }
}

// ---- "I don't know" -----------------------------------------------------------------

void GameMenuView::OnRequestIDontKnowButton() {
    const Vec2 from{-0.1f, -0.55f}, at{-0.1f, -0.45f};
    if (!Exists("buttonBacking")) {
        if (auto* strip = Instantiate<BackingBoxBanner>("BackingBoxBanner", &GetNode())) {
            strip->SetZPosition(0.5f);
            strip->ApplySize({0.8f, 0.1f});
            Place(*strip, "buttonBacking", from, at, from);
            strip->ApplyColour(backingBannerColour, -1);
        }
    }
    if (Exists("iDontKnowButton")) return;
    if (auto* button = Instantiate<BasicButton>("BasicButton", &GetNode())) {
        button->textToShow = "I don't know";
        button->ApplyMinimumInches(false);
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
    quiz->activeAnswer = QuestionManager::ANSWER_I_DONT_KNOW;
    quiz->SubmitAnswer();
}

// ---- The shared frame ---------------------------------------------------------------

float GameMenuView::GetPromptBannerHeightForCurrentView() const {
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
    const float y = 0.5f - h * 0.5f;
    Node* self = &GetNode();
    if (auto* backing = Instantiate<BackingBoxBanner>("BackingBoxBanner", self)) {
        backing->ApplyPositionRelativeToBoundingBanners(true);
        backing->ApplySize({1, h});
        backing->ApplyColour(backingColour, -1);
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
    BuildBottomStrip(backingColour);
    BuildBackButton(backEvent);
}

void GameMenuView::BuildBottomStrip(Colour colour) {
    // An overlay view keeps the strip of the view it covers.
    if (Exists("buttonBacking")) return;
    auto* strip = Instantiate<BackingBoxBanner>("BackingBoxBanner", &GetNode());
    if (!strip) return;
    strip->ApplyAnchor({0, 0.5f});
    strip->ApplyMinimumInches(true);
    strip->SetZPosition(0.5f);
    strip->ApplySize({1, 0.1f});
    Place(*strip, "buttonBacking", {0, -0.7f}, {0, -0.5f}, {0, -0.7f});
    strip->ApplyColour(colour, -1);
}

void GameMenuView::BuildBackButton(std::string_view backEvent) {
    auto* back = Instantiate<BasicButton>("BasicButton", &GetNode());
    if (!back) return;
    back->textToShow = "Back";
    back->anchor = {0.5f, 0.5f};
    Place(*back, "backButton", {-1.5f, -0.5f}, {-0.5f, -0.5f}, {-1.5f, -0.5f});
    SetDelay(*back, "enter", 0.5f);
    back->GetLocalGridBoxHolder()->boxTemplateId = "SecondaryButtonGridBox";
    back->screenRelativeDims = {0.5f, 0.1f};
    back->textColour = Orange();
    back->eventOnPressed = std::string(backEvent);
}

BasicButton* GameMenuView::BuildForwardButton(const std::string& text, const std::string& identifier,
                                              std::string_view pressedEvent) {
    auto* button = Instantiate<BasicButton>("BasicButton", &GetNode());
    if (!button) return nullptr;
    button->textToShow = text;
    SetDelay(*button, "enter", 0.5f);
    button->anchor = {-0.5f, 0.5f};
    Place(*button, identifier, {1.5f, -0.5f}, {0.5f, -0.5f}, {1.5f, -0.5f});
    button->eventOnPressed = std::string(pressedEvent);
    button->screenRelativeDims = {0.5f, 0.1f};
    return button;
}

void GameMenuView::OnRequestTopBanner() {
    ShowTopBanner();
    ShowSchoolCodeButton();
}

bool GameMenuView::CanShowTopBannerOnThisView() const { return activeMenu != GameMenuViewID::FEEDBACK_PROMPT; }

void GameMenuView::ShowTopBanner() {
    if (Exists("topBannerBacking") || !CanShowTopBannerOnThisView()) return;
    if (auto* strip = Instantiate<BackingBoxBanner>("BackingBoxBanner", &GetNode())) {
        strip->ApplyMinimumInches(true);
        strip->ApplyAnchor({0, -0.5f});
        strip->ApplySize({1, topBannerHeight});
        Place(*strip, "topBannerBacking", {1, 0.5f}, {0, 0.5f}, {-1, 0.5f});
        strip->ApplyColour(topBannerColour, -1);
    }
    Instantiate<UIRegistryElement>("FeedbackButton", &GetNode());
}

void GameMenuView::ShowSchoolCodeButton() {
    if (Exists("schoolCodeButton") || activeMenu == GameMenuViewID::FEEDBACK_PROMPT) return;
    Instantiate<UIRegistryElement>("SchoolCodeButton", &GetNode());
}

void GameMenuView::HideTopBanner() { Dismiss({"topBannerBacking", "feedbackButton", "schoolCodeButton"}); }

void GameMenuView::OnFeedbackButtonPressed() {
    if (activeMenu == GameMenuViewID::SCREEN_TRANSITION || activeMenu == GameMenuViewID::FEEDBACK_PROMPT) return;
    menuOnDismissOverlay = activeMenu;
    DismissAllMenuViews();
    LeaveTo(events::OnRequestShowFeedbackView, 1);
}

void GameMenuView::OnSchoolCodeButtonPressed() {
    if (activeMenu == GameMenuViewID::SCREEN_TRANSITION || activeMenu == GameMenuViewID::SCHOOL_CODE) return;
    menuOnDismissOverlay = activeMenu;
    DismissAllMenuViews();
    LeaveTo(events::OnRequestSchoolCodeView, 1);
}

Vec2 GameMenuView::AdjustRelativePositionDueToTopBanner(Vec2 pos) const {
    return {pos.x, pos.y - topBannerHeight * 0.5f};
}

Vec2 GameMenuView::AdjustRelativeDimsDueToTopBanner(Vec2 dims) const { return {dims.x, dims.y - topBannerHeight}; }

void GameMenuView::KeepAreaBetweenPromptAndStrip(Vec2& centre, Vec2& dims) const {
    const float promptBottom = ScreenManager::UnitPosToRelativePos(
                                   ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners(
                                       {0, 0.5f - GetPromptBannerHeightForCurrentView()}))
                                   .y;
    const float stripTop = -0.5f + ScreenManager::BoundRelativeDimsForMinInches({1, 0.1f}).y;
    const float free = promptBottom - stripTop;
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
    if (!anchor) return {};
    Vec3 p = anchor->WorldPosition();
    if (ViewsContainer::instance && ViewsContainer::instance->liftHolder) {
        const Vec3 lift = ViewsContainer::instance->liftHolder->WorldPosition();
        p = {p.x - lift.x, p.y - lift.y, p.z - lift.z};
    }
    return p;
}

}  // namespace vexla
