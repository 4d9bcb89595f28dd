#pragma once
// Assembles the main scene: camera, managers and registries, the views container at the
// safe area's centre, the alert overlay, the letterbox that masks everything outside the
// safe area, and the background.
#include <span>

#include "platform/Scene.h"

namespace vexla {

struct SceneNodes {
    Node* camera = nullptr;
    Node* managers = nullptr;
    Node* background = nullptr;
    Node* audio = nullptr;
    // At the safe area's centre; views hang under liftHolder.
    Node* viewsContainer = nullptr;
    Node* liftHolder = nullptr;
    Node* letterbox = nullptr;
    // Alerts hang beside the lift holder, so they stay put when the interface lifts.
    Node* alertOverlay = nullptr;
    // The quiz screen, under the lift holder.
    Node* quizView = nullptr;
    // The testers' frame-rate overlay (inactive until shown), beside the lift holder.
    Node* performanceOverlay = nullptr;
};

class SceneBuilder {
public:
    // Camera half-height in world units: the screen is 10 units tall.
    static constexpr float kCameraSize = 5.0f;
    // World z of the letterbox bars: in front of every view (a smaller z is in front) and
    // behind the camera's plane.
    static constexpr float kLetterboxDepth = -8.0f;
    // World z of the alert overlay: in front of the views, behind the letterbox.
    static constexpr float kAlertDepth = -2.0f;
    // World z at which the letters of right answers fly: in front of the keypad, behind the
    // quiz alerts.
    static constexpr float kParticleDepth = -0.5f;

    static SceneNodes Build(Scene& scene);

    // The ids of the sound effects the scene loads from "sounds/".
    static std::span<const char* const> SoundEffectIds();
};

}  // namespace vexla
