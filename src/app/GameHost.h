#pragma once
// A running game: a platform, the scene on it and the main scene built into it. The
// headless driver and the window loop work against this, so the script driver can run on
// the real SDL machine or on the fake platform of the tests.
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/Scene.h"

namespace vexla::app {

class GameHost {
public:
    virtual ~GameHost() = default;

    virtual Platform& GetPlatform() = 0;
    virtual Scene& GetScene() = 0;

    // One frame of game logic: takes pending input, then ticks the scene by dt.
    virtual void Tick(float dt) = 0;
    // Draws the current frame (nothing where the platform cannot draw).
    virtual void Render() = 0;
    // Scripted input and screen changes.
    virtual void InjectTouch(const TouchEvent& event) = 0;
    virtual void Resize(int width, int height) = 0;
    // The part of the screen free of notches, in pixels (none: the whole screen).
    virtual void SetSafeArea(std::optional<Rect> safeArea) = 0;
    // Saves the last drawn frame as a PNG. False, with the reason, on failure.
    virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;
    // Whether screenshots are real pictures (false on the fake platform).
    virtual bool DrawsPictures() const = 0;
};

}  // namespace vexla::app
