#pragma once
// The one controller of everything around the quiz: the title screen, the chain of menu
// views, the frame they share (prompt banner, bottom strip, top banner) and the "I don't
// know" button of the quiz. Every move between views follows one pattern: the old view's
// elements are dismissed by UI identifier, activeMenu becomes SCREEN_TRANSITION, and the
// next view's request is queued 1 or 1.5 s later so the old view has left first.
#include <string>
#include <string_view>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "menus/GameMenuViewID.h"
#include "platform/Ref.h"

namespace vexla {

class BasicButton;
class InchRelativeAnchorHolder;
class PackSelectView;
class StickerGalleryView;
class StickerRevealAnimation;
class TableSelectView;
class TextBanner;

struct PromptBannerHeightDefinition {
    GameMenuViewID view = GameMenuViewID::NONE;
    // Relative screen dimensions of the bounding-banner band.
    float height = 0;
};

class GameMenuView : public CustomBehaviour {
public:
    static GameMenuView* instance;

    Ref<PackSelectView> packSelectView;
    Ref<TableSelectView> tableSelectView;
    // The packet of the reveal on screen; empty otherwise.
    Ref<StickerRevealAnimation> stickerRevealAnimation;
    Ref<StickerGalleryView> galleryView;
    std::string selectedPackId;
    GameMenuViewID activeMenu = GameMenuViewID::NONE;
    GameMenuViewID menuOnDismissOverlay = GameMenuViewID::NONE;
    std::vector<PromptBannerHeightDefinition> promptBannerHeights;
    float topBannerHeight = 0.1f;
    Colour topBannerColour = Colour::White();
    std::string feedbackUrl;
    std::string privacyPolicyUrl;
    Colour backingBannerColour{0.17f, 0.18f, 0.26f, 0.85f};
    Colour galleryBackingColour{0.17f, 0.18f, 0.26f, 0.85f};
    Ref<InchRelativeAnchorHolder> lowerAnchorHolder;

    void Awake() override;
    void OnDestroy() override;
    // Hears of an address that the platform began to open and then could not.
    void Update(float dt) override;

    // ---- Navigation ----
    // Sets activeMenu and reports the screen view (the view's name followed by suffix).
    void UpdateViewID(GameMenuViewID menu, std::string_view suffix);
    void DismissAllMenuViews();
    // Clears whatever view is on screen for a quiz started from outside the menus (the
    // headless driver's start-quiz), as "Play" clears the gallery.
    void DismissForQuiz();

    void OnRequestTitleScreen();
    void OnStartGameButtonPressed();
    void OnPrivacyPolicyButtonPressed();
    void OnRequestQuizBegin();
    void OnScreenResize();

    // ---- Table select ----
    void OnRequestTableSelect();
    void GenerateContinueFromTableSelectButton();
    void DismissContinueFromTableSelectButton();
    void OnTableCountChanged();
    void DismissTableSelectView();
    void OnBackFromTableSelectPressed();
    void OnContinueFromTableSelectPressed();
    // Said when "Next" (or "Play") is pressed with no times table ticked.
    static constexpr const char* kPickATableMessage = "Pick a times table to practise.";

    // ---- Pack select ----
    void OnRequestPackSelect();
    void OnBackFromPackSelectPressed();
    void OnSelectPack(const std::string& packId);

    // ---- Sticker gallery ----
    void OnRequestShowGallery(const std::string& packId);
    void OnRequestShowGalleryWithAwards(const std::string& packId);
    void ShowGallery(const std::string& packId, const std::vector<std::string>& awardedStickers);
    void ShowGalleryButtons();
    void HideGalleryButtons();
    void ShowDismissStickerButton();
    void HideDismissStickerButton();
    // The part of the safe area a close-up may fill, between the top banner and "Back to
    // Gallery" (relative screen position and size).
    Bounds CloseUpArea() const;
    // The close-up's screen view: "STICKER_CLOSEUP:" and the name after its last "/".
    void LogGalleryItemSelected(const std::string& imagePath);
    void LogGalleryItemDeselected();
    void OnDismissStickerButtonPressed();
    void OnBackFromGalleryButtonPressed();
    void OnGalleryPlayButtonPressed();
    void DismissGallery();

