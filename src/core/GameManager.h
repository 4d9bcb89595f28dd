#pragma once
// Starts the menus after a short countdown and links the end of a quiz to the
// sticker reward.
#include <functional>

#include "core/EventNames.h"
#include "platform/Component.h"

namespace vexla {

class GameManager : public Component {
public:
    static GameManager* instance;

    float initialCountDown = 0.5f;
    bool hasBegun = false;
    // The sticker award of the chosen pack, run first in OnRequestQuizEndView. The game
    // flow sits below the sticker collection, so whoever builds the scene hands it in
    // (StickerCollectionManager::AwardSelectedPack); empty, the quiz end awards nothing.
    std::function<void()> awardStickers;
    // Records the sticker-reveal screen with the menus, run last in OnRequestQuizEndView
    // (handed in by the scene, as awardStickers is); empty, nothing is recorded.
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
