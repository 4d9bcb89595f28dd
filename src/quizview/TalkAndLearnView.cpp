#include "quizview/TalkAndLearnView.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/AudioInstance.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/Instantiate.h"
#include "layout/ScreenManager.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "quiz/QuestionManager.h"
#include "quizview/TalkAndLearnBottomBar.h"
#include "quizview/TalkAndLearnInstructionsBar.h"
#include "quizview/TalkAndLearnTimer.h"
#include "quizview/TalkAndLearnVisualHint.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/BasicButton.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/Palette.h"

namespace vexla {

namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";
constexpr const char* kTimes = "\xC3\x97";
const Colour kOrangeFallback{0.91f, 0.35f, 0.05f, 1};
const Colour kInkFallback{0.17f, 0.18f, 0.26f, 1};

// The search resumes after the inserted text, so a replacement may contain what it replaces:
// turning "=" into " = " in "7=56" finds position 1 and goes on from 4. An empty from would match
// without end, so callers must pass some text.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The part of a sentence after its first "=" (the answer), or nothing.
std::string AfterEquals(const std::string& sentence) {
    const auto eq = sentence.find('=');
    return eq == std::string::npos ? std::string() : sentence.substr(eq + 1);
}

// The result points at the quiz engine's own question, not a copy, so use it at once and do not
// keep it across a change of question. It is null without an engine or an active question.
const QuestionSource* ActiveQuestion() {
    QuestionManager* quiz = QuestionManager::instance;
    return quiz && quiz->activeQuestion ? &*quiz->activeQuestion : nullptr;
}

void Dismiss(std::string_view id) {
    if (UIRegistry* registry = UIRegistry::instance) registry->Dismiss(id);
}

// Whether the resource has a sound file on disk (with or without its extension).
bool SoundFileExists(IResources& resources, const std::string& path) {
    const std::string base = resources.PathOf(path);
    if (base.empty()) return false;
    // Taking an error code keeps is_regular_file from throwing; a path that cannot be examined
    // counts as no file.
    std::error_code ec;
    for (const std::string& candidate : {base, base + ".ogg", base + ".wav"})
        if (std::filesystem::is_regular_file(candidate, ec)) return true;
    return false;
}

// A button's slide in and out: set before its entrance begins, or, once it is on screen,
// changed so that it rests at the new end at once.
void SetSlide(BasicButton& button, Vec2 enterFrom, Vec2 enterTo, Vec2 leaveFrom, Vec2 leaveTo, bool beforeEntrance) {
    if (beforeEntrance) {
        button.ApplyEnterTween(enterFrom, enterTo);
        button.ApplyLeaveTween(leaveFrom, leaveTo);
    } else if (TweenConductor* conductor = button.GetNode().GetComponent<TweenConductor>()) {
        conductor->SetContainedTweenPath("enter", enterFrom, enterTo, false);
        conductor->SetContainedTweenPath("leave", leaveFrom, leaveTo, false);
        conductor->ApplyFlaggedEndPos();
    }
}

}  // namespace

void TalkAndLearnView::Start() { FitToScreen(); }

void TalkAndLearnView::ShowPrompt(const std::string& prompt) {
    if (TalkAndLearnInstructionsBar* bar = instructionsBar.Get()) bar->ShowPrompt(prompt);
}

std::string TalkAndLearnView::SpokenSentencePath(const std::string& identifier) {
    // 7x8=?,56 → the answer "56" and the factors "7x8".
    const auto comma = identifier.find(',');
    // Without a comma the answer stays empty, so "7x8=?" gives "chant/7x8equals".
    std::string answer = comma == std::string::npos ? std::string() : identifier.substr(comma + 1);
    // Only the first answer names the clip: whatever follows a second comma is cut off.
    if (const auto next = answer.find(','); next != std::string::npos) answer.resize(next);
    const std::string factors = identifier.substr(0, identifier.find('='));
    return "chant/" + factors + "equals" + answer;
}

// Registers the button under id, which is how FindButton and the dismiss helpers reach it later.
// Position, colours and size are left to the caller, which must also handle null.
BasicButton* TalkAndLearnView::MakeButton(const std::string& id, const std::string& text,
                                          std::string_view eventOnPressed) {
    auto* button = Instantiate<BasicButton>("BasicButton", &GetNode());
    if (!button) return nullptr;
    button->textToShow = text;
    button->eventOnPressed = eventOnPressed;
    button->SetUIRegistryID(id);
    return button;
}

