#pragma once
// The full-screen background picture: covers the camera's whole view, behind everything.
#include <string>

#include "platform/Component.h"

namespace vexla {

class BackgroundSprite : public Component {
public:
    std::string resourcePath = "sprites/background.svg";
    float depth = 50;  // world z, far behind every view

    void Start() override;
    void Update(float dt) override;

private:
    void Cover();
    int rasterWidth = 0, rasterHeight = 0;
    bool pictureBroken = false;
};

}  // namespace vexla