    // ---- The sticker packet after a quiz ----
    // The pack a quiz awards from and the packet shows: the one chosen in pack select, or,
    // for a quiz started without the menus (the headless driver's start-quiz), the sticker
    // collection's own choice.
    std::string QuizPackId() const;
    // Whether the collection has a pack to collect: without one (a missing or broken
    // collection file), "Next" in table select goes straight to a quiz, which awards
    // nothing and ends back in table select.
    static bool HasStickerPacks();
    void OnRequestStickerReveal();
    void OnRequestStickerPackOpen();
    void OnContinueFromStickersPressed();
    // Its place below the stickers and its way in and out, for the screen as it is.
    static void PlaceContinueFromStickersButton(BasicButton& button, bool moveNow);
    // "Continue" waits this long after the last sticker has settled.
    float continueFromStickersDelay = 2;

    // ---- Overlay views: feedback and school code ----
    // Shown for a few seconds when an address cannot be opened (no browser, say).
    static constexpr const char* kCannotOpenPageMessage = "That page can't open here. Ask a grown-up.";
    // A browser that fails to start within this long after the opening is told of.
    static constexpr float kAddressWatchSeconds = 10;
    void OnRequestShowFeedbackView();
    // Places the question and "Send Feedback" for the screen; moveNow after a resize.
    void FitFeedbackViewToScreen(TextBanner* question, BasicButton* send, bool moveNow);
    void OnSendFeedbackButtonPressed();
    void OnBackFromFeedbackViewPressed();
    void OnDismissFeedbackView();
    void OnRequestSchoolCodeView();
    // With no banner given, the registered "schoolCodeHeadingBanner".
    void FitSchoolCodeHeadingBannerToScreen(TextBanner* sourceBanner = nullptr);
    // Shown for a moment when a school code has been stored.
    static constexpr const char* kSchoolCodeSavedMessage = "Saved";
    void SubmitSchoolCode(const std::string& code);
    void OnBackFromSchoolCodeViewPressed();
    void OnDismissSchoolCodeView();
    void OnRequestViewQueuedOnDismiss();

    // ---- "I don't know" during a quiz ----
    void OnRequestIDontKnowButton();
    void OnDismissIDontKnowButton();
    void OnIDontKnowButtonPressed();

    // ---- The shared frame ----
    float GetPromptBannerHeightForCurrentView() const;
    float GetPromptBannerYPos() const;
    // Prompt backing, prompt banner, bottom strip and "Back" for the view on screen.
    void BuildMenuFrame(const std::string& promptText, std::string_view backEvent, Colour backingColour);
    // The forward button in the bottom-right corner of the strip ("Next", "Play").
    BasicButton* BuildForwardButton(const std::string& text, const std::string& identifier,
                                    std::string_view pressedEvent);
    void OnRequestTopBanner();
    void ShowTopBanner();
    void ShowSchoolCodeButton();
    void HideTopBanner();
    bool CanShowTopBannerOnThisView() const;
    void OnFeedbackButtonPressed();
    void OnSchoolCodeButtonPressed();
    Vec2 AdjustRelativePositionDueToTopBanner(Vec2 pos) const;
    Vec2 AdjustRelativeDimsDueToTopBanner(Vec2 dims) const;
    // On a screen so short that the touch-sized strips take most of it, a view's area
    // (relative centre and size) shrinks to the space between the prompt and the bottom
    // strip rather than lying over them.
    void KeepAreaBetweenPromptAndStrip(Vec2& centre, Vec2& dims) const;
    static Vec2 RelativePosToUnitPosRelativeToBoundingBanners(Vec2 pos);
    static Vec2 UnitPosToRelativePosRelativeToBoundingBanners(Vec2 unitPos);
    // World position of lower anchor i measured from the views container's lift holder.
    Vec3 GetPositionOfAnchor(size_t anchorIndex) const;