// Null when there is no registry, no element under that id, or no BasicButton on the element's
// node. PlaceOpeningButtons also uses it to ask whether a button it holds is still the registered
// one.
BasicButton* TalkAndLearnView::FindButton(std::string_view id) {
    UIRegistry* registry = UIRegistry::instance;
    UIRegistryElement* element = registry ? registry->GetElement(id) : nullptr;
    return element ? element->GetNode().GetComponent<BasicButton>() : nullptr;
}

void TalkAndLearnView::PulseAndDismiss(std::string_view id, float delay) {
    BasicButton* button = FindButton(id);
    if (!button) return;
    button->OnPulseTriggered();
    // Set before the dismissal, so that the leave tween waits while the pulse is seen.
    if (Tween* leave = button->GetTween("leave")) leave->delay = delay;
    Dismiss(id);
}

namespace {
struct OpeningListing {
    const char* id;
    const char* text;
    std::string_view event;
    float enterDelay;
};
const OpeningListing kOpeningListings[] = {
    {"playSoundButton", "Play", events::OnPlaySoundButtonPressed, 0.5f},
    {"beginTaLButton", "Ready", events::OnBeginButtonPressed, 0.75f},
    {"noSoundButton", "I don't have sound", events::OnNoSoundButtonPressed, 1.0f},
};
constexpr Vec2 kOpeningButtonDims{0.75f, 0.1f};
// "Remind me": a strip at the foot of the screen, on the bottom bar.
constexpr Vec2 kReminderDims{0.75f, 0.1f};
constexpr float kReminderY = -0.45f;
// What the lesson's keypad leaves free below it, upright or sideways: the reminder's touch
// area may take that much of the safe area's height, and never reaches the keys.
constexpr float kRoomBelowLessonKeypad = 0.2f;
}  // namespace

TalkAndLearnView::OpeningRows TalkAndLearnView::OpeningMenuRows() const {
    OpeningRows rows;
    // The listed rows hold while the buttons keep their listed height. Where the touch
    // minimum makes them taller, rows are spaced from the real height, a quarter of it
    // between buttons, and kept between the prompt bar and the bottom edge. A screen too
    // short for three such rows gets two, "Play" and "Ready" side by side; one too short
    // even for two gets three rows of buttons that just fit.
    float h = ScreenManager::BoundRelativeDimsForMinInches(kOpeningButtonDims).y;
    if (h <= kOpeningButtonDims.y * 1.001f) return rows;
    constexpr float margin = 0.02f, gapShare = 0.25f;
    const float top = dimsToFitIn.y * (instructionsBounds.centre.y - instructionsBounds.size.y / 2) - margin;
    const float bottom = -0.5f + margin;
    float pitch = std::max(0.2f, h * (1 + gapShare));
    if (2 * pitch + h > top - bottom) {
        // As much of the quarter gap as there is room for, but some.
        const float rowGap = std::min(h * gapShare, top - bottom - 2 * h);
        const float twoRowPitch = h + rowGap;
        if (rowGap >= h * 0.05f) {
            // Two rows, centred in the room there is.
            const float mid = (top + bottom) / 2;
            const float gap = kOpeningButtonDims.x * 0.04f;
            const float half = (kOpeningButtonDims.x - gap) / 2;
            rows.height = kOpeningButtonDims.y;
            rows.y[0] = rows.y[1] = mid + twoRowPitch / 2;
            rows.y[2] = mid - twoRowPitch / 2;
            rows.width[0] = rows.width[1] = half;
            rows.x[0] = -(half + gap) / 2;
            rows.x[1] = (half + gap) / 2;
            return rows;
        }
        h = (top - bottom) / (3 + 2 * gapShare);
        pitch = h * (1 + gapShare);
        rows.minimumInches = false;
    }
    const float half = pitch + h / 2;
    const float mid = std::clamp(-0.1f, bottom + half, std::max(bottom + half, top - half));
    rows.height = rows.minimumInches ? kOpeningButtonDims.y : h;
    rows.y[0] = mid + pitch;
    rows.y[1] = mid;
    rows.y[2] = mid - pitch;
    return rows;
}

float TalkAndLearnView::NoSoundReadyY() const {
    constexpr float listed = -0.4f, margin = 0.02f;
    const float h = ScreenManager::BoundRelativeDimsForMinInches(kOpeningButtonDims).y;
    return std::max(listed, -0.5f + margin + h / 2);
}

