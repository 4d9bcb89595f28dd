#pragma once
// The names of the named events, in one place. Code that fires an event and code that
// handles one use these constants, so that a misspelt name fails to compile instead of
// reaching nobody. Each constant's text is its own name ("OnRequestQuestion").
//
// Handler tables take bus events with VEXLA_EVENT_HANDLER(Name), which both keys the
// table by the constant and calls the member function of that name:
//
//   VEXLA_MESSAGES(QuizView, CustomBehaviour,
//       VEXLA_EVENT_HANDLER(OnQuestionBegan))
#include <string_view>

// Events delivered through the bus (EventManager) to registered listener nodes.
#define VEXLA_BUS_EVENTS(X)                                                                   \
    /* Game flow and quiz engine */                                                           \
    X(OnRequestTitleScreen) X(OnRequestQuizBegin) X(OnRequestQuestion) X(OnQuestionBegan)     \
    X(OnKeypadPressed) X(OnAnswerUpdated) X(OnRequestIDontKnowButton)                         \
    X(OnIDontKnowButtonPressed) X(OnDismissIDontKnowButton) X(OnCorrectAnswer)                \
    X(OnDismissKeypad) X(OnFlagAwaitingParticles) X(OnAddToProgressBar)                       \
    X(OnRequestCanYouGoFasterAlert) X(OnDismissCanYouGoFasterAlert) X(OnRequestIncorrectAlert) \
    X(OnDismissIncorrectAlert) X(OnRequestLetsLearnAlert) X(OnDismissLetsLearnAlert)          \
    X(OnTalkAndLearnWrongAnswer) X(OnDismissTalkAndLearn) X(OnQuizComplete)                   \
    X(OnRequestQuizEndTransition) X(OnDismissProgressBar) X(OnResetProgressBar)               \
    X(OnRequestQuizEndView) X(OnRequestStickerReveal)                                         \
    /* Talk-and-Learn view */                                                                 \
    X(OnPlaySoundButtonPressed) X(OnPlaySoundComplete) X(OnNoSoundButtonPressed)              \
    X(OnRequestNoSoundReadyButton) X(OnBeginButtonPressed) X(OnBeginCountdown)                \
    X(OnTalkAndLearnCountdownComplete) X(OnReminderButtonPressed)                             \
    /* Menus and sticker views */                                                             \
    X(OnStartGameButtonPressed) X(OnPrivacyPolicyButtonPressed) X(OnRequestTableSelect)       \
    X(OnTableCountChanged) X(OnBackFromTableSelectPressed) X(OnContinueFromTableSelectPressed) \
    X(OnRequestPackSelect) X(OnSelectPack) X(OnBackFromPackSelectPressed)                     \
    X(OnRequestShowGallery) X(OnRequestShowGalleryWithAwards) X(OnBackFromGalleryButtonPressed) \
    X(OnGalleryPlayButtonPressed) X(OnDismissStickerButtonPressed) X(OnStickerTransitionComplete) \
    X(OnRequestReenableTouch) X(OnContinueFromStickersPressed) X(OnRequestTopBanner)          \
    X(OnRequestShowFeedbackView) X(OnBackFromFeedbackViewPressed) X(OnSendFeedbackButtonPressed) \
    X(OnRequestSchoolCodeView) X(OnBackFromSchoolCodeViewPressed) X(SubmitSchoolCode)         \
    X(OnRequestViewQueuedOnDismiss)                                                           \
    /* Layout, widgets and diagnostics */                                                     \
    X(OnScreenResize) X(OnRequestScreenLift) X(UpdateScreenLiftAmount) X(OnRequestScreenRelax) \
    X(OnDismissAlert) X(OnSpecialUserTypeChanged) X(UpdateDeviceId)                           \
    /* Fired by click responders under names that templates set */                            \
    X(OnTableToggled) X(OnPageTurnPressed) X(OnGalleryItemSelected) X(OnFeedbackButtonPressed) \
    X(OnSchoolCodeButtonPressed) X(OnTersterModeActivationButtonPressed)

// Node messages sent straight to one node, never through the bus: by tweens, by templates'
// touch wiring and by a view to its own elements.
#define VEXLA_NODE_MESSAGES(X)                                                                \
    X(EnableClick) X(OnPulseTriggered) X(OnTextInputAreaClicked) X(OnRequestSubmit)           \
    X(OnLeaveView) X(OnTweenStart) X(OnTweenComplete) X(OnMoveToCentreBegin)                \
    X(OnMoveToCentreComplete) X(OnReturnFromCentreComplete)

namespace vexla::events {

#define VEXLA_DEFINE_EVENT_NAME(Name) inline constexpr std::string_view Name = #Name;
VEXLA_BUS_EVENTS(VEXLA_DEFINE_EVENT_NAME)
VEXLA_NODE_MESSAGES(VEXLA_DEFINE_EVENT_NAME)
#undef VEXLA_DEFINE_EVENT_NAME

// Every bus event, for checks over the whole catalogue.
#define VEXLA_LIST_EVENT_NAME(Name) Name,
inline constexpr std::string_view kBusEvents[] = {VEXLA_BUS_EVENTS(VEXLA_LIST_EVENT_NAME)};
#undef VEXLA_LIST_EVENT_NAME

}  // namespace vexla::events

// A handler table entry for a named event (or node message) of this header: the key is
// the constant, the handler the member function of the same name.
#define VEXLA_EVENT_HANDLER(Name) {::vexla::events::Name, ::vexla::MessageHandler(&Self::Name)}
