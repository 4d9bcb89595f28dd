#pragma once
// The full-screen background picture: covers the camera's whole view, behind everything.
// Testers and development installations see it tinted (testerColour, devEnvColour), so a
// screenshot tells at once whose game it is. Its node must hear the bus.
#include <string>

#include "core/EventNames.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace vexla {

// The picture the game's background shows unless told otherwise.
inline constexpr const char* kBackgroundPicture = "sprites/background.svg";

class BackgroundSprite : public Component {
public:
    std::string resourcePath = kBackgroundPicture;
    float depth = 50;  // world z, far behind every view
    Colour testerColour = Colour::White();
    Colour devEnvColour = Colour::White();

    void Start() override;
    void Update(float dt) override;
    // Tints the picture for the analytics manager's special user type.
    void OnSpecialUserTypeChanged();

    VEXLA_MESSAGES(BackgroundSprite, Component,
        VEXLA_EVENT_HANDLER(OnSpecialUserTypeChanged))

private:
    void Cover();
    int rasterWidth = 0, rasterHeight = 0;
    bool pictureBroken = false;
};

}  // namespace vexla
