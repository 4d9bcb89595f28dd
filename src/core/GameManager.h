#pragma once
// Starts the menus after a short countdown and links the end of a quiz to the
// sticker reward.
#include "core/EventNames.h"
#include "platform/Component.h"

namespace vexla {

class GameManager : public Component {
public:
    static GameManager* instance;

    float initialCountDown = 0.5f;
    bool hasBegun = false;

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;

    void ShowTitleScreen();
    void OnRequestQuizBegin();
    void OnRequestQuizEndTransition();
    void OnRequestQuizEndView();
    // A plain start button at the scene root; nothing in the game calls it.
    void ShowOpeningMenu();

    VEXLA_MESSAGES(GameManager, Component,
        VEXLA_EVENT_HANDLER(OnRequestQuizBegin),
        VEXLA_EVENT_HANDLER(OnRequestQuizEndTransition),
        VEXLA_EVENT_HANDLER(OnRequestQuizEndView))
};

}  // namespace vexla