void TalkAndLearnView::PlaceOpeningButtons(bool placeOffScreen) {
    const OpeningRows rows = OpeningMenuRows();
    for (int i = 0; i < 3; ++i) {
        BasicButton* button = openingButtons[i].Get();
        if (!button) continue;
        // Once on screen, only while still registered: a dismissed one is leaving (and the
        // no-sound path's own "Ready" may hold the id now).
        if (!placeOffScreen && FindButton(kOpeningListings[i].id) != button) continue;
        button->screenRelativeDims = {rows.width[i], rows.height};
        button->shouldUseMinimumInches = rows.minimumInches;
        // Each slides along its own row; the x of the slide comes from the template, moved
        // aside for a button that shares its row.
        Tween* enter = button->GetTween("enter");
        Tween* leave = button->GetTween("leave");
        if (placeOffScreen) {
            templateSlideX[i] = {enter ? enter->tweenPosition.startPos.x : 0, enter ? enter->tweenPosition.endPos.x : 0,
                                 leave ? leave->tweenPosition.startPos.x : 0};
        }
        const float x = rows.x[i], y = rows.y[i];
        const Vec2 enterFrom{templateSlideX[i][0] + x, y}, enterTo{templateSlideX[i][1] + x, y};
        const Vec2 leaveFrom{templateSlideX[i][2] + x, y}, leaveTo{-1 + x, y};
        SetSlide(*button, enterFrom, enterTo, leaveFrom, leaveTo, placeOffScreen);
        if (!placeOffScreen) {
            // Now, whichever of the view and the button hears the resize first.
            button->ApplyMinimumInches(rows.minimumInches);
            button->FitToScreen();
        }
    }
}

void TalkAndLearnView::ShowOpeningMenu() {
    isPlayingSound = false;
    for (int i = 0; i < 3; ++i) {
        const OpeningListing& l = kOpeningListings[i];
        BasicButton* button = MakeButton(l.id, l.text, l.event);
        // Stored even when null, so that the slot does not keep a button from an earlier menu.
        openingButtons[i] = button;
        if (!button) continue;
        if (Tween* enter = button->GetTween("enter")) enter->delay = l.enterDelay;
        // A string_view compares characters; comparing the raw pointers would compare addresses.
        const std::string_view id = l.id;
        if (id == "beginTaLButton") {
            // Pressable only once the sentence has been heard. A dark label, so that it
            // reads on the white button.
            button->buttonColour = {1, 1, 1, 0.5f};
            button->textColour = PaletteColour("TEXT_DARK", kInkFallback);
            button->DisableClick();
        } else if (id == "noSoundButton") {
            if (GridBoxHolder* box = button->GetLocalGridBoxHolder()) box->boxTemplateId = "SecondaryButtonGridBox";
            button->textColour = PaletteColour("BTN_ORANGE", kOrangeFallback);
        }
    }
    // Placed after the loop because placement works on the filled openingButtons. None has been
    // shown yet, hence true.
    PlaceOpeningButtons(true);
}

void TalkAndLearnView::FitToScreen() {
    // Bounds are shares of dimsToFitIn, so position and size are both scaled by it: a bar height
    // of 0.2 inside a view height of 0.8 becomes 0.16 of the screen. The depth is left alone. The
    // size must be written before the bar's own FitToScreen, which reads it.
    auto place = [this](CustomBehaviour* bar, const Bounds& bounds, Vec2& screenDimsToFit) {
        const Vec2 u = ScreenManager::RelativePosToUnitPos(bounds.centre);
        Node& node = bar->GetNode();
        node.localPosition = {dimsToFitIn.x * u.x, dimsToFitIn.y * u.y, node.localPosition.z};
        screenDimsToFit = {dimsToFitIn.x * bounds.size.x, dimsToFitIn.y * bounds.size.y};
    };
    if (TalkAndLearnInstructionsBar* bar = instructionsBar.Get()) {
        place(bar, instructionsBounds, bar->screenDimsToFit);
        bar->FitToScreen();
    }
    if (TalkAndLearnBottomBar* bar = bottomBar.Get()) {
        place(bar, bottomBarBounds, bar->screenDimsToFit);
        bar->FitToScreen();
    }
}

void TalkAndLearnView::OnScreenResize() {
    FitToScreen();
    PlaceOpeningButtons(false);
    PlaceNoSoundReady(false);
    PlaceReminderButton(false);
}