    VEXLA_MESSAGES(GameMenuView, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnRequestTitleScreen),
        VEXLA_EVENT_HANDLER(OnStartGameButtonPressed),
        VEXLA_EVENT_HANDLER(OnPrivacyPolicyButtonPressed),
        VEXLA_EVENT_HANDLER(OnRequestQuizBegin),
        VEXLA_EVENT_HANDLER(OnScreenResize),
        VEXLA_EVENT_HANDLER(OnRequestTableSelect),
        VEXLA_EVENT_HANDLER(OnTableCountChanged),
        VEXLA_EVENT_HANDLER(OnBackFromTableSelectPressed),
        VEXLA_EVENT_HANDLER(OnContinueFromTableSelectPressed),
        VEXLA_EVENT_HANDLER(OnRequestPackSelect),
        VEXLA_EVENT_HANDLER(OnBackFromPackSelectPressed),
        VEXLA_EVENT_HANDLER(OnRequestStickerReveal),
        VEXLA_EVENT_HANDLER(OnRequestStickerPackOpen),
        VEXLA_EVENT_HANDLER(OnContinueFromStickersPressed),
        VEXLA_EVENT_HANDLER(OnSelectPack),
        VEXLA_EVENT_HANDLER(OnRequestShowGallery),
        VEXLA_EVENT_HANDLER(OnRequestShowGalleryWithAwards),
        VEXLA_EVENT_HANDLER(OnDismissStickerButtonPressed),
        VEXLA_EVENT_HANDLER(OnBackFromGalleryButtonPressed),
        VEXLA_EVENT_HANDLER(OnGalleryPlayButtonPressed),
        VEXLA_EVENT_HANDLER(OnRequestShowFeedbackView),
        VEXLA_EVENT_HANDLER(OnSendFeedbackButtonPressed),
        VEXLA_EVENT_HANDLER(OnBackFromFeedbackViewPressed),
        VEXLA_EVENT_HANDLER(OnRequestSchoolCodeView),
        VEXLA_EVENT_HANDLER(SubmitSchoolCode),
        VEXLA_EVENT_HANDLER(OnBackFromSchoolCodeViewPressed),
        VEXLA_EVENT_HANDLER(OnRequestViewQueuedOnDismiss),
        VEXLA_EVENT_HANDLER(OnRequestIDontKnowButton),
        VEXLA_EVENT_HANDLER(OnDismissIDontKnowButton),
        VEXLA_EVENT_HANDLER(OnIDontKnowButtonPressed),
        VEXLA_EVENT_HANDLER(OnRequestTopBanner),
        VEXLA_EVENT_HANDLER(OnFeedbackButtonPressed),
        VEXLA_EVENT_HANDLER(OnSchoolCodeButtonPressed))

private:
    void BuildTitleScreen();
    // A quiz began before the title screen came: the title's request, when it arrives,
    // builds nothing.
    bool quizBeganBeforeTitle = false;
    // The frame and the code of the last "Saved".
    long savedAlertTick = -1;
    std::string savedAlertCode;
    // A view's button that was pressed pulses, then leaves half a second later.
    void PulseAndLeaveLater(std::string_view identifier);
    // Dismisses the frame and moves on: SCREEN_TRANSITION, then the request after delay.
    void LeaveTo(std::string_view nextRequest, float delay);
    void DismissFrame();
    // The bottom strip of the shared frame, unless one is up already (an overlay keeps
    // the strip of the view it covers).
    void BuildBottomStripIfAbsent(Colour colour);
    // The shared frame's "Back" in the strip's bottom-left corner.
    BasicButton* BuildBackButton(const std::string& identifier, std::string_view pressedEvent);
    // Hands the address to the platform; when nothing opens it, now or a moment later, the
    // child is told so, in a row clear of the button that asked (its UI identifier).
    void OpenAddress(const std::string& url, std::string_view what, std::string_view button);
    void TellPageCannotOpen();
    // The alert of the last page that could not open goes when its view leaves.
    void DismissPageAlert();
    int pageAlert = 0;
    // The button of the last opening; how long a late failure of it is still told.
    std::string addressButton;
    float addressWatchLeft = 0;
    void DismissPackSelectView();
    // A quiz of the selected tables would have a question to ask.
    static bool HasTablesToPractise();
    void TellChildToPickATable();
};

}  // namespace vexla
