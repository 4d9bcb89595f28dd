#pragma once
// Starts the menus after a short countdown and links the end of a quiz to the
// sticker reward.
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
        VEXLA_HANDLER(OnRequestQuizBegin),
        VEXLA_HANDLER(OnRequestQuizEndTransition),
        VEXLA_HANDLER(OnRequestQuizEndView))
};

}  // namespace vexla