float TalkAndLearnView::GetCurrentCountdownDuration() const {
    const QuestionManager* quiz = QuestionManager::instance;
    const int delivered = quiz ? quiz->talsDeliveredCount : 0;
    const int reminders = quiz ? quiz->talkAndLearnReminderCount : 0;
    const int practice = std::max(0, numberOfTaLsForFullCountdown - delivered);
    std::ostringstream line;
    line << "QuestionManager.instance.talkAndLearnReminderCount " << reminders << ", practiceTaLCount " << practice;
    Log(line.str());
    float factor = 1;
    // Stops once the factor has run down to nothing, so a huge stored count costs no time.
    const long long steps = static_cast<long long>(reminders) + practice;
    for (long long i = 0; i < steps && factor != 0; ++i) factor *= repeatedCountdownTimerDecrease;
    line.str("");
    line << "countdownDuration " << countdownDuration << " * simplifyFactor " << factor;
    Log(line.str());
    // Never below the floor, nor above the full length where the floor is set higher.
    return std::max(countdownDuration * factor, std::min(minimumCountdownDuration, countdownDuration));
}

// ---- Hearing the sentence ------------------------------------------------------------------

void TalkAndLearnView::OnPlaySoundButtonPressed() {
    // Further presses are ignored until OnPlaySoundComplete clears the flag.
    if (isPlayingSound) return;
    const QuestionSource* question = ActiveQuestion();
    const std::string identifier = question ? question->identifier : std::string();
    Log("Converting question to TaL audio: " + identifier);
    PlaySpokenSentence(SpokenSentencePath(identifier));
    ShowPrompt(kPromptAfterPlay);
    isPlayingSound = true;
}

void TalkAndLearnView::PlaySpokenSentence(const std::string& path) {
    AudioManager* audio = AudioManager::instance;
    AudioInstance* sound = audio ? audio->PlaySoundFromResources(path, 1, 1) : nullptr;
    if (!sound || !sound->clip) {
        // Without the clip the sound instance ends at once, so "Ready" still comes.
        IResources& resources = GetPlatform().Resources();
        if (SoundFileExists(resources, path))
            LogWarning("Spoken sentence " + path + " could not be played (no sound device?); Ready is enabled");
        else
            LogError("Spoken sentence missing: no sound file for " + path + " at " + resources.PathOf(path) +
                     " (.ogg or .wav); Ready is enabled without it");
    }
    if (sound) sound->eventOnComplete = events::OnPlaySoundComplete;
    else EventManager::QueueEvent(events::OnPlaySoundComplete, 0);
}

void TalkAndLearnView::OnPlaySoundComplete() {
    // Looked up by id because the menu's Ready may have been dismissed while the sound was
    // playing; in that case the flag is still cleared.
    if (BasicButton* ready = FindButton("beginTaLButton")) {
        ready->ApplyButtonColour({1, 1, 1, 1});
        ready->EnableClick();
    }
    isPlayingSound = false;
}

// ---- Reading the sentence ------------------------------------------------------------------

void TalkAndLearnView::OnNoSoundButtonPressed() {
    ShowPrompt(kPromptNoSound);
    if (QuestionManager* quiz = QuestionManager::instance) quiz->usedTaLText = true;
    Dismiss("playSoundButton");
    PulseAndDismiss("noSoundButton", 0.5f);
    // Frees the id, which OnRequestNoSoundReadyButton uses again for its own Ready.
    Dismiss("beginTaLButton");

    const QuestionSource* question = ActiveQuestion();
    const std::string sentence = question ? question->answerText : std::string();
    const auto eq = sentence.find('=');
    // "7x8=56" becomes "7 × 8 = " on the left and "56" on the right. A sentence without "=" goes
    // whole to the left, and the right stays empty.
    const std::string left = ReplaceAll(sentence.substr(0, eq), "x", std::string(" ") + kTimes + " ") + " = ";
    const std::string right = AfterEquals(sentence);
    if (auto* hint = Instantiate<TalkAndLearnVisualHint>("TalkAndLearnVisualHint", &GetNode())) {
        visualHint = hint;
        hint->PopulateText(left, right);
        // The sum fades in first, the answer two seconds later.
        if (TweenConductor* c = hint->leftConductor.Get())
            if (Tween* t = c->GetContainedTween("fadeIn")) t->delay = 2;
        if (TweenConductor* c = hint->rightConductor.Get())
            if (Tween* t = c->GetContainedTween("fadeIn")) t->delay = 4;
    }
    // The answer starts to fade in at 4, so Ready comes two seconds after that.
    EventManager::QueueEvent(events::OnRequestNoSoundReadyButton, 6);
}

