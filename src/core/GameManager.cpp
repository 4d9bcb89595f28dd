#include "core/GameManager.h"

#include "core/EventManager.h"
#include "core/EventNames.h"

namespace vexla {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() { instance = this; }

void GameManager::OnDestroy() {
    // A newer manager may have taken the slot in Awake, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void GameManager::Update(float dt) {
    // Once set, this flag keeps the title screen from being requested again.
    if (hasBegun) return;
    initialCountDown -= dt;
    if (initialCountDown <= 0) {
        initialCountDown = 0;
        hasBegun = true;
        ShowTitleScreen();
    }
}

void GameManager::ShowTitleScreen() { EventManager::QueueEvent(events::OnRequestTitleScreen, 1.0f); }

void GameManager::OnRequestQuizBegin() { EventManager::QueueEvent(events::OnRequestQuestion, 0.5f); }

void GameManager::OnRequestQuizEndTransition() {
    EventManager::FireEvent(events::OnDismissProgressBar);
    EventManager::QueueEvent(events::OnResetProgressBar, 0.5f);
    EventManager::QueueEvent(events::OnRequestQuizEndView, 0.5f);
}

void GameManager::OnRequestQuizEndView() {
    // The award was decided and stored with the quiz's completion, two seconds ago, so a
    // game closed in between keeps it: the reveal only shows it. Then the menu records the
    // sticker-reveal screen.
    EventManager::FireEvent(events::OnRequestStickerReveal);
    if (showStickerRevealView) showStickerRevealView();
}

}  // namespace vexla
