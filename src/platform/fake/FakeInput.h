#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/IInput.h"
#include "platform/Math.h"
#include "platform/Touch.h"

namespace vexla {

class FakeInput : public IInput {
public:
    // Scripted input, taken by the next tick.
    void Press(int id, Vec2 pixel);
    void Move(int id, Vec2 pixel);
    void Release(int id);
    void PressKey(const std::string& name) { keys.push_back(name); }

    std::vector<TouchEvent> TakeTouchEvents() override;
    std::vector<Touch> Touches() const override { return down; }
    bool KeyPressed(std::string_view keyName) const override;
    void EndFrame() override { keys.clear(); }

private:
    std::vector<TouchEvent> events;
    std::vector<Touch> down;
    std::vector<std::string> keys;
};

}  // namespace vexla