void TalkAndLearnView::OnRequestNoSoundReadyButton() {
    BasicButton* button = MakeButton("beginTaLButton", "Ready", events::OnBeginButtonPressed);
    if (!button) return;
    noSoundReady = button;
    // The same button as the sound path's "Ready" once the sentence has been heard: as big
    // as the opening buttons, white with a dark label.
    button->screenRelativeDims = kOpeningButtonDims;
    button->buttonColour = {1, 1, 1, 1};
    button->textColour = PaletteColour("TEXT_DARK", kInkFallback);
    PlaceNoSoundReady(true);
}

void TalkAndLearnView::PlaceNoSoundReady(bool placeOffScreen) {
    BasicButton* button = noSoundReady.Get();
    if (!button || (!placeOffScreen && FindButton("beginTaLButton") != button)) return;
    // Rises from 0.2 below its place; a tall button on a short screen rests higher.
    const float y = NoSoundReadyY();
    SetSlide(*button, {0, y - 0.2f}, {0, y}, {0, y}, {0, y - 0.2f}, placeOffScreen);
}

// ---- Saying it -----------------------------------------------------------------------------

void TalkAndLearnView::OnBeginButtonPressed() {
    Dismiss("playSoundButton");
    Dismiss("noSoundButton");
    PulseAndDismiss("beginTaLButton", 0.5f);
    if (TalkAndLearnVisualHint* hint = visualHint.Get()) hint->ActivateTween("leave");
    visualHint = nullptr;
    // The wait of 1 lets the pulsed button, whose leave is delayed by 0.5, start to go before the
    // dial appears.
    EventManager::QueueEvent(events::OnBeginCountdown, 1);
    ShowPrompt(kPromptKeepSaying);
}

void TalkAndLearnView::OnBeginCountdown() {
    auto* timer = Instantiate<TalkAndLearnTimer>("TalkAndLearnTimer", &GetNode());
    if (!timer) {
        // Without a dial the lesson still moves on to typing.
        EventManager::QueueEvent(events::OnTalkAndLearnCountdownComplete, GetCurrentCountdownDuration());
        return;
    }
    activeTimer = timer;
    // Set before the enter tween starts, because the dial begins to count when that tween ends.
    timer->duration = GetCurrentCountdownDuration();
    timer->ActivateTween("enter");
    const Tween* enter = timer->GetTween("enter");
    const Tween* leave = timer->GetTween("leave");
    // The end of the countdown is timed here and not reported by the dial, so the slides are
    // added: 8 seconds of counting with 0.5 in and 0.5 out give 9, and typing opens once the dial
    // has gone.
    const float total = timer->duration + (enter ? enter->duration : 0) + (leave ? leave->duration : 0);
    EventManager::QueueEvent(events::OnTalkAndLearnCountdownComplete, total);
}

// ---- Typing it -----------------------------------------------------------------------------

void TalkAndLearnView::OnTalkAndLearnCountdownComplete() {
    // The hints start again from the barest one when typing opens.
    misunderstoodResponseCount = 0;
    activeTimer = nullptr;
    ShowPrompt(kPromptType);
}

// An answer with both "x" and "=" already has the shape of a table, so the prompt only asks to
// complete it. Other answers step through fuller hints. For "7x8=56" the first is "_ × _ = _", the
// second shows 56 after the equals sign, and the third and later ones give the whole sentence. The
// counter moves only on this second path.
void TalkAndLearnView::OnTalkAndLearnWrongAnswer(const std::string& givenAnswer) {
    if (givenAnswer.find('x') != std::string::npos && givenAnswer.find('=') != std::string::npos) {
        ShowPrompt(kPromptCompleteOrRemind);
    } else {
        const QuestionSource* question = ActiveQuestion();
        const std::string sentence = question ? question->answerText : std::string();
        const std::string nb = kNoBreakSpace;
        const std::string times = kTimes;
        std::string hint;
        if (misunderstoodResponseCount == 0) {
            hint = "_" + nb + times + nb + "_" + nb + "=" + nb + "_";
        } else if (misunderstoodResponseCount == 1) {
            hint = "_" + nb + times + nb + "_" + nb + " =" + nb + AfterEquals(sentence);
            // Showing the answer counts as using the reminder. The fuller third hint does not set
            // the flag, as this step comes before it.
            if (QuestionManager* quiz = QuestionManager::instance) quiz->usedTalkAndLearnReminder = true;
        } else {
            hint = ReplaceAll(ReplaceAll(sentence, "=", nb + "=" + nb), "x", nb + times + nb);
        }
        ShowPrompt(kPromptWholeTable + hint);
        ++misunderstoodResponseCount;
    }
    ShowReminderButton();
}

