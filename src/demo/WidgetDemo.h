#pragma once
// A showcase of the widgets for looking at the game's look by eye (the headless driver's
// "show-widget-demo"): a prompt on a backing banner with a text that breaks lines,
// buttons in both box styles, three alerts and a text input area, laid out for the
// screen's orientation under the views container.
#include <vector>

#include "platform/Ref.h"

namespace vexla {

class Node;
class Scene;
class TextInputArea;
class BasicButton;

struct WidgetDemo {
    std::vector<Ref<Node>> elements;
    std::vector<Ref<BasicButton>> buttons;
    Ref<TextInputArea> input;
};

// Needs the main scene's registries and views container; nothing (with an error line)
// without them.
WidgetDemo BuildWidgetDemo(Scene& scene);

}  // namespace vexla
