#pragma once
// Starts the menus after a short countdown and leads the end of a quiz to the sticker
// reveal.
#include <functional>

#include "core/EventNames.h"
#include "platform/Component.h"

namespace vexla {

class GameManager : public Component {
public:
    static GameManager* instance;

    float initialCountDown = 0.5f;
    bool hasBegun = false;
    // Records the sticker-reveal screen with the menus, run last in OnRequestQuizEndView.
    // The game flow sits below the menus, so whoever builds the scene hands it in; empty,
    // nothing is recorded. (The stickers were awarded and stored when the quiz completed,
    // by the quiz engine's awardStickers: the end view only shows them.)
    std::function<void()> showStickerRevealView;

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;

    void ShowTitleScreen();
    void OnRequestQuizBegin();
    void OnRequestQuizEndTransition();
    void OnRequestQuizEndView();

    VEXLA_MESSAGES(GameManager, Component,
        VEXLA_EVENT_HANDLER(OnRequestQuizBegin),
        VEXLA_EVENT_HANDLER(OnRequestQuizEndTransition),
        VEXLA_EVENT_HANDLER(OnRequestQuizEndView))
};

}  // namespace vexla