float TalkAndLearnView::ReminderTouchHeight() {
    const ScreenManager* screen = ScreenManager::instance;
    const float inches = screen ? screen->minimumInchSizeForButtons : 0.4f;
    const float relative = ScreenManager::UnitPosToRelativePos({0, ScreenManager::InchesToUnits(inches)}).y;
    return std::min(relative, kRoomBelowLessonKeypad);
}


void TalkAndLearnView::ShowReminderButton() {
    if (TalkAndLearnBottomBar* bar = bottomBar.Get())
        if (TweenConductor* conductor = bar->tweenConductor.Get()) conductor->Activate("enter");
    if (UIRegistry::instance && UIRegistry::instance->GetElement("reminderButton")) return;
    BasicButton* button = MakeButton("reminderButton", "Remind me", events::OnReminderButtonPressed);
    if (!button) return;
    reminderButton = button;
    // A slim strip, but a fingertip's touch.
    button->shouldUseMinimumInches = false;
    if (GridBoxHolder* box = button->GetLocalGridBoxHolder()) box->boxTemplateId = "SecondaryButtonGridBox";
    button->screenRelativeDims = kReminderDims;
    button->textColour = PaletteColour("BTN_ORANGE", kOrangeFallback);
    // In front of the bars.
    Node& node = button->GetNode();
    node.localPosition = {0, 0, -5};
    PlaceReminderButton(true);
}

void TalkAndLearnView::PlaceReminderButton(bool placeOffScreen) {
    BasicButton* button = reminderButton.Get();
    if (!button || (!placeOffScreen && FindButton("reminderButton") != button)) return;
    const ScreenManager* screen = ScreenManager::instance;
    const float inches = screen ? screen->minimumInchSizeForButtons : 0.4f;
    // The strip stays at the foot of the screen; its touch area, where taller than the
    // strip, reaches up from the bottom edge instead of off the screen.
    const float touch = ReminderTouchHeight();
    button->minimumTouchInches = {inches, ScreenManager::UnitDistanceToInches(
                                              ScreenManager::RelativePosToUnitPos({0, touch}).y)};
    const float raise = std::max(0.0f, (-0.5f + touch / 2) - kReminderY);
    button->touchAreaShift = {0, ScreenManager::RelativePosToUnitPos({0, raise}).y};
    SetSlide(*button, {0, kReminderY - 0.1f}, {0, kReminderY}, {0, kReminderY}, {0, kReminderY - 0.1f}, placeOffScreen);
    if (!placeOffScreen) button->FitToScreen();
}

void TalkAndLearnView::OnReminderButtonPressed() {
    // The whole sentence is about to be shown, so this counts as a reminder just as the second
    // typing hint does. The button is not dismissed here.
    if (QuestionManager* quiz = QuestionManager::instance) quiz->usedTalkAndLearnReminder = true;
    const QuestionSource* question = ActiveQuestion();
    const std::string readable = QuestionManager::ReadableVersionOfMathsString(question ? question->answerText : "");
    // Never broken across lines.
    ShowPrompt("Type in: " + ReplaceAll(readable, " ", kNoBreakSpace));
}

// ---- Closing -------------------------------------------------------------------------------

void TalkAndLearnView::OnDismissTalkAndLearn() {
    // Sends a bar off with its leave tween, where it has a conductor, and hands its node to the
    // scene for destruction either way.
    auto close = [this](CustomBehaviour* bar, TweenConductor* conductor) {
        if (!bar) return;
        if (conductor) conductor->Activate("leave");
        GetScene().Destroy(&bar->GetNode(), 1);
    };
    if (TalkAndLearnInstructionsBar* bar = instructionsBar.Get()) close(bar, bar->tweenConductor.Get());
    if (TalkAndLearnBottomBar* bar = bottomBar.Get()) close(bar, bar->tweenConductor.Get());
    Dismiss("reminderButton");
    // With the references cleared, a later prompt or resize passes over the departing bars.
    instructionsBar = nullptr;
    bottomBar = nullptr;
}

}  // namespace vexla
